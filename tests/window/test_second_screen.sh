# A server with two screens and DISPLAY naming the second: the window opens there, maximized by
# the window manager of that screen, its picture sized from that screen's bounds, and the help
# box shows there too.
source "$(dirname "$0")/lib.sh"
start_x 800x600+1024x768

start_zorlan 13
main_window
root=$(xwininfo -root | awk '/Window id:/{print $4}')
[ "$(xwininfo -children -id "$WID" | awk '/Root window id:/{print $4}')" = "$root" ] ||
  fail "the window is not on the screen DISPLAY names"
xprop -id "$WID" WM_STATE | grep "window state: Normal" >/dev/null || fail "the window is not managed"
wait_until 10 fills_work_area "$WID" || fail "the window does not fill the work area: $(geometry_of "$WID")"
wait_title "$WID" 'Gens=' 10 || fail "no status line: $(title_of "$WID")"
close_at_once

start_zorlan "/?"
wait_titled "HELP SCREEN - Zorlan V1.0d"
press_ok "$BOX"
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "help ended with status $STATUS"
finish
