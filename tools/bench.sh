#!/usr/bin/env bash
# Speed of the program as ratios to the floor (the best straightforward code for the same
# work, from the same start: bench/floor.h), measured in the same run: floor and program
# alternate, and each figure is the median of several runs; beside them the instructions a
# step, from valgrind; the program on a desktop's drawing area (shorter than the bounds, whose
# rows past it the ants walk through unseen) against the bare screen's, with the pixels the
# desktop's picture still changes late in the run. Also the real program in a window under Xvfb,
# bare and with a panel, against the headless runner on the same drawing area, and peak memory.
# Prints each bar with PASS or MISS; exits 0 always, since a slow machine is not a broken
# program. Usage: tools/bench.sh [runs]
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
tools/setup.sh
cmake --preset release >/dev/null && cmake --build --preset release || exit 1
B=build/release

rate() { sed -n 's/.* gens_per_s=\([0-9]*\).*/\1/p' | tail -n1; }
seconds() { sed -n 's/.* seconds=\([0-9.]*\) .*/\1/p' | tail -n1; }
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
per_step() {  # ants gens [zorlan-sim options]
  command -v valgrind >/dev/null || { echo "-"; return; }
  local total base
  total=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$B/zorlan-sim" --ants "$1" \
    --gens "$2" "${@:3}" 2>&1 | sed -n 's/.*Collected : //p')
  base=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$B/zorlan-sim" --ants "$1" \
    --gens 0 "${@:3}" 2>&1 | sed -n 's/.*Collected : //p')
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

# A desktop: a 32-px top bar and a 37-px title bar leave 1920x1011 of a 1920x1080 screen, whose
# bounds still count 1,027 rows; against the bare screen's window (1920x1061), alternating. Every
# ant moves on both: the picture a person sees on the desktop must still change between the
# run's middle and its end (pixels counted from the two pictures).
desktop() {  # ants gens label
  local d=() p=()
  for _ in $(seq "$runs"); do
    d+=("$($B/zorlan-sim --area 1920x1011 --ants "$1" --gens "$2" | cpu_rate)")
    p+=("$($B/zorlan-sim --area 1920x1061 --ants "$1" --gens "$2" | cpu_rate)")
  done
  local dm pm half whole changed
  dm=$(printf '%s\n' "${d[@]}" | median)
  pm=$(printf '%s\n' "${p[@]}" | median)
  half=$(mktemp) whole=$(mktemp)
  $B/zorlan-sim --area 1920x1011 --ants "$1" --gens $(($2 / 2)) --ppm "$half" >/dev/null
  $B/zorlan-sim --area 1920x1011 --ants "$1" --gens "$2" --ppm "$whole" >/dev/null
  # Bytes that differ, as pixels past the PPM's three header lines.
  changed=$(cmp -l "$half" "$whole" | awk -v h="$(head -n3 "$whole" | wc -c)" '{print int(($1 - 1 - h) / 3)}' |
    uniq | wc -l)
  rm -f "$half" "$whole"
  echo "$3: desktop $dm, bare $pm gens per processor second; instructions a step" \
    "$(per_step "$1" $(($2 / 50)) --area 1920x1011) and $(per_step "$1" $(($2 / 50)) --area 1920x1061);" \
    "$changed pixels of the desktop's picture changed from generation $(($2 / 2)) to $2"
  bar "$3, desktop to bare" "$(ratio "$dm" "$pm")" 0.95
}
echo "== Desktop geometry: area 1920x1011 against 1920x1061 on 1920x1080, median of $runs"
desktop 13 20000000 "13 ants (no mode)"
desktop 15 20000000 "15 ants (circle mode)"
desktop 32767 10000 "32767 ants"

# The tools' rules of several colours against the two-colour rule, same seed and screen,
# alternating: 13 ants of LLRR, and of a two-state turmite for the record.
family() {  # rule minimum label
  local r=() t=()
  for _ in $(seq "$runs"); do
    t+=("$($B/zorlan-sim --ants 13 --gens 20000000 | cpu_rate)")
    r+=("$($B/zorlan-sim --ants 13 --rule "$1" --gens 20000000 | cpu_rate)")
  done
  local rm tm
  rm=$(printf '%s\n' "${r[@]}" | median)
  tm=$(printf '%s\n' "${t[@]}" | median)
  echo "$3: $rm, two-colour $tm gens per processor second;" \
    "$(per_step 13 400000 --rule "$1") instructions a step"
  bar "$3, to the two-colour rule" "$(ratio "$rm" "$tm")" "$2"
}
echo "== The family: 13 ants on 1920x1080, median of $runs alternating runs"
family LLRR 0.7 "13 ants of LLRR"
family fibonacci 0.5 "13 turmites (fibonacci)"
# Instructions a step against the two-colour rule's (valgrind's processor has no 512-bit
# vectors, so these are the scalar loops').
two=$(per_step 13 400000)
bar "LLRR instructions a step, two-colour's / LLRR's" "$(ratio "$two" "$(per_step 13 400000 --rule LLRR)")" 0.91
bar "fibonacci instructions a step, two-colour's / its" "$(ratio "$two" "$(per_step 13 400000 --rule fibonacci)")" 0.8

# The engine's ways of stepping against each other, alternating: the faster ways (asked for by
# name; a processor without them takes the next it has) against the scalar loops built for any
# x86-64.
ways() {  # "--ants N [options]" gens way label
  local w=() b=()
  for _ in $(seq "$runs"); do
    # shellcheck disable=SC2086
    w+=("$($B/zorlan-sim $1 --gens "$2" --path "$3" | cpu_rate)")
    # shellcheck disable=SC2086
    b+=("$($B/zorlan-sim $1 --gens "$2" --path baseline | cpu_rate)")
  done
  local wm bm
  wm=$(printf '%s\n' "${w[@]}" | median)
  bm=$(printf '%s\n' "${b[@]}" | median)
  echo "$4: $3 $wm, baseline $bm gens per processor second"
}
taken() { $B/zorlan-sim --ants "$1" --gens 1000 | sed -n 's/.* path=//p'; }
echo "== Ways of stepping: 13 ants take $(taken 13), 15 ants $(taken 15) here; median of $runs" \
  "alternating runs"
ways "--ants 13" 20000000 bmi2 "13 ants"
ways "--ants 14 --past-report" 20000000 lanes "14 ants (the benchmark's start, past its report)"
ways "--ants 15" 20000000 bmi2 "15 ants (circle mode)"
ways "--ants 32767" 10000 bmi2 "32767 ants"

echo "== Placement of 32767 ants"
$B/bench/zorlan_bench --benchmark_filter=PlaceAnts --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true 2>/dev/null | grep median

echo "== Memory"
area_kib=$((1920 * 1080 * 4 / 1024))
sim_rss=$($B/zorlan-sim --ants 32767 --gens 200 | sed -n 's/peak_rss_kib=//p')
echo "headless peak RSS ${sim_rss} KiB, drawing area ${area_kib} KiB"
bar "headless RSS within area + 16 MiB" "$(ratio $((area_kib + 16384)) "$sim_rss")" 1.0

source tools/xsession.sh
count() { xprop -id "$1" _NET_WM_NAME | sed -n 's/.*Gens=\([0-9]*\).*/\1/p'; }
# One window run: sets win_rate (gens/s from the title over 6 s, from generation g0 to g1),
# win_rss and the area.
window_run() {
  $B/zorlan 15 >/dev/null 2>&1 &
  local zpid=$! wid t0 t1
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
# The window against the headless runner on its drawing area, alternating; `config` is
# openbox's configuration (a panel's margin or none).
window_bench() {  # label config minimum
  echo "== Real window, Xvfb 1920x1080 with openbox ($1), 15 ants"
  xsession_start 1920x1080 "$2" || { echo "Xvfb or openbox did not start" >&2; exit 1; }
  local ws=() hs=()
  for _ in $(seq "$runs"); do
    window_run
    ws+=("$win_rate")
    # The same generations headless: a colony's speed changes as it grows, so the rate from g0
    # to g1, by the wall clock as the window's.
    local s0 s1
    s0=$($B/zorlan-sim --screen 1920x1080 --area "${aw}x${ah}" --ants 15 --gens "$g0" | seconds)
    s1=$($B/zorlan-sim --screen 1920x1080 --area "${aw}x${ah}" --ants 15 --gens "$g1" | seconds)
    hs+=("$(awk -v a="$g0" -v b="$g1" -v s="$s0" -v e="$s1" 'BEGIN{printf "%.0f", (b-a)/(e-s)}')")
  done
  xsession_stop
  local wm_rate hm
  wm_rate=$(printf '%s\n' "${ws[@]}" | median)
  hm=$(printf '%s\n' "${hs[@]}" | median)
  echo "window ${aw}x${ah}: $wm_rate gens/s; headless on the same area: $hm gens/s (medians of $runs alternating runs)"
  bar "window rate ($1), ratio to headless" "$(ratio "$wm_rate" "$hm")" "$3"
}
config=$(mktemp)
panel=$(mktemp)
sed 's|<animateIconify>yes</animateIconify>|<animateIconify>no</animateIconify>|' \
  /etc/xdg/openbox/rc.xml >"$config"
# A panel 60 px high at the bottom, as openbox keeps a margin for one.
sed 's|<bottom>0</bottom>|<bottom>60</bottom>|' "$config" >"$panel"
window_bench "bare" "$config" 0.85
area_kib=$((aw * ah * 4 / 1024))
echo "window peak RSS ${win_rss} KiB"
bar "window RSS within 2 x (area + 16 MiB) + 64 MiB" "$(ratio $((2 * (area_kib + 16384) + 65536)) "$win_rss")" 1.0
window_bench "a 60-px panel" "$panel" 0.85
rm -f "$config" "$panel"
