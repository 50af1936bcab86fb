# An X server with no other client (a bare server, an xinit session, where a screensaver runs on
# the root window): the last connection to close resets such a server, and a connection asked
# for during the reset is refused. The program looks at the display on a connection of its own
# before SDL opens one; that connection is held until SDL has its own, so every start draws.
# (The race showed in 3 to 9 starts of 24 on one machine and in none on another: the test holds
# the starts on a bare server, which no other test makes.)
source "$(dirname "$0")/lib.sh"
WATCH="$(dirname "$ZORLAN")/zorlan-watch"
[ -x "$WATCH" ] || fail "no zorlan-watch beside $ZORLAN"
start_x 640x480
# No window manager: the server's clients are the program's alone.
kill "$XSESSION_WM" 2>/dev/null
wait "$XSESSION_WM" 2>/dev/null
started() { grep -q "seed" "$WORK/stdout" || ! kill -0 "$ZPID" 2>/dev/null; }
for start in $(seq 12); do
  "$WATCH" --root 15 --seed 1 >"$WORK/stdout" 2>"$WORK/stderr" &
  ZPID=$!
  wait_until 30 started || fail "start $start: neither a colony nor an end"
  grep -q "seed" "$WORK/stdout" || fail "start $start: $(cat "$WORK/stderr")"
  kill -TERM "$ZPID"
  wait_exit 10
  [ "$STATUS" -eq 0 ] || fail "start $start: status $STATUS after SIGTERM"
done
echo "12 starts on a server with no other client, each drew"
finish
