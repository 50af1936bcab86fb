# zorlan-watch's keys and settings as a person uses them: --goto waits paused at exactly G; h
# shows the help over the picture and h again takes it away; S saves into the pictures folder
# and says so in the window for a few seconds; f fits the whole area; keypad + doubles the rate
# once; F11 twice gives back the same maximized window; a followed ant stays in the middle; the
# rate set last time is the next start's and a damaged settings file is ignored with one line;
# the title's rate is the rate reached; --root draws on the root window and opens none.
source "$(dirname "$0")/lib.sh"
start_watch_session

start_watch() {
  "$WATCH" "$@" >"$WORK/stdout" 2>"$WORK/stderr" &
  ZPID=$!
  main_window
  wait_title "$WID" 'Gens=' 10 || fail "zorlan-watch $*: no count in the title"
}
focus() { xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus --sync "$WID"; }
gens() { title_of "$WID" | sed -n 's/.*Gens=\([0-9,]*\).*/\1/p' | tr -d ,; }
asked() { title_of "$WID" | sed -n 's/.* gens\/s of \([0-9,]*\) .*/\1/p' | tr -d ,; }
differ() { compare -metric AE "$1" "$2" null: 2>&1; }
quit() {
  focus
  xdotool key q
  wait_exit 5
  [ "$STATUS" -eq 0 ] || fail "q: status $STATUS"
}

# --goto: unpaced to the generation, then paused there.
start_watch 15 --seed 5 --goto 50000
wait_title "$WID" 'Gens=50,000 .* paused$' 30 || fail "--goto 50000: $(title_of "$WID")"
sleep 0.5
[ "$(gens)" -eq 50000 ] || fail "--goto 50000 went on to $(gens)"
echo "--goto: paused at 50,000"

# h: the help over the picture; h again: the picture as it was (paused, nothing moves).
focus
still_shot "$WID" before.png
xdotool key h
helped() { shot "$WID" help.png && [ "$(differ before.png help.png)" -gt 2000 ]; }
wait_until 5 helped || fail "h showed no help"
xdotool key h
unhelped() { shot "$WID" after.png && [ "$(differ before.png after.png)" = 0 ]; }
wait_until 5 unhelped || fail "h again left $(differ before.png after.png) pixels changed"
echo "h: help shown over the picture and taken away"

# S: into the pictures folder, said in the window, gone after a few seconds.
xdotool key s
saved() { [ -f "$WORK/Pictures/zorlan-watch-50000.png" ]; }
wait_until 5 saved || fail "S saved nothing in the pictures folder: $(ls "$WORK" "$WORK/Pictures")"
grep -q "saved $WORK/Pictures/zorlan-watch-50000.png" "$WORK/stdout" || fail "S: $(cat "$WORK/stdout")"
told() {
  shot "$WID" told.png
  read -r _ _ w h < <(geometry_of "$WID")
  # Changed pixels only in the bottom 60 rows, where the message is.
  convert before.png -crop "${w}x$((h - 60))+0+0" +repage above-before.png
  convert told.png -crop "${w}x$((h - 60))+0+0" +repage above-told.png
  [ "$(differ before.png told.png)" -gt 500 ] && [ "$(differ above-before.png above-told.png)" = 0 ]
}
wait_until 3 told || fail "S said nothing in the window"
wait_until 8 unhelped || fail "the message stayed"
echo "S: saved in the pictures folder, said in the window"
# The next S at the same generation: the name taken, and the one after it held by a FIFO (which
# an open would wait on for ever): the next free name, the window answering.
mkfifo "$WORK/Pictures/zorlan-watch-50000-2.png"
xdotool key s
saved_free() { [ -f "$WORK/Pictures/zorlan-watch-50000-3.png" ]; }
wait_until 5 saved_free || fail "S past a FIFO: $(ls "$WORK/Pictures"); $(cat "$WORK/stderr")"
[ -p "$WORK/Pictures/zorlan-watch-50000-2.png" ] || fail "S wrote over the FIFO's name"
echo "S: taken names and a FIFO passed over"

