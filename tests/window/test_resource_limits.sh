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

# A soft stack limit far below what the program needs. The sanitizers' instrumented frames take
# more stack before the program's first look at its limits than 20 KiB leaves (seen once in a
# run: a stack overflow in the loader under AddressSanitizer), so they get 100, still far below.
small_stack=20
if ldd "$ZORLAN" | grep libasan >/dev/null; then small_stack=100; fi

for limit in "-S -n 5" "-S -s $small_stack"; do
  start_limited "$limit" 13
  main_window
  wait_title "$WID" 'Gens=' 10 || fail "ulimit $limit: no status line: $(title_of "$WID")"
  close_at_once
done

start_limited "-S -s $small_stack" "/?"
wait_titled "HELP SCREEN - Zorlan V1.0d" 15
press_ok "$BOX"
wait_exit 10
[ "$STATUS" -eq 0 ] || fail "ulimit -S -s $small_stack: help ended with status $STATUS"
finish
