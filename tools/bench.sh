#!/usr/bin/env bash
# Speed of the program as ratios to the floor (the best straightforward code for the same
# work, from the same start: bench/floor.h), measured in the same run: floor and program
# alternate, and each figure is the median of several runs; beside them the instructions a
# step, from valgrind. Also the real program in a window under Xvfb against the headless runner on
# the same drawing area, and peak memory. Prints each bar with PASS or MISS; exits 0 always,
# since a slow machine is not a broken program. Usage: tools/bench.sh [runs]
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
tools/setup.sh
cmake --preset release >/dev/null && cmake --build --preset release || exit 1
B=build/release

rate() { sed -n 's/.* gens_per_s=\([0-9]*\).*/\1/p' | tail -n1; }
cpu_rate() { sed -n 's/.*gens_per_cpu_s=\([0-9]*\).*/\1/p' | tail -n1; }
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", a/b}'; }
bar() {  # name ratio minimum
  local verdict=MISS
  awk -v r="$2" -v m="$3" 'BEGIN{exit !(r >= m)}' && verdict=PASS
  printf '%-44s %6s  (bar %s)  %s\n' "$1" "$2" "$3" "$verdict"
}

# Instructions per step from valgrind's instruction count, which a busy machine does not
# change: a run of G generations less a run of none, over G x ants.
per_step() {  # ants gens
  command -v valgrind >/dev/null || { echo "-"; return; }
  local total base
  total=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$B/zorlan-sim" --ants "$1" \
    --gens "$2" 2>&1 | sed -n 's/.*Collected : //p')
  base=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$B/zorlan-sim" --ants "$1" \
    --gens 0 2>&1 | sed -n 's/.*Collected : //p')
  awk -v t="$total" -v b="$base" -v g="$2" -v a="$1" 'BEGIN{printf "%.1f", (t - b) / (g * a)}'
}

compare() {  # ants gens minimum label
  local ants=$1 gens=$2 min=$3 label=$4 f=() p=()
  for _ in $(seq "$runs"); do
    f+=("$($B/zorlan-floor --ants "$ants" --gens "$gens" | cpu_rate)")
    p+=("$($B/zorlan-sim --ants "$ants" --gens "$gens" | cpu_rate)")
  done
  local fm pm
  fm=$(printf '%s\n' "${f[@]}" | median)
  pm=$(printf '%s\n' "${p[@]}" | median)
  echo "$label: floor $fm, program $pm gens per processor second, $(per_step "$ants" $((gens / 50))) instructions a step"
  bar "$label, ratio to the floor" "$(ratio "$pm" "$fm")" "$min"
}

echo "== Headless, 1920x1080, per second of processor time, median of $runs alternating runs"
compare 13 20000000 0.9 "13 ants (no mode)"
compare 15 20000000 0.9 "15 ants (circle mode)"
# About a second a run: with 32,767 ants the step waits on memory, whose speed other machines
# sharing it move from one run to the next; runs of a fifth of a second swung the ratio by 0.15.
compare 32767 10000 0.9 "32767 ants"

echo "== Placement of 32767 ants"
$B/bench/zorlan_bench --benchmark_filter=PlaceAnts --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep median

echo "== Memory"
area_kib=$((1920 * 1080 * 4 / 1024))
sim_rss=$($B/zorlan-sim --ants 32767 --gens 200 | sed -n 's/peak_rss_kib=//p')
echo "headless peak RSS ${sim_rss} KiB, drawing area ${area_kib} KiB"
bar "headless RSS within area + 16 MiB" "$(ratio $((area_kib + 16384)) "$sim_rss")" 1.0

echo "== Real window, Xvfb 1920x1080 with openbox, 15 ants"
source tools/xsession.sh
xsession_start 1920x1080 || { echo "Xvfb or openbox did not start" >&2; exit 1; }
count() { xprop -id "$1" _NET_WM_NAME | sed -n 's/.*Gens=\([0-9]*\).*/\1/p'; }
# One window run: sets win_rate (gens/s from the title over 6 s), win_rss and the area.
window_run() {
  $B/zorlan 15 >/dev/null 2>&1 &
  local zpid=$! wid g0 g1 t0 t1
  wid=$(window_of_pid $zpid 20) || { echo "no window appeared" >&2; exit 1; }
  has_count() { [ -n "$(count "$wid")" ]; }
  wait_until 20 has_count || { echo "no status line" >&2; exit 1; }
  # Past start-up: the rate of a running colony.
  sleep 1
  read -r aw ah < <(xwininfo -id "$wid" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')
  g0=$(count "$wid"); t0=$(date +%s.%N)
  sleep 6
  g1=$(count "$wid"); t1=$(date +%s.%N)
  win_rate=$(awk -v a="$g0" -v b="$g1" -v s="$t0" -v e="$t1" 'BEGIN{printf "%.0f", (b-a)/(e-s)}')
  win_rss=$(awk '/VmHWM/{print $2}' /proc/$zpid/status)
  wmctrl -i -c "$wid"
  wait $zpid
}
ws=()
hs=()
for _ in $(seq "$runs"); do
  window_run
  ws+=("$win_rate")
  hs+=("$($B/zorlan-sim --screen 1920x1080 --area "${aw}x${ah}" --ants 15 --gens $((win_rate * 6)) | rate)")
done
xsession_stop
wm_rate=$(printf '%s\n' "${ws[@]}" | median)
hm=$(printf '%s\n' "${hs[@]}" | median)
echo "window ${aw}x${ah}: $wm_rate gens/s; headless on the same area: $hm gens/s (medians of $runs alternating runs)"
bar "window rate, ratio to headless" "$(ratio "$wm_rate" "$hm")" 0.85
area_kib=$((aw * ah * 4 / 1024))
echo "window peak RSS ${win_rss} KiB"
bar "window RSS within 2 x (area + 16 MiB) + 64 MiB" "$(ratio $((2 * (area_kib + 16384) + 65536)) "$win_rss")" 1.0
