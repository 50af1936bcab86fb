# Under a panel the drawing area ends before the ants' bounds, which come from the screen: the
# ants walk on through the rows no window shows, so the picture a person sees keeps changing
# long after the first seconds, in zorlan's window and in the viewer's. (When those rows read as
# occupied, every ant ended up turning for ever in a square of four pixels there within two
# million generations, and the picture froze while the title counted on.)
source "$(dirname "$0")/lib.sh"
WATCH="$(dirname "$ZORLAN")/zorlan-watch"
[ -x "$WATCH" ] || fail "no zorlan-watch beside $ZORLAN"
# openbox keeps 60 px at the bottom for a panel; 1024x768 has bounds 0..1019 by 0..730.
start_x 1024x768 's|<bottom>0</bottom>|<bottom>60</bottom>|'
cd "$WORK" || fail "no work folder"
gens() { title_of "$WID" | sed -n 's/.*Gens=\([0-9,]*\).*/\1/p' | tr -d ,; }
past() {
  local g
  g=$(gens)
  [ -n "$g" ] && [ "$g" -ge "$1" ]
}
changed() { compare -metric AE "$1" "$2" null: 2>&1; }

start_zorlan 15
main_window
wait_title "$WID" 'Gens=' 20 || fail "no status line: $(title_of "$WID")"
read -r _ _ w h < <(geometry_of "$WID")
[ "$h" -le 730 ] || fail "the drawing area ${w}x$h reaches the bounds: no panel"
wait_until 120 past 3000000 || fail "the count did not reach 3,000,000: $(title_of "$WID")"
pause_zorlan
still_shot "$WID" early.png
g1=$(gens)
resume_zorlan
wait_until 120 past $((g1 + 3000000)) || fail "the count stopped: $(title_of "$WID")"
pause_zorlan
still_shot "$WID" late.png
g2=$(gens)
resume_zorlan
n=$(changed early.png late.png)
[ "$n" -ge 1000 ] || fail "only $n pixels changed from generation $g1 to $g2"
echo "zorlan: $n pixels changed from generation $g1 to $g2"
close_at_once

# The viewer: to generation 2,000,000 and, by its keys, on to 3,000,000, paused at each.
"$WATCH" 15 --seed 3 --goto 2000000 >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
main_window
wait_title "$WID" 'Gens=2,000,000 .* paused$' 120 || fail "--goto 2000000: $(title_of "$WID")"
still_shot "$WID" early.png
xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus --sync "$WID"
xdotool key g 3 0 0 0 0 0 0 Return
wait_title "$WID" 'Gens=3,000,000 .* paused$' 120 || fail "g 3000000: $(title_of "$WID")"
still_shot "$WID" late.png
n=$(changed early.png late.png)
[ "$n" -ge 1000 ] || fail "the viewer: only $n pixels changed from 2,000,000 to 3,000,000"
echo "zorlan-watch: $n pixels changed from 2,000,000 to 3,000,000"
xdotool key q
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "the viewer: status $STATUS"
finish
