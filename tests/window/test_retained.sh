# 16 ants keep their picture over a minimize and restore; 15 ants lose theirs. The program is
# stopped for every screenshot, so the ants cannot redraw what a minimize wiped before we look.
source "$(dirname "$0")/lib.sh"
start_x 1920x1080
status_re='^Zorlan by Quillan, Gens='
for ants in 16 15; do
  start_zorlan "$ants"
  main_window
  wait_title "$WID" "$status_re" 10 || fail "no status line"
  # Enough picture to tell a kept one from a lost one, even after what the ants redraw in the
  # moments the program needs to see the restore (a fifth of the screen is lit).
  enough() {
    pause_zorlan
    still_shot "$WID" "$WORK/before-$ants.png"
    before=$(lit_pixels "$WORK/before-$ants.png")
    [ "$before" -gt 400000 ] && return 0
    resume_zorlan
    return 1
  }
  wait_until 30 enough || fail "$ants ants drew too little to tell"
  xdotool windowminimize --sync "$WID"
  resume_zorlan
  wait_title "$WID" '^[0-9]+$' 5 || fail "minimized title is not the bare count"
  wmctrl -i -a "$WID"
  wait_title "$WID" "$status_re" 5 || fail "status line not back after restore"
  pause_zorlan
  still_shot "$WID" "$WORK/after-$ants.png"
  after=$(lit_pixels "$WORK/after-$ants.png")
  echo "$ants ants: $before lit pixels before, $after after"
  if [ "$ants" = 16 ]; then
    [ $((after * 10)) -ge $((before * 8)) ] || fail "16 ants lost their picture: $before then $after"
  else
    [ $((after * 10)) -le $((before * 5)) ] || fail "15 ants kept their picture: $before then $after"
  fi
  resume_zorlan
  close_window "$WID"
  wait_exit 5
  [ "$STATUS" -eq 0 ] || fail "status $STATUS after close"
done
finish
