# Out of memory at start-up (a 48,000 KiB address-space limit): a run-time error with its line
# on standard error and status 1, never an abort; in the viewer too. (Not under the sanitizers, which reserve far
# more address space than that before main.)
source "$(dirname "$0")/lib.sh"
if ldd "$ZORLAN" | grep libasan >/dev/null; then
  echo "SKIP: a sanitizer build"
  finish
fi
start_x 1024x768
(
  ulimit -v 48000
  exec "$ZORLAN" 13
) >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
# Where a box can still be shown it is answered as a person would; either way the program ends.
answered() { find_titled "Zorlan" >/dev/null && BOX=$(find_titled "Zorlan") && press_ok "$BOX"; }
ended() { ! kill -0 "$ZPID" 2>/dev/null || { answered; false; }; }
wait_until 20 ended || fail "the program did not end"
STATUS=0
wait "$ZPID" || STATUS=$?
ZPID=""
[ "$STATUS" -eq 1 ] || fail "status $STATUS, not 1 (134 is an abort)"
grep -q "^Run-time error: .*\(out of memory\|Out of memory\)" "$WORK/stderr" ||
  fail "no run-time error line: $(head -c 400 "$WORK/stderr")"

# The viewer the same: one line, status 1. It needs less to start than the program (no box), so
# its screen is one whose picture alone (20000 x 600, 48 MB) is more than the limit.
cleanup
start_x 20000x600
(
  ulimit -v 48000
  exec "$(dirname "$ZORLAN")/zorlan-watch" 15 --seed 3
) >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
wait_exit 20
[ "$STATUS" -eq 1 ] || fail "zorlan-watch: status $STATUS, not 1 (134 is an abort)"
[ "$(cat "$WORK/stderr")" = "zorlan-watch: Run-time error: out of memory" ] ||
  fail "zorlan-watch: not one line: $(head -c 400 "$WORK/stderr")"
finish
