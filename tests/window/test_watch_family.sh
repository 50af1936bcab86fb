# zorlan-watch with a rule of the ant family and ants placed by hand, as a person uses it: --goto
# waits at G; S saves the runner's picture of the printed line, pixel for pixel (the runner is
# held to a model of the rule by the unit tests); l steps to the next rule of the gallery, named
# in the title, and the rule is kept for the next start. A bad rule or start is one line, status
# 2, and no window.
source "$(dirname "$0")/lib.sh"
start_watch_session
differ() { compare -metric AE "$1" "$2" null: 2>&1; }
focus() { xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus --sync "$WID"; }

# Refused before any window opens.
for bad in "--rule LLX" "--rule {{{1,2,0},{0,8,0}}" "--start 5000,5,up" "--start 5,5,north" \
  "--start 5,5,up 13"; do
  # shellcheck disable=SC2086
  "$WATCH" $bad >"$WORK/stdout" 2>"$WORK/stderr" &
  ZPID=$!
  wait_exit 10
  [ "$STATUS" -eq 2 ] && [ "$(wc -l <"$WORK/stderr")" -eq 1 ] ||
    fail "$bad: status $STATUS, $(cat "$WORK/stderr")"
  [ -z "$(xdotool search --pid "$ZPID" 2>/dev/null)" ] || fail "$bad opened a window"
done
echo "bad rules and starts: one line, status 2, no window"

"$WATCH" --rule LLRR --start 512,360,up --start 530,350,left --seed 3 --goto 60000 \
  >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
main_window
wait_title "$WID" 'Gens=60,000 .* paused - rule llrr$' 60 || fail "--goto with a rule: $(title_of "$WID")"
grep -q -- "--rule llrr --start 512,360,up --start 530,350,left --seed 3" "$WORK/stdout" ||
  fail "the printed line lacks the rule or the starts: $(cat "$WORK/stdout")"
focus
xdotool key s
saved() { [ -f "$WORK/Pictures/zorlan-watch-60000.png" ]; }
wait_until 10 saved || fail "S saved nothing: $(cat "$WORK/stderr")"
sim=$(sed -n 's/^  zorlan-sim //p' "$WORK/stdout" | sed -n 's/--gens G --png FILE/--gens 60000/p' | head -n1)
# shellcheck disable=SC2086
eval "\"$ZORLAN_SIM\" $sim --png \"$WORK/sim.png\"" >/dev/null || fail "the runner failed: $sim"
[ "$(differ "$WORK/Pictures/zorlan-watch-60000.png" "$WORK/sim.png")" = 0 ] ||
  fail "the saved picture differs from the runner's"
echo "a rule and starts: the saved picture is the runner's at 60,000"

xdotool key l
wait_title "$WID" ' - rule rlr$' 10 || fail "l: $(title_of "$WID")"
xdotool key q
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "q: status $STATUS"
grep -qx "rule=rlr" "$XDG_CONFIG_HOME/zorlan/watch.conf" ||
  fail "the rule was not kept: $(cat "$XDG_CONFIG_HOME/zorlan/watch.conf")"
"$WATCH" 5 --seed 1 >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
main_window
wait_title "$WID" ' - rule rlr$' 10 || fail "the kept rule: $(title_of "$WID")"
focus
xdotool key q
wait_exit 10
echo "l: the next rule of the gallery, kept for the next start"
finish
