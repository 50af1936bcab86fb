#!/usr/bin/env bash
# Windows from this tree: installs what is missing, builds the Windows libraries once from
# Debian's source packages (tools/windows-deps.sh), cross-builds the programs with the
# windows-release preset, makes the installer and the zip, and runs the programs under Wine
# beside the Linux release build (tests/wine/test_windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/windows-deps.sh
if [ ! -x build/release/zorlan-sim ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release
fi
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release
(cd build/windows-release && cpack >cpack.log 2>&1) || { cat build/windows-release/cpack.log >&2; exit 1; }
bash tests/wine/test_windows.sh build/windows-release build/release
