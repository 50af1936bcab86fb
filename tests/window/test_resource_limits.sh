# Too few open files: with a hard limit below what the program needs it says so in one line that
# names the limit, status 1; with only the soft limit low it raises it and runs as usual.
source "$(dirname "$0")/lib.sh"
start_x 800x600

(
  ulimit -n 5
  exec "$ZORLAN" 13
) >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
wait_exit 10
[ "$STATUS" -eq 1 ] || fail "ulimit -n 5: status $STATUS"
[ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "ulimit -n 5: expected one line: $(cat "$WORK/stderr")"
grep -q "only 5 open files are allowed (ulimit -n)" "$WORK/stderr" || fail "ulimit -n 5: the line does not name the limit"

(
  ulimit -S -n 5
  exec "$ZORLAN" 13
) >"$WORK/stdout" 2>"$WORK/stderr" &
ZPID=$!
main_window
wait_title "$WID" 'Gens=' 10 || fail "soft limit 5: no status line: $(title_of "$WID")"
close_at_once
finish
