# Without any display: the help still reaches the terminal (its title and text on standard
# error, status 0); anything else says there is no display and ends with status 1.
set -uo pipefail
zorlan=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$zorlan" "$@" >"$work/out" 2>"$work/err"; }

run '/?'
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: help without a display: status $status" >&2; cat "$work/err" >&2; exit 1; }
head -n1 "$work/err" | grep -qx "HELP SCREEN - Zorlan V1.0d" || { echo "FAIL: no help title:" >&2; cat "$work/err" >&2; exit 1; }
for line in "Default number of Ants: 15" "- 14 ANTS:  Benchmark Mode." "Random position, direction and"; do
  grep -qF -- "$line" "$work/err" || { echo "FAIL: the help lacks '$line'" >&2; exit 1; }
done
[ ! -s "$work/out" ] || { echo "FAIL: standard output not empty" >&2; exit 1; }

for args in 13 99999 '/h'; do
  run $args
  status=$?
  [ "$status" -eq 1 ] || { echo "FAIL: [$args] without a display: status $status" >&2; exit 1; }
  [ "$(cat "$work/err")" = "zorlan: cannot open a window: no display (is DISPLAY or WAYLAND_DISPLAY set?)" ] ||
    { echo "FAIL: [$args] without a display said:" >&2; cat "$work/err" >&2; exit 1; }
done
echo PASS
