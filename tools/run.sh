#!/usr/bin/env bash
# Installs what is missing, builds the release program and runs it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/zorlan "$@"
