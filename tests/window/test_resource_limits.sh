# Too few open files or too small a stack: with a hard limit below what the program needs it
# says so in one line that names the limit, status 1; with only the soft limit low it raises it
# and runs as usual (with 20 KiB Xlib's locale code used to overrun the stack: SIGSEGV).
source "$(dirname "$0")/lib.sh"
start_x 800x600

start_limited() {  # "ulimit options" program arguments...
  local limit=$1
  shift
  (
    # shellcheck disable=SC2086 # the options are words
    ulimit $limit
    exec "$ZORLAN" "$@"
  ) >"$WORK/stdout" 2>"$WORK/stderr" &
  ZPID=$!
}

refused() {  # "ulimit options" expected-line-part
  start_limited "$1" 13
  wait_exit 10
  [ "$STATUS" -eq 1 ] || fail "ulimit $1: status $STATUS"
  [ "$(wc -l <"$WORK/stderr")" -eq 1 ] || fail "ulimit $1: expected one line: $(cat "$WORK/stderr")"
  grep -F "$2" "$WORK/stderr" >/dev/null || fail "ulimit $1: the line does not name the limit"
}

refused "-n 5" "only 5 open files are allowed (ulimit -n)"
refused "-s 64" "the stack is limited to 64 KiB (ulimit -s)"

for limit in "-S -n 5" "-S -s 20"; do
  start_limited "$limit" 13
  main_window
  wait_title "$WID" 'Gens=' 10 || fail "ulimit $limit: no status line: $(title_of "$WID")"
  close_at_once
done

start_limited "-S -s 20" "/?"
wait_titled "HELP SCREEN - Zorlan V1.0d" 15
press_ok "$BOX"
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "ulimit -S -s 20: help ended with status $STATUS"
finish