# C: the line that makes this picture on the clipboard, which the runner takes as it is.
xdotool key c
copied() { xclip -selection clipboard -o 2>/dev/null | grep -q "^zorlan-sim .* --gens 50000 --png zorlan-50000.png$"; }
wait_until 5 copied || fail "C put no line on the clipboard: [$(xclip -selection clipboard -o 2>&1)]"
line=$(xclip -selection clipboard -o | sed 's/^zorlan-sim //; s/ --png .*$//')
# shellcheck disable=SC2086
"$(dirname "$ZORLAN")/zorlan-sim" $line --ppm "$WORK/copied.ppm" >/dev/null ||
  fail "the runner refused the copied line: $line"
wait_until 8 unhelped || fail "C's message stayed"
echo "C: the runner's line on the clipboard"

# f after zooming in: the whole area again (here the window's own size: one pixel a pixel).
read -r _ _ w h < <(geometry_of "$WID")
xdotool mousemove --window "$WID" $((w / 3)) $((h / 3)) click 4 click 4 click 4
zoomed() { shot "$WID" zoom.png && [ "$(differ before.png zoom.png)" -gt 1000 ]; }
wait_until 5 zoomed || fail "the wheel did not zoom"
xdotool key f
wait_until 5 unhelped || fail "f did not fit the area: $(differ before.png after.png) pixels differ"
echo "f: the whole area"

# Keypad +: the rate doubles once; keypad -: back.
[ "$(asked)" -eq 1000 ] || fail "the rate asked is $(asked), not 1000"
xdotool key KP_Add
wait_title "$WID" 'of 2,000 ' 5 || fail "keypad +: $(title_of "$WID")"
xdotool key KP_Subtract
wait_title "$WID" 'of 1,000 ' 5 || fail "keypad -: $(title_of "$WID")"
echo "keypad + and -: once each"

# V, then V: a GIF of the generations between, in the pictures folder, which the printed line
# makes again byte for byte. From the pause at 50,000, running for a few hundred generations (a
# frame every hundred at 1,000 a second), paused again at the end.
xdotool key v space
ran_on() { [ "$(gens)" -ge 50300 ]; }
wait_until 20 ran_on || fail "V: the colony did not run on: $(title_of "$WID")"
xdotool key space v
recording_saved() { grep -q "the same GIF:" "$WORK/stdout"; }
wait_until 10 recording_saved || fail "V, V saved no GIF: $(cat "$WORK/stdout" "$WORK/stderr")"
gif=$(sed -n 's/^zorlan-watch: saved \(.*\.gif\) (generations.*/\1/p' "$WORK/stdout" | tail -n1)
[ -f "$gif" ] || fail "V: no $gif"
line=$(grep -A1 "the same GIF:" "$WORK/stdout" | tail -n1 | sed 's/^ *zorlan-sim //; s/ --gif FILE$//')
# shellcheck disable=SC2086
"$(dirname "$ZORLAN")/zorlan-sim" $line --gif "$WORK/remade.gif" >/dev/null ||
  fail "the runner refused the recording's line: $line"
cmp -s "$gif" "$WORK/remade.gif" || fail "V's GIF differs from its line's: $line"
frames=$(identify "$gif" | wc -l)
[ "$frames" -ge 4 ] || fail "V's GIF has $frames frames"
echo "V: a GIF the printed line makes again byte for byte"

# F11 twice: full screen, then the same maximized window.
read -r x y w h < <(geometry_of "$WID")
xdotool key F11
full() { [ "$(geometry_of "$WID")" = "0 0 1024 768" ]; }
wait_until 5 full || fail "F11: not full screen: $(geometry_of "$WID")"
xdotool key F11
back() {
  [ "$(geometry_of "$WID")" = "$x $y $w $h" ] &&
    xprop -id "$WID" _NET_WM_STATE | grep -q MAXIMIZED_VERT
}
wait_until 5 back || fail "F11 twice: $(geometry_of "$WID") ($(xprop -id "$WID" _NET_WM_STATE)), not $x $y $w $h maximized"
echo "F11 twice: the same maximized window"

