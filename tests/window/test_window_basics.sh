# The window appears maximized, titled, black, unmovable, with the project's icon and the class
# its menu entry names; its close button ends the program with status 0.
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

# The window is maximized as the window manager understands it, and its frame fills the work
# area. The program sets the state before the window is mapped, so look after a minimize and a
# restore too, once the window manager has written the state itself.
maximized() {
  local state
  state=$(xprop -id "$wid" _NET_WM_STATE)
  [[ "$state" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$state" == *_NET_WM_STATE_MAXIMIZED_HORZ* &&
    "$state" != *_NET_WM_STATE_HIDDEN* ]] && fills_work_area "$wid"
}
maximized || fail "window is not maximized: $(xprop -id "$wid" _NET_WM_STATE)"
actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "window cannot be closed"
grep -q _NET_WM_ACTION_MINIMIZE <<<"$actions" || fail "window cannot be minimized"
xdotool windowminimize --sync "$wid"
wmctrl -i -a "$wid"
wait_until 5 maximized || fail "after minimize and restore: $(xprop -id "$wid" _NET_WM_STATE)"

# The window carries the project's icon (its yellow, 0xFFFFFF00 as ARGB), not SDL's stock one.
icon=$(xprop -id "$wid" -f _NET_WM_ICON 32c _NET_WM_ICON)
grep -q "= 48, 48," <<<"$icon" || fail "no 48x48 window icon"
grep -q "4294967040" <<<"$icon" || fail "the window icon is not the project's"

# A desktop matches the running window to its menu entry by the window's class.
wm_class=$(xprop -id "$wid" WM_CLASS)
entry_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../data/org.zorlan.Zorlan.desktop")
[ -n "$entry_class" ] || fail "the menu entry names no window class"
grep -qF "\"$entry_class\"" <<<"$wm_class" || fail "window class $wm_class, menu entry $entry_class"

# With 0 ants nothing is drawn: the picture is black.
still_shot "$wid" "$WORK/black.png"
max=$(convert "$WORK/black.png" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
[ "$max" = "0" ] || fail "picture is not black (max $max)"

# The windows shown besides the program's: a window manager's menu or move-and-size box shows
# as one more.
shown_windows() {
  local id n=0
  for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
    xwininfo -id "$id" 2>/dev/null | grep "Map State: IsViewable" >/dev/null && n=$((n + 1))
  done
  echo "$n"
}
more_windows_than() { [ "$(shown_windows)" -gt "$1" ]; }
export -f shown_windows more_windows_than
baseline=$(shown_windows)

# A person cannot move or resize it: not by its title bar, not with Alt and a button held
# anywhere on it. A moved window shows within a second (within 0.1 s where it can be moved).
read -r x0 y0 w0 h0 < <(geometry_of "$wid")
title_y=$((y0 / 2))
xdotool mousemove 300 "$title_y" mousedown 1 mousemove 320 $((title_y + 20)) mousemove 420 200 mouseup 1
xdotool mousemove 500 400 keydown alt mousedown 1 mousemove 520 420 mousemove 620 500 mouseup 1 keyup alt
xdotool mousemove 500 400 keydown alt mousedown 3 mousemove 520 420 mousemove 620 500 mouseup 3 keyup alt
back() {
  read -r x1 y1 w1 h1 < <(geometry_of "$wid")
  [ "$x1,$y1,$w1,$h1" = "$x0,$y0,$w0,$h0" ]
}
for _ in $(seq 10); do
  if ! back; then
    # kwin, busy (the sanitizer build beside other tests), once restored the window on the title
    # drag though it offers no move; the program then maximizes it again, as after any restore.
    # Elsewhere, and for kwin at that, the window must not have moved for good.
    [ "$XSESSION_WM_NAME" = kwin_x11 ] && wait_until 5 back ||
      fail "the window went from $x0,$y0,$w0,$h0 to $x1,$y1,$w1,$h1"
  fi
  sleep 0.1
done
maximized || fail "the window is no longer maximized"
# Whatever the drags showed (icewm's move-and-size box) is gone before the keys below. When a
# button's release came before icewm took the pointer, its box waits for a key, as a person
# would see: Escape ends it, and the window must not have moved.
if ! wait_until 5 bash -c "! more_windows_than $baseline"; then
  xdotool key Escape
  wait_until 5 bash -c "! more_windows_than $baseline" || fail "a box of the drags stays"
fi
read -r x1 y1 w1 h1 < <(geometry_of "$wid")
[ "$x1,$y1,$w1,$h1" = "$x0,$y0,$w0,$h0" ] || fail "the window went from $x0,$y0,$w0,$h0 to $x1,$y1,$w1,$h1"
maximized || fail "the window is no longer maximized after the drags"

# Nor by the keyboard: the window manager's own keys for moving and for resizing (openbox: the
# window menu, Alt+Space; icewm: Alt+F7 and Alt+F8), the arrow keys, Return. Each waits for the
# menu or the move-and-size box to show before it steers it.
by_keyboard() {  # keys that open the menu or the box, keys that then pick the entry
  local before
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"
  before=$(shown_windows)
  xdotool key --clearmodifiers "$1"
  # A window manager that refuses the action outright shows nothing (icewm, resizing a
  # maximized window, mostly): nothing to steer then.
  if wait_until 2 more_windows_than "$before"; then
    shift
    xdotool key "$@" Right Right Right Right Down Down Return
    wait_until 5 bash -c "! more_windows_than $before" || fail "the menu or the box stays after $1"
  fi
  wait_until 5 maximized || fail "not maximized after a move or resize by keyboard"
  read -r x1 y1 w1 h1 < <(geometry_of "$wid")
  [ "$x1,$y1,$w1,$h1" = "$x0,$y0,$w0,$h0" ] || fail "moved or resized by keyboard: $x1,$y1,$w1,$h1"
}
if [ "$XSESSION_WM_NAME" = openbox ]; then
  by_keyboard alt+space Down Down Down Down Return       # Move
  by_keyboard alt+space Down Down Down Down Down Return  # Resize
else
  by_keyboard alt+F7
  by_keyboard alt+F8
fi

# A double click on the title restores a maximized window in most window managers; this one
# is maximized again at once, also when the second double click follows right after. (mutter
# mostly leaves a window that offers no resizing as it is, but on a busy machine it sometimes
# restores it for a moment: either way the window must end maximized where it was.)
maximized_where_it_was() {
  maximized && [ "$(geometry_of "$wid" | tr ' ' ,)" = "$x0,$y0,$w0,$h0" ]
}
for click in first second; do
  xprop -spy -id "$wid" _NET_WM_STATE >"$WORK/states.$click" &
  spy=$!
  wait_until 5 test -s "$WORK/states.$click" || fail "cannot watch the window's state"
  xdotool mousemove 300 "$title_y" click --repeat 2 --delay 80 1
  if [[ "$XSESSION_WM_NAME" != mutter* ]]; then
    wait_until 5 bash -c "grep -v _NET_WM_STATE_MAXIMIZED_VERT '$WORK/states.$click' | grep -q ." ||
      fail "the $click double click on the title did not restore the window: $(cat "$WORK/states.$click")"
  fi
  wait_until 5 maximized_where_it_was ||
    fail "not maximized where it was after the $click double click on the title: $(geometry_of "$wid")"
  kill "$spy"
done

close_window "$wid"
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "status $STATUS after close"
finish
