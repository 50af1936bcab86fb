# The headless runner's command line: a table of lines and the status each must give (2 a bad
# command line, 1 a failure while running, 0 fine), within a few seconds, never a signal and
# never a partial file.
set -uo pipefail
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

check() {  # status args...
  local want=$1 got
  shift
  timeout 10 "$sim" "$@" >out.txt 2>err.txt
  got=$?
  [ "$got" -eq "$want" ] || { echo "FAIL: zorlan-sim $* gave $got, not $want" >&2; cat err.txt >&2; exit 1; }
  if [ "$want" -eq 2 ]; then
    [ "$(head -n1 err.txt | cut -c1-12)" = "zorlan-sim: " ] || { echo "FAIL: zorlan-sim $*: no reason given" >&2; exit 1; }
  fi
}

check 0 --help
grep -q "^usage: zorlan-sim" out.txt || { echo "FAIL: --help prints no usage" >&2; exit 1; }
check 0 --screen 64x48 --ants 3 --gens 100 --png ok.png
for bad in "--screen 99999x99999" "--screen 40000x40000" "--screen 4294967396x4294967396" \
  "--screen 0x0" "--screen -5x-5" "--screen 10x" "--area 16385x10" "--gens inf" "--gens 1e400" \
  "--gens 1e18" "--gens 0x10" "--gens -1" "--gens 1.5" "--seed -1" "--seed 18446744073709551616" \
  "--every 0 --gif a.gif" "--gif a.gif" "--every 10" "--delay 5 --every 1 --gif a.gif" \
  "--help-me" "--gens"; do
  # shellcheck disable=SC2086
  check 2 $bad
done
check 2 --ppm ""
check 2 --png ""
check 2 --gif "" --every 10

# A write that fails says why and leaves nothing behind.
check 1 --screen 64x48 --gens 10 --ppm /dev/full/x.ppm
grep -q "cannot write /dev/full/x.ppm: " err.txt || { echo "FAIL: no reason for the failed write" >&2; exit 1; }
mkdir ro && chmod 500 ro
if [ "$(id -u)" -ne 0 ]; then
  check 1 --screen 64x48 --gens 10 --png ro/x.png
  [ -z "$(ls ro)" ] || { echo "FAIL: a partial file was left" >&2; exit 1; }
fi
echo PASS