# n at 8x: the ant stays in the middle third of the window as the colony runs.
xdotool mousemove --window "$WID" $((w / 2)) $((h / 2))
for _ in 1 2 3 4 5 6 7; do xdotool click 4; done
xdotool key n space
for look in 1 2 3; do
  sleep 1
  pause_zorlan
  shot "$WID" follow.png
  resume_zorlan
  # The outlined ant (white outline squares 8 px wide) within the middle third.
  lit=$(convert follow.png -crop "$((w / 3))x$((h / 3))+$((w / 3))+$((h / 3))" -fill black \
    +opaque white -fill white -opaque white -format '%[fx:int(mean*w*h+0.5)]' info:)
  [ "$lit" -ge 20 ] || fail "look $look: no outlined ant in the middle third ($lit white pixels)"
done
echo "n: the followed ant stays in the middle"

# The rate is kept: + to 2,000, q, and the next start asks 2,000.
xdotool key space KP_Add
wait_title "$WID" 'of 2,000 ' 5 || fail "+: $(title_of "$WID")"
quit
grep -qx "rate=2000" "$XDG_CONFIG_HOME/zorlan/watch.conf" || fail "the rate was not kept: $(cat "$XDG_CONFIG_HOME/zorlan/watch.conf")"
start_watch 15
[ "$(asked)" -eq 2000 ] || fail "the next start asks $(asked), not the kept 2,000"
quit
echo "the rate set last time is the next start's"
printf '# by hand\nrate=2000\nzoom=banana\n' >"$XDG_CONFIG_HOME/zorlan/watch.conf"
cp "$XDG_CONFIG_HOME/zorlan/watch.conf" "$WORK/damaged.conf"
start_watch 15
[ "$(asked)" -eq 1000 ] || fail "a damaged file: the rate asked is $(asked), not 1000"
[ "$(wc -l <"$WORK/stderr")" -eq 1 ] && grep -q "watch.conf is damaged at line 3" "$WORK/stderr" ||
  fail "a damaged file: $(cat "$WORK/stderr")"
quit
cmp -s "$WORK/damaged.conf" "$XDG_CONFIG_HOME/zorlan/watch.conf" ||
  fail "the damaged file was replaced: $(cat "$XDG_CONFIG_HOME/zorlan/watch.conf")"
echo "a damaged settings file: one line, the defaults, the file left as it is"
# Settings that are not a file (a FIFO, which an open would wait on): one line, the defaults.
rm "$XDG_CONFIG_HOME/zorlan/watch.conf"
mkfifo "$XDG_CONFIG_HOME/zorlan/watch.conf"
start_watch 15
grep -q "watch.conf is not a regular file" "$WORK/stderr" || fail "a FIFO: $(cat "$WORK/stderr")"
quit
[ -p "$XDG_CONFIG_HOME/zorlan/watch.conf" ] || fail "the FIFO was replaced"
rm "$XDG_CONFIG_HOME/zorlan/watch.conf"
echo "settings that are a FIFO: one line, the defaults"

# 32,767 ants at the fastest rate: the title shows the rate reached, not the one asked. The title
# looks back one second and the count here three, and a busy machine makes the rate swing, so the
# two agree only within a factor of three here (the meter itself is held exactly on a fake clock).
start_watch 32767 --rate 67108864
sleep 2
g0=$(gens)
t0=$(date +%s%N)
sleep 3
g1=$(gens)
t1=$(date +%s%N)
shown=$(title_of "$WID" | sed -n 's/.* - \([0-9,]*\) gens\/s.*/\1/p' | tr -d ,)
counted=$(((g1 - g0) * 1000000000 / (t1 - t0)))
echo "32,767 ants: the title says $shown gens/s, the count went $counted a second"
[ "$counted" -gt 0 ] && [ "$shown" -ge $((counted / 3)) ] && [ "$shown" -le $((counted * 3)) ] ||
  fail "the title's rate $shown is not within a factor of three of $counted"
quit

