# 14 ants: the benchmark box appears over the picture of that moment, which equals the
# headless runner's picture for the same screen and drawing area; OK ends with status 0. On a
# server with shared memory (the picture goes through memory the server reads) and on one
# without (as over a network: SDL's own way).
source "$(dirname "$0")/lib.sh"
[ -n "$ZORLAN_SIM" ] || fail "needs the headless runner"
for server in "" "-extension MIT-SHM"; do
  XSESSION_XVFB_ARGS=$server start_x 1024x768
  start_zorlan 14
  main_window
  wait_titled "Zorlan BENCHMARK" 60
  # The program waits on the box: the picture holds still.
  still_shot "$WID" "$WORK/window.png"
  read -r aw ah < <(identify -format '%w %h' "$WORK/window.png")
  "$ZORLAN_SIM" --screen 1024x768 --area "${aw}x${ah}" --ants 14 --ppm "$WORK/headless.ppm" >"$WORK/sim.txt" ||
    fail "headless runner failed"
  grep -q "seconds wall-time to execute 10,000 cycles." "$WORK/sim.txt" || fail "headless run gave no report"

  # Blank out the box, in the window's own coordinates, on both pictures.
  read -r wx wy _ _ < <(geometry_of "$WID")
  read -r bx by bw bh < <(frame_geometry_of "$BOX")
  x0=$((bx - wx - 2)); y0=$((by - wy - 30)); x1=$((bx - wx + bw + 2)); y1=$((by - wy + bh + 2))
  for f in window.png headless.ppm; do
    convert "$WORK/$f" -fill black -draw "rectangle $x0,$y0 $x1,$y1" "PNG24:$WORK/masked-${f%.*}.png"
  done
  diff=$(compare -metric AE "$WORK/masked-window.png" "$WORK/masked-headless.png" null: 2>&1 || true)
  [ "$diff" = "0" ] || fail "window picture differs from the headless one in $diff pixels${server:+ ($server)} (see $WORK)"
  [ "$(lit_pixels "$WORK/masked-window.png")" -gt 1000 ] || fail "the picture is nearly empty"

  press_ok "$BOX"
  wait_exit 10
  [ "$STATUS" -eq 0 ] || fail "status $STATUS after the benchmark${server:+ ($server)}"
  cleanup
done
finish
