# Installs into a scratch prefix and checks the files a desktop expects: a menu entry and
# software-centre metadata that pass their validators, the icons, and a manual page that
# renders without warnings.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/zorlan share/applications/org.zorlan.Zorlan.desktop \
  share/metainfo/org.zorlan.Zorlan.metainfo.xml share/icons/hicolor/scalable/apps/zorlan.svg \
  share/icons/hicolor/48x48/apps/zorlan.png share/icons/hicolor/128x128/apps/zorlan.png \
  share/icons/hicolor/256x256/apps/zorlan.png share/man/man1/zorlan.1.gz \
  share/doc/zorlan/changelog.gz share/doc/zorlan/copyright; do
  [ -e "$prefix/$f" ] || { echo "FAIL: $f not installed" >&2; exit 1; }
done
for size in 48 128 256; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/zorlan.png")
  [ "$got" = "${size}x${size}" ] || { echo "FAIL: ${size}px icon is $got" >&2; exit 1; }
done
desktop-file-validate "$prefix/share/applications/org.zorlan.Zorlan.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.zorlan.Zorlan.metainfo.xml"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/zorlan.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "FAIL: manual page warnings:" >&2; echo "$warnings" >&2; exit 1; }
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/zorlan.1.gz" | grep -q "EXIT STATUS" ||
  { echo "FAIL: manual page does not render" >&2; exit 1; }
echo PASS
