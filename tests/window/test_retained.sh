# 16 ants keep their picture over a minimize and restore; 15 ants lose theirs.
source "$(dirname "$0")/lib.sh"
start_x 1920x1080
for ants in 16 15; do
  start_zorlan "$ants"
  main_window
  wait_until 10 bash -c "xprop -id $WID _NET_WM_NAME | grep -q 'Gens='" || fail "no status line"
  sleep 3
  shot "$WID" "$WORK/before-$ants.png"
  xdotool windowminimize --sync "$WID"
  sleep 0.5
  # Look at once: the ants go on drawing, and 15 ants soon cover the screen again.
  wmctrl -i -a "$WID"
  sleep 0.05
  shot "$WID" "$WORK/after-$ants.png"
  before=$(lit_pixels "$WORK/before-$ants.png")
  after=$(lit_pixels "$WORK/after-$ants.png")
  echo "$ants ants: $before lit pixels before, $after after"
  [ "$before" -gt 2000 ] || fail "$ants ants drew too little to tell ($before pixels)"
  if [ "$ants" = 16 ]; then
    [ $((after * 10)) -ge $((before * 8)) ] || fail "16 ants lost their picture: $before then $after"
  else
    [ $((after * 10)) -le $((before * 5)) ] || fail "15 ants kept their picture: $before then $after"
  fi
  wait_until 5 bash -c "xprop -id $WID _NET_WM_NAME | grep -q 'Zorlan by Quillan'" || fail "status line not back"
  close_window "$WID"
  wait_exit 5
  [ "$STATUS" -eq 0 ] || fail "status $STATUS after close"
done
finish
