# Command lines only the real program sees: several words joined with single blanks, bytes
# that are not UTF-8, and a 100,000-character word; each gives a running colony with the
# expected ant count (read from the status line), or the error box and status 1. The number
# rules themselves are unit-tested.
source "$(dirname "$0")/lib.sh"
start_x 800x600

expect_ants() {  # expected-count args...
  local want=$1
  shift
  start_zorlan "$@"
  main_window
  wait_until 10 bash -c "xprop -id $WID _NET_WM_NAME | grep -q 'Ants='" || fail "$*: no status line"
  local title
  title=$(title_of "$WID")
  [[ "$title" == *" , Ants=$want , "* ]] || fail "command line [${*:0:40}]: title '$title', expected $want ants"
  close_window "$WID"
  wait_exit 5
  [ "$STATUS" -eq 0 ] || fail "command line [${*:0:40}]: status $STATUS after close"
}

expect_ants 15 7 8
expect_ants 15 "/?" ""
expect_ants 15 "$(printf '\xff\xfe\x80')"
expect_ants 15 "$(head -c 100000 /dev/zero | tr '\0' 'x')"
expect_error "Run-time error: overflow in the ant count 9999999999" "$(head -c 100000 /dev/zero | tr '\0' '9')"
finish