# --root: the colony on the root window, no window of its own; SIGTERM ends it.
"$WATCH" --root 15 --rate 100000 >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
lit_root() {
  import -window root root.png 2>/dev/null && [ "$(lit_pixels root.png)" -gt 2000 ]
}
wait_until 10 lit_root || fail "--root: the root window stays dark"
[ -z "$(xdotool search --pid "$ZPID" 2>/dev/null)" ] || fail "--root opened a window"
kill -TERM "$ZPID"
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "--root, SIGTERM: status $STATUS"
echo "--root: drawn on the root window, no window of its own"

# A window another program gives it (as a screensaver's preview): by --window-id, and by
# XSCREENSAVER_WINDOW with --root. The viewer's own last run was at 3x with the info line; a
# screensaver takes neither: paused at a generation it shows, pixel for pixel, the runner's
# picture from its printed line, the whole picture at one pixel a pixel, no text over it, and
# its ants reach the window's last rows and columns. A window that is not there is one line and
# status 1.
printf 'rate=1000\nzoom=3\ninfo=on\noutlines=on\n' >"$XDG_CONFIG_HOME/zorlan/watch.conf"
PLAIN_WINDOW="$(dirname "$DESTROY_WINDOW")/plain_window"
[ -x "$PLAIN_WINDOW" ] || fail "no plain_window beside destroy_window"
"$PLAIN_WINDOW" 400 300 >"$WORK/given" &
GIVER=$!
wait_until 10 find_titled "plain window" >/dev/null || fail "no window to give"
GIVEN=$(find_titled "plain window")
for way in --window-id XSCREENSAVER_WINDOW; do
  xdotool windowminimize --sync "$GIVEN"
  xdotool windowactivate --sync "$GIVEN" 2>/dev/null
  # A fresh file for each: the shell truncates it in the child, perhaps after the wait looked.
  out="$WORK/stdout$way"
  if [ "$way" = --window-id ]; then
    "$WATCH" --window-id "$GIVEN" 13 --seed 9 --goto 200000 >"$out" 2>"$WORK/stderr" &
  else
    XSCREENSAVER_WINDOW=$(printf '0x%x' "$GIVEN") "$WATCH" --root 13 --seed 9 --goto 200000 \
      >"$out" 2>"$WORK/stderr" &
  fi
  ZPID=$!
  wait_until 10 grep -qs -- "--area 400x300 " "$out" || fail "$way: $(cat "$out")"
  sim=$(sed -n 's/^  zorlan-sim //p' "$out" | sed 's/--gens G --png FILE/--gens 200000/')
  # shellcheck disable=SC2086
  eval "\"$ZORLAN_SIM\" $sim --png \"$WORK/saver-sim.png\"" >/dev/null || fail "$way: the runner failed: $sim"
  shown() { import -window "$GIVEN" "$WORK/saver.png" 2>/dev/null && [ "$(differ "$WORK/saver.png" "$WORK/saver-sim.png")" = 0 ]; }
  wait_until 60 shown || fail "$way: the window differs from the runner's picture in $(differ "$WORK/saver.png" "$WORK/saver-sim.png") pixels"
  for edge in "400x2+0+298" "2x300+398+0"; do
    convert "$WORK/saver.png" -crop "$edge" +repage "$WORK/edge.png"
    [ "$(lit_pixels "$WORK/edge.png")" -gt 0 ] || fail "$way: no ant reached the window's edge $edge"
  done
  [ -z "$(xdotool search --pid "$ZPID" 2>/dev/null)" ] || fail "$way opened a window"
  kill -TERM "$ZPID"
  wait_exit 5
  [ "$STATUS" -eq 0 ] || fail "$way, SIGTERM: status $STATUS"
  kill -0 "$GIVER" || fail "$way: the given window's program ended"
  echo "$way: the given window shows the whole picture, edge to edge, no window of its own"
done
kill "$GIVER"
"$WATCH" --window-id 0x7654321 15 >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
wait_exit 5
[ "$STATUS" -eq 1 ] && [ "$(cat "$WORK/stderr")" = "zorlan-watch: cannot draw in window 0x7654321: there is no such window" ] ||
  fail "a window not there: status $STATUS, $(cat "$WORK/stderr")"
finish
