# Command lines through the real program: each gives a running colony with the expected
# ant count (read from the status line), or the error box and status 1.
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
  [[ "$title" == *" , Ants=$want , "* ]] || fail "command line [$*]: title '$title', expected $want ants"
  close_window "$WID"
  wait_exit 5
  [ "$STATUS" -eq 0 ] || fail "command line [$*]: status $STATUS after close"
}

expect_ants 15
expect_ants 15 abc
expect_ants 15 /h
expect_ants 15 "/? "
expect_ants 2 1.5
expect_ants 2 2.5
expect_ants 7 " 7 "
expect_ants 7 +7
expect_ants 1000 1e3
expect_ants 0 -0.4
expect_ants 15 nan
expect_ants 15 0x10
expect_ants 15 1,000
expect_ants 15 7 8
expect_ants 15 "$(printf '\xff\xfe\x80')"
expect_ants 15 "$(head -c 100000 /dev/zero | tr '\0' 'x')"
expect_error "Run-time error: overflow in the ant count 32767.5" 32767.5
expect_error "Run-time error: subscript out of range: the ant count -1 is negative" -1
expect_error "Run-time error: overflow in the ant count 9999999999" "$(head -c 100000 /dev/zero | tr '\0' '9')"
finish
