# The window manager killed and started again: the new one frames the window where the old
# frame's offset no longer holds; the program fits it to the work area again.
source "$(dirname "$0")/lib.sh"
start_x 1024x768
start_zorlan 13
main_window
wait_title "$WID" 'Gens=' 10 || fail "no status line"
fills_screen "$WID" 1024 768 || fail "the window does not fill the screen to begin with"
kill -KILL "$XSESSION_WM"
wait "$XSESSION_WM" 2>/dev/null
xsession_wm_start
wait_until 10 fills_screen "$WID" 1024 768 || fail "after the window manager's restart the window does not fill the screen"
wait_title "$WID" 'Gens=' 5 || fail "no status line after the restart"
# openbox started afresh does not always pass a close request on within seconds (seen here);
# closing is not what this test is about, so the program is ended by SIGTERM, as a close.
kill -TERM "$ZPID"
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "status $STATUS"
finish
