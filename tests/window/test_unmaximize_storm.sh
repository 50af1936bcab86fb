# Another client (a pager, a script, fast double clicks) un-maximizes the window ten times in
# two seconds, then stops: the window is maximized again and fills the work area within five
# seconds, every time.
source "$(dirname "$0")/lib.sh"
start_x 1024x768
start_zorlan 15
main_window
maximized() {
  local state
  state=$(xprop -id "$WID" _NET_WM_STATE)
  [[ "$state" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$state" == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] &&
    fills_work_area "$WID"
}
wait_until 10 maximized ||
  fail "not maximized at start: $(xprop -id "$WID" _NET_WM_STATE), window $(geometry_of "$WID"), frame $(frame_geometry_of "$WID"), work area $(xprop -root _NET_WORKAREA)"
for storm in 1 2 3; do
  for i in $(seq 10); do
    wmctrl -i -r "$WID" -b remove,maximized_vert,maximized_horz
    sleep 0.2
  done
  wait_until 5 maximized ||
    fail "storm $storm: not maximized 5 s after: $(xprop -id "$WID" _NET_WM_STATE), $(geometry_of "$WID")"
  echo "storm $storm: maximized again"
done
close_at_once
finish
