# The title: the status line with a rising count, the bare count while minimized, the status
# line again after a restore; the close button ends a running colony at once.
source "$(dirname "$0")/lib.sh"
start_x 1024x768
start_zorlan 13
main_window
status_re='^Zorlan by Quillan, Gens=([0-9]+) , Ants=13 , "Zorlan /\?" for Help$'
wait_until 10 bash -c "xprop -id $WID _NET_WM_NAME | grep -q 'Gens='" || fail "no status line"
t1=$(title_of "$WID")
[[ "$t1" =~ $status_re ]] || fail "status line reads '$t1'"
g1=${BASH_REMATCH[1]}
rose() {
  t2=$(title_of "$WID")
  [[ "$t2" =~ $status_re ]] || fail "status line reads '$t2'"
  g2=${BASH_REMATCH[1]}
  [ "$g2" -gt "$g1" ]
}
wait_until 5 rose || fail "count did not rise: $g1 then $g2"
[ $(((g1 + 1) % 44)) -eq 0 ] || fail "count $g1 is not one short of a multiple of 44"

xdotool windowminimize --sync "$WID"
wait_until 5 bash -c "xprop -id $WID _NET_WM_NAME | grep -qE '= \"[0-9]+\"$'" || fail "minimized title is not the bare count: '$(title_of "$WID")'"
m1=$(title_of "$WID")
[ "$m1" -gt "$g2" ] || fail "minimized count $m1 not past $g2"

wmctrl -i -a "$WID"
wait_until 5 bash -c "xprop -id $WID _NET_WM_NAME | grep -q 'Zorlan by Quillan'" || fail "status line not back after restore"
t3=$(title_of "$WID")
[[ "$t3" =~ $status_re ]] || fail "status line after restore reads '$t3'"
[ "${BASH_REMATCH[1]}" -gt "$m1" ] || fail "count went back after restore"

close_at_once
finish
