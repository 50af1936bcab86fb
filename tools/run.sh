#!/usr/bin/env bash
# Installs what is missing, builds the release program (only the program and what it needs, not
# the tests or the benchmarks) and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "zorlan: checking the Debian packages it needs..." >&2
tools/setup.sh
if [ ! -f build/release/build.ninja ]; then
  echo "zorlan: configuring the build (once, some seconds)..." >&2
fi
cmake --preset release >/dev/null
echo "zorlan: building the program (the first time takes a few minutes)..." >&2
cmake --build --preset release --target zorlan
exec build/release/zorlan "$@"
