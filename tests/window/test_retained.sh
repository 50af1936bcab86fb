# 16 ants keep their picture over a minimize and restore; without retained drawing it is lost.
# The program is stopped for every screenshot of a moving picture. The loss is shown under the
# benchmark box, where the ants stand still and the window is still handled, so that nothing
# the ants redraw after the restore can hide it.
source "$(dirname "$0")/lib.sh"
start_x 1920x1080
status_re='^Zorlan by Quillan, Gens='

start_zorlan 16
main_window
wait_title "$WID" "$status_re" 10 || fail "no status line"
enough() {
  pause_zorlan
  still_shot "$WID" "$WORK/before-16.png"
  before=$(lit_pixels "$WORK/before-16.png")
  [ "$before" -gt 100000 ] && return 0
  resume_zorlan
  return 1
}
wait_until 30 enough || fail "16 ants drew too little to tell"
xdotool windowminimize --sync "$WID"
resume_zorlan
wait_title "$WID" '^[0-9]+$' 5 || fail "minimized title is not the bare count"
wmctrl -i -a "$WID"
wait_title "$WID" "$status_re" 5 || fail "status line not back after restore"
pause_zorlan
still_shot "$WID" "$WORK/after-16.png"
after=$(lit_pixels "$WORK/after-16.png")
echo "16 ants: $before lit pixels before, $after after"
[ $((after * 10)) -ge $((before * 8)) ] || fail "16 ants lost their picture: $before then $after"
resume_zorlan
close_window "$WID"
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "status $STATUS after close"

start_zorlan 14
main_window
wait_titled "Zorlan BENCHMARK" 60
still_shot "$WID" "$WORK/before-14.png"
before=$(lit_pixels "$WORK/before-14.png")
xdotool windowminimize --sync "$WID"
wait_until 5 bash -c "xprop -id $WID WM_STATE | grep -q Iconic" || fail "the window did not minimize"
wmctrl -i -a "$WID"
# Under the box, nothing is left of the picture but what the box itself covers.
read -r wx wy _ _ < <(geometry_of "$WID")
read -r bx by bw bh < <(frame_geometry_of "$BOX")
blank() {
  shot "$WID" "$WORK/after-14.png"
  convert "$WORK/after-14.png" -fill black -draw "rectangle $((bx - wx)),$((by - wy)) $((bx - wx + bw)),$((by - wy + bh))" "$WORK/after-14-masked.png"
  after=$(lit_pixels "$WORK/after-14-masked.png")
  [ "$after" -eq 0 ]
}
wait_until 10 blank || fail "without retained drawing the picture survived a minimize: $before lit pixels, then $after"
echo "14 ants: $before lit pixels before, none after"
press_ok "$BOX"
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "status $STATUS after the benchmark"
finish
