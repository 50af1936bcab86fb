# 32,767 ants: minimize and restore still work, and the close button ends the program
# within a second.
source "$(dirname "$0")/lib.sh"
start_x 1024x768
start_zorlan 32767
main_window
wait_until 20 bash -c "xprop -id $WID _NET_WM_NAME | grep -q 'Ants=32767'" || fail "no status line"
xdotool windowminimize --sync "$WID"
wait_until 5 bash -c "xprop -id $WID _NET_WM_NAME | grep -qE '= \"[0-9]+\"$'" || fail "minimized title is not the bare count"
wmctrl -i -a "$WID"
wait_until 5 bash -c "xprop -id $WID _NET_WM_NAME | grep -q 'Ants=32767'" || fail "status line not back after restore"
close_at_once
finish
