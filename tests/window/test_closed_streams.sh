# Standard input, output or error closed, or error a broken pipe: a running colony, the help
# box, the benchmark box and an error all behave as usual, with their usual statuses.
source "$(dirname "$0")/lib.sh"
start_x 800x600

start_closed() {  # fd args...
  local fd=$1
  shift
  case $fd in
    0) "$ZORLAN" "$@" <&- >"$WORK/stdout" 2>"$WORK/stderr" & ;;
    1) "$ZORLAN" "$@" >&- 2>"$WORK/stderr" & ;;
    2) "$ZORLAN" "$@" >"$WORK/stdout" 2>&- & ;;
  esac
  ZPID=$!
}

for fd in 0 1 2; do
  start_closed $fd 13
  main_window
  wait_until 10 bash -c "xprop -id $WID _NET_WM_NAME | grep -q 'Gens='" || fail "fd $fd closed: no status line"
  # The closed descriptor was opened on /dev/null first thing, so nothing else (the X
  # connection above all) took its number.
  [ "$(readlink "/proc/$ZPID/fd/$fd")" = /dev/null ] ||
    fail "fd $fd closed: it now holds $(readlink "/proc/$ZPID/fd/$fd")"
  close_window "$WID"
  wait_exit 5
  [ "$STATUS" -eq 0 ] || fail "fd $fd closed, colony: status $STATUS"

  for box in "/?:HELP SCREEN - Zorlan V1.0d:0" "14:Zorlan BENCHMARK:0" "99999:Zorlan:1"; do
    IFS=: read -r args title want <<<"$box"
    start_closed $fd "$args"
    wait_titled "$title" 30
    press_ok "$BOX"
    wait_exit 10
    [ "$STATUS" -eq "$want" ] || fail "fd $fd closed, $args: status $STATUS, not $want"
  done
  echo "descriptor $fd closed: colony, help, benchmark and error as usual"
done

# Standard error a pipe whose reader is gone: the error box still shows, the status is 1.
(
  "$ZORLAN" 99999 2>&1 | true
  echo "${PIPESTATUS[0]}" >"$WORK/pipe-status"
) &
wait_titled "Zorlan"
press_ok "$BOX"
wait_until 10 test -s "$WORK/pipe-status" || fail "broken pipe: the program did not end"
[ "$(cat "$WORK/pipe-status")" = 1 ] || fail "broken pipe: status $(cat "$WORK/pipe-status"), not 1"
finish
