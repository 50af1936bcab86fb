# The window manager killed and started again: the new one frames the window where the old
# frame's offset no longer holds; the program fits it to the work area again.
source "$(dirname "$0")/lib.sh"
start_x 1024x768
start_zorlan 13
main_window
wait_title "$WID" 'Gens=' 10 || fail "no status line"
fills_work_area "$WID" || fail "the window does not fill the screen to begin with"
parent_of() { xwininfo -children -id "$WID" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p'; }
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
on_root() { [ "$(parent_of)" = "$root" ]; }
framed() { local p; p=$(parent_of) && [ -n "$p" ] && [ "$p" != "$root" ]; }
kill -KILL "$XSESSION_WM"
wait "$XSESSION_WM" 2>/dev/null
# The server hands the window back to the root; until the new window manager has framed it
# again, the old frame's numbers still stand.
wait_until 10 on_root || fail "the window was not handed back to the root"
xsession_wm_start
wait_until 10 framed || fail "the new window manager did not frame the window"
wait_until 10 fills_work_area "$WID" || fail "after the window manager's restart the window does not fill the screen"
wait_title "$WID" 'Gens=' 5 || fail "no status line after the restart"
# openbox started afresh does not always pass a close request on within seconds (seen here);
# closing is not what this test is about, so the program is ended by SIGTERM, as a close.
kill -TERM "$ZPID"
wait_exit 5
[ "$STATUS" -eq 0 ] || fail "status $STATUS"
finish
