# The window appears maximized, titled, black, unmovable and with the project's icon; its close
# button ends the program with status 0.
source "$(dirname "$0")/lib.sh"
start_x 1024x768
start_zorlan 0
main_window
wid=$WID
title=$(title_of "$wid")
[[ "$title" == Zorlan* ]] || fail "title '$title'"
# The colony starts once the window stands at its final place and size; its first status
# line says it has.
wait_until 10 bash -c "xprop -id $wid _NET_WM_NAME | grep -q 'Zorlan by Quillan, Gens='" || fail "no status line"

# The window with its frame fills the work area exactly, as a maximized window does.
fills_screen "$wid" 1024 768 || fail "the window with its frame does not fill the screen"
actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
for forbidden in _NET_WM_ACTION_MOVE _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ; do
  if grep -q "$forbidden" <<<"$actions"; then fail "window allows $forbidden"; fi
done
grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "window cannot be closed"
grep -q _NET_WM_ACTION_MINIMIZE <<<"$actions" || fail "window cannot be minimized"

# The window carries the project's icon (its yellow, 0xFFFFFF00 as ARGB), not SDL's stock one.
icon=$(xprop -id "$wid" -f _NET_WM_ICON 32c _NET_WM_ICON)
grep -q "= 48, 48," <<<"$icon" || fail "no 48x48 window icon"
grep -q "4294967040" <<<"$icon" || fail "the window icon is not the project's"

# With 0 ants nothing is drawn: the picture is black.
still_shot "$wid" "$WORK/black.png"
max=$(convert "$WORK/black.png" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
[ "$max" = "0" ] || fail "picture is not black (max $max)"

close_window "$wid"
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "status $STATUS after close"
finish
