# 14 ants: the benchmark box appears over the picture and the title of that moment; the picture
# equals the headless runner's picture for the same screen and drawing area; OK ends with
# status 0. The picture goes to the server through memory it reads where it can see the
# program's, else in requests, never in memory another program could open: on a server with
# shared memory (an anonymous file handed to the server, no System V segment that could outlive
# the program or be opened by others), on one without, over TCP, and from another IPC namespace
# (where the server would read a segment of its own by the same id).
source "$(dirname "$0")/lib.sh"
[ -n "$ZORLAN_SIM" ] || fail "needs the headless runner"
COMPOSITING="$(dirname "$DESTROY_WINDOW")/compositing"
[ -x "$COMPOSITING" ] || fail "no compositing beside destroy_window"
segments_of() { ipcs -m -p | awk -v p="$1" '$3==p {print $1}'; }
ways=(shared no-shm tcp)
# A Wayland session's Xwayland is the session's own: no server options to choose.
[ "$XSESSION_WM_NAME" = mutter-wayland ] && ways=(shared)
if [ "$(id -u)" -eq 0 ] && unshare --ipc true 2>/dev/null; then ways+=(namespace); fi
for way in "${ways[@]}"; do
  server=""
  case $way in
    no-shm) server="-extension MIT-SHM" ;;
    tcp) server="-listen tcp" ;;
  esac
  XSESSION_XVFB_ARGS=$server start_x 1024x768
  case $way in
    tcp) DISPLAY="localhost$DISPLAY" start_zorlan 14 ;;
    namespace)
      unshare --ipc "$ZORLAN" 14 >"$WORK/stdout" 2>"$WORK/stderr" &
      ZPID=$!
      ;;
    *) start_zorlan 14 ;;
  esac
  main_window
  wait_titled "Zorlan BENCHMARK" 60
  # Under the box, the title of the last refresh before it (10,000 generations), not an older
  # one that the title's throttle kept back.
  gens=$(title_of "$WID" | sed -n 's/.*Gens=\([0-9]*\).*/\1/p')
  [ "${gens:-0}" -ge 9900 ] || fail "$way: the title under the box reads '$(title_of "$WID")'"
  # The program waits on the box: the picture holds still.
  still_shot "$WID" "$WORK/window.png"
  segments=$(segments_of "$ZPID")
  [ -z "$segments" ] || fail "$way: a System V segment: $(ipcs -m | grep -wF "$segments")"
  shared=no
  grep -q 'memfd:zorlan-window' "/proc/$ZPID/maps" && shared=yes
  case $way in
    shared | namespace) [ $shared = yes ] || fail "$way: no shared memory on a server that has it" ;;
    *) [ $shared = no ] || fail "$way: shared memory all the same" ;;
  esac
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
  [ "$diff" = "0" ] || fail "$way: window picture differs from the headless one in $diff pixels (see $WORK)"
  [ "$(lit_pixels "$WORK/masked-window.png")" -gt 1000 ] || fail "the picture is nearly empty"
  # What the screen shows, where a compositing manager draws it (the desktops' own always do):
  # the same picture outside the box and the shadow it casts, so no visual or alpha of the
  # window's changes a colour on the way. (A Wayland session's root shows nothing of it.)
  if [ "$XSESSION_WM_NAME" != mutter-wayland ]; then
    case $XSESSION_WM_NAME in
      kwin_x11 | mutter)
        wait_until 10 "$COMPOSITING" || fail "$XSESSION_WM_NAME draws the screen without compositing"
        ;;
    esac
    import -window root "$WORK/screen.png" 2>/dev/null || fail "screenshot of the screen failed"
    m=100
    for f in screen.png headless.ppm; do
      crop=""
      [ $f = screen.png ] && crop="-crop ${aw}x${ah}+${wx}+${wy} +repage"
      # shellcheck disable=SC2086
      convert "$WORK/$f" $crop -fill black -draw "rectangle $((x0 - m)),$((y0 - m)) $((x1 + m)),$((y1 + m))" \
        "PNG24:$WORK/shadowless-${f%.*}.png"
    done
    diff=$(compare -metric AE "$WORK/shadowless-screen.png" "$WORK/shadowless-headless.png" null: 2>&1 || true)
    [ "$diff" = "0" ] || fail "$way: the screen's picture differs from the headless one in $diff pixels (see $WORK)"
  fi

  press_ok "$BOX"
  wait_exit 10
  [ "$STATUS" -eq 0 ] || fail "$way: status $STATUS after the benchmark"
  echo "$way: the runner's picture"
  cleanup
done
finish
