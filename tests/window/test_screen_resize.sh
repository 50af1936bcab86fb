# The screen changes size under the running window (xrandr on a nested server that can): the
# window manager fits the window to the new screen and the picture follows, keeping what it
# had; the new area is background (it was left unpainted, white), and the ants go on.
source "$(dirname "$0")/lib.sh"
start_x 1100x900

# A nested server whose screen can change size, in a window of the outer one, with its own
# openbox. It goes when the outer server goes.
Xephyr -displayfd 3 -screen 640x480 -resizeable -nolisten tcp 3>"$WORK/nested" \
  2>"$WORK/xephyr.log" &
wait_until 10 test -s "$WORK/nested" || fail "Xephyr did not start: $(cat "$WORK/xephyr.log")"
export DISPLAY=":$(head -n1 "$WORK/nested")"
openbox --config-file "$WORK/rc.xml" >"$WORK/nested-openbox.log" 2>&1 &
wait_until 10 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start on the nested server"

start_zorlan 13
main_window
wait_title "$WID" 'Gens=' 10 || fail "no status line: $(title_of "$WID")"
read -r _ _ w0 h0 < <(geometry_of "$WID")

# Lit pixels in the new area (right of and below the first picture), with the ants stopped.
new_area_lit() {
  pause_zorlan
  still_shot "$WID" "$WORK/grown.png"
  resume_zorlan
  convert "$WORK/grown.png" -crop "+$w0+0" +repage "$WORK/right.png"
  convert "$WORK/grown.png" -crop "+0+$h0" +repage "$WORK/below.png"
  echo $(($(lit_pixels "$WORK/right.png") + $(lit_pixels "$WORK/below.png")))
}
followed() {
  local w h
  read -r _ _ w h < <(geometry_of "$WID")
  [ "$w" -gt $((w0 + 300)) ] && [ "$h" -gt $((h0 + 200)) ] && [ "$(new_area_lit)" -eq 0 ]
}

xrandr -s 1024x768 >/dev/null || fail "xrandr could not enlarge the nested screen"
wait_until 10 followed || fail "the grown window: $(geometry_of "$WID"), $(new_area_lit) lit pixels in the new area"
lit=$(lit_pixels "$WORK/grown.png")
[ "$lit" -gt 1000 ] || fail "the picture was lost when the window grew: $lit lit pixels"
gens() { title_of "$WID" | grep -o 'Gens=[0-9]*'; }
counting_on() { [ "$(gens)" != "$1" ]; }
narrow() {
  local w
  read -r _ _ w _ < <(geometry_of "$WID")
  [ "$w" -le 640 ]
}
wait_until 10 counting_on "$(gens)" || fail "the ants stopped after the screen grew"

# And back: the window shrinks with the screen and the ants go on.
xrandr -s 640x480 >/dev/null || fail "xrandr could not shrink the nested screen"
wait_until 10 narrow || fail "the window did not follow the shrunk screen: $(geometry_of "$WID")"
wait_until 10 counting_on "$(gens)" || fail "the ants stopped after the screen shrank"
close_at_once
finish
