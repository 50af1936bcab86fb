# Displays the program cannot draw on as usual: on 8 bits a pixel it refuses before the colony
# starts, with one line and the error box (the help still shows), and the viewer with one line;
# on 16 and 30 bits its colours show, also where the viewer draws on the 30-bit root;
# on a screen wider than the largest window SDL makes (16,384) the help shows and the colony
# runs in the largest window it gets, while the viewer on the root fills every column.
source "$(dirname "$0")/lib.sh"

start_x 1024x768x8
start_zorlan "/?"
wait_titled "HELP SCREEN - Zorlan V1.0d"
press_ok "$BOX"
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "8 bits: help ended with status $STATUS"
start_zorlan 13
wait_titled "Zorlan"
[ -z "$(xdotool search --onlyvisible --pid "$ZPID" --name '^Zorlan$' 2>/dev/null | grep -v "^$((BOX))$")" ] ||
  fail "8 bits: the main window was shown"
press_ok "$BOX"
wait_exit 10
[ "$STATUS" -eq 1 ] || fail "8 bits: status $STATUS"
[ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "8 bits: expected one line on stderr"
grep -q "the display has 8 bits a pixel; the picture needs 15 or more" "$WORK/stderr" ||
  fail "8 bits: the line does not say why"
WATCH="$(dirname "$ZORLAN")/zorlan-watch"
"$WATCH" --seed 1 >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
wait_exit 10
[ "$STATUS" -eq 1 ] && [ "$(cat "$WORK/stderr")" = "zorlan-watch: Run-time error: the display has 8 bits a pixel; the picture needs 15 or more" ] ||
  fail "8 bits, the viewer: status $STATUS, $(cat "$WORK/stderr")"
cleanup
echo "8 bits: refused in one line, by the viewer too"

# 16 bits: the benchmark's picture shows, in colours (the 16 palette colours stay apart in
# RGB565: at least the ants' 13 different colours and the grey circle).
start_x 1024x768x16
start_zorlan 14
main_window
wait_titled "Zorlan BENCHMARK" 60
still_shot "$WID" "$WORK/depth16.png"
colours=$(convert "$WORK/depth16.png" -unique-colors -format '%w' info:)
[ "$colours" -ge 10 ] || fail "16 bits: $colours colours in the picture"
press_ok "$BOX"
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "16 bits: status $STATUS"
cleanup
echo "16 bits: $colours colours"

# 30 bits a pixel: SDL draws to no such visual, so the window asks for a 24- or 32-bit one of
# the same screen, and the picture shows (500 ants light over 100,000 pixels within seconds).
start_x 1024x768x30
start_zorlan 500
main_window
lit_enough() {
  shot "$WID" "$WORK/depth30.png" && [ "$(lit_pixels "$WORK/depth30.png")" -gt 100000 ]
}
wait_until 10 lit_enough || fail "30 bits: the picture does not show ($(lit_pixels "$WORK/depth30.png") lit pixels): $(cat "$WORK/stderr")"
close_window "$WID"
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "30 bits: status $STATUS"
# A window another program made keeps the screen's 30-bit visual (a screensaver's, the root):
# the viewer draws into it all the same, its pixels converted to the visual's 10 bits a colour,
# the ants' colours among them.
"$WATCH" --root 500 --seed 1 --rate 20000 >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
root_lit() {
  import -window root "$WORK/root30.png" 2>/dev/null && [ "$(lit_pixels "$WORK/root30.png")" -gt 20000 ]
}
wait_until 20 root_lit || fail "30 bits, the viewer on the root: $(cat "$WORK/stderr")"
kill -TERM "$ZPID"
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "30 bits, the viewer on the root: status $STATUS"
colours=$(convert "$WORK/root30.png" -unique-colors -format '%w' info:)
[ "$colours" -ge 10 ] || fail "30 bits, the viewer on the root: $colours colours"
cleanup
echo "30 bits: the picture shows, in zorlan's window and on the root"

start_x 20000x600
start_zorlan "/?"
wait_titled "HELP SCREEN - Zorlan V1.0d"
press_ok "$BOX"
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "20000 wide: help ended with status $STATUS"
start_zorlan 13
main_window
wait_title "$WID" 'Gens=' 20 || fail "20000 wide: no status line"
close_window "$WID"
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "20000 wide: status $STATUS"
# The viewer makes its window no wider than SDL allows, and the window manager maximizes it.
"$(dirname "$ZORLAN")/zorlan-watch" 15 --seed 1 >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
main_window
wait_title "$WID" 'Gens=' 20 || fail "20000 wide: the viewer shows no count"
close_window "$WID"
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "20000 wide: the viewer's status $STATUS"
# A window given to the viewer has no such limit: on the root the colony fills all 20,000
# columns, and the line it prints makes the same run.
"$(dirname "$ZORLAN")/zorlan-watch" --root 500 --seed 1 >"$WORK/root.out" 2>"$WORK/root.err" &
ZPID=$!
printed() { grep -q -- "--gens G" "$WORK/root.out" 2>/dev/null; }
wait_until 20 printed || fail "20000 wide, on the root: no line printed: $(cat "$WORK/root.err")"
grep -q -- "--area 20000x600 " "$WORK/root.out" || fail "20000 wide, on the root: $(cat "$WORK/root.out")"
kill -TERM "$ZPID"
wait_exit 5
line=$(grep -o "zorlan-sim .* --gens G" "$WORK/root.out" | head -n1 | sed 's/^zorlan-sim //; s/ --gens G$//')
# shellcheck disable=SC2086
"$(dirname "$ZORLAN")/zorlan-sim" $line --gens 10 >/dev/null 2>"$WORK/sim.err" ||
  fail "20000 wide: the printed line is refused: $(cat "$WORK/sim.err")"
finish
