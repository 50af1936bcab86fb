# Installs into a scratch prefix and checks the files a desktop expects.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/zorlan share/applications/zorlan.desktop share/icons/hicolor/scalable/apps/zorlan.svg \
  share/man/man1/zorlan.1; do
  [ -e "$prefix/$f" ] || { echo "FAIL: $f not installed" >&2; exit 1; }
done
desktop-file-validate "$prefix/share/applications/zorlan.desktop"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/zorlan.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "FAIL: manual page warnings:" >&2; echo "$warnings" >&2; exit 1; }
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/zorlan.1" | grep -q "EXIT STATUS" ||
  { echo "FAIL: manual page does not render" >&2; exit 1; }
echo PASS
