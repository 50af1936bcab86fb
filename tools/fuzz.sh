#!/usr/bin/env bash
# Fuzzes the argument text through the number rules and the whole start-up on the in-memory
# window with libFuzzer (clang), AddressSanitizer and UBSan. Not part of every test run.
# Usage: tools/fuzz.sh [seconds]   (default 60). New inputs go to build/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! command -v clang++-14 >/dev/null || ! dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "fuzzing needs: sudo apt-get install -y clang-14 libclang-rt-14-dev" >&2
    exit 1
  fi
  apt-get update -q && apt-get install -y -q clang-14 libclang-rt-14-dev
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus
build/fuzz/tests/fuzz/zorlan_fuzz build/fuzz/corpus tests/fuzz/corpus -max_total_time="$seconds" \
  -timeout=10 -max_len=4096 -print_final_stats=1
# And once more over the corpus with the standard streams closed: the start-up must not care.
build/fuzz/tests/fuzz/zorlan_fuzz -runs=0 tests/fuzz/corpus <&- >&- 2>&- ||
  { echo "the fuzz target failed with the standard streams closed" >&2; exit 1; }
echo "corpus replayed with descriptors 0-2 closed"
