# An X server that has stopped answering (stopped with SIGSTOP): the program blocks inside Xlib,
# where it cannot look at its events, and a SIGTERM still ends it within two seconds, status 0;
# so does one while a colony runs and the server stops under it.
source "$(dirname "$0")/lib.sh"
start_x 640x480

ended_within() {  # seconds
  wait_until "$1" bash -c "! kill -0 $ZPID 2>/dev/null" || return 1
  STATUS=0
  wait "$ZPID" || STATUS=$?
  ZPID=""
}

# Start-up against the silent server.
kill -STOP "$XSESSION_XVFB"
start_zorlan 13
# A SIGTERM before the program has its handler would end it as any process, not as a close: it
# is sent once the handler is in place (SigCgt, bit 15), as the program goes on to the server;
# the program's, not the shell's that starts it (between its fork and exec, on a busy machine).
catches_sigterm() {
  local mask
  [ "$(readlink "/proc/$ZPID/exe" 2>/dev/null)" = "$(readlink -f "$ZORLAN")" ] || return 1
  mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$ZPID/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}
wait_until 10 catches_sigterm || fail "the program never caught SIGTERM"
kill -TERM "$ZPID"
ended_within 2 || { kill -CONT "$XSESSION_XVFB"; fail "SIGTERM during start-up did not end the program"; }
kill -CONT "$XSESSION_XVFB"
[ "$STATUS" -eq 0 ] || fail "SIGTERM during start-up: status $STATUS"

# A running colony whose server stops answering.
start_zorlan 13
main_window
wait_title "$WID" 'Gens=' 10 || fail "no status line"
kill -STOP "$XSESSION_XVFB"
sleep 0.5
kill -TERM "$ZPID"
ended_within 2 || { kill -CONT "$XSESSION_XVFB"; fail "SIGTERM with a silent server did not end the program"; }
kill -CONT "$XSESSION_XVFB"
[ "$STATUS" -eq 0 ] || fail "SIGTERM with a silent server: status $STATUS"
finish
