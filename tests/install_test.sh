# Installs into a scratch prefix and checks the files a desktop expects: a menu entry and
# software-centre metadata that pass their validators, the icons, and a manual page that
# renders without warnings.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/zorlan bin/zorlan-watch bin/zorlan-sim share/applications/org.zorlan.Zorlan.desktop \
  share/applications/org.zorlan.Zorlan.Watch.desktop \
  share/metainfo/org.zorlan.Zorlan.metainfo.xml share/icons/hicolor/scalable/apps/zorlan.svg \
  share/icons/hicolor/48x48/apps/zorlan.png share/icons/hicolor/128x128/apps/zorlan.png \
  share/icons/hicolor/256x256/apps/zorlan.png share/man/man1/zorlan.1.gz \
  share/man/man1/zorlan-watch.1.gz share/man/man1/zorlan-sim.1.gz \
  share/doc/zorlan/changelog.gz share/doc/zorlan/copyright share/xscreensaver/config/zorlan-watch.xml \
  libexec/xscreensaver/zorlan-watch; do
  [ -e "$prefix/$f" ] || { echo "FAIL: $f not installed" >&2; exit 1; }
done
for size in 48 128 256; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/zorlan.png")
  [ "$got" = "${size}x${size}" ] || { echo "FAIL: ${size}px icon is $got" >&2; exit 1; }
done
desktop=$prefix/share/applications/org.zorlan.Zorlan.desktop
metainfo=$prefix/share/metainfo/org.zorlan.Zorlan.metainfo.xml
# Silent: a hint too (two main categories once put the entry in a menu twice) is a fault.
validated=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$validated" ] ||
  { echo "FAIL: $validated" >&2; exit 1; }
# The running windows' classes are "zorlan" and "zorlan-watch" (the window tests read them).
grep -qx "StartupWMClass=zorlan" "$desktop" || { echo "FAIL: no StartupWMClass=zorlan" >&2; exit 1; }
watch_desktop=$prefix/share/applications/org.zorlan.Zorlan.Watch.desktop
validated=$(desktop-file-validate "$watch_desktop" 2>&1) && [ -z "$validated" ] ||
  { echo "FAIL: $validated" >&2; exit 1; }
grep -qx "StartupWMClass=zorlan-watch" "$watch_desktop" && grep -qx "Exec=zorlan-watch" "$watch_desktop" ||
  { echo "FAIL: the viewer's entry does not start it or name its class" >&2; exit 1; }
# Nothing but the id's capital letters, which stay: a new id would orphan what is installed.
remarks=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1 | grep -E '^[EWIP]:' |
  grep -v 'cid-contains-uppercase-letter' || true)
[ -z "$remarks" ] || { echo "FAIL: metadata remarks:" >&2; echo "$remarks" >&2; exit 1; }
grep -q "<project_license>MIT</project_license>" "$metainfo" &&
  grep -q "<developer_name>" "$metainfo" || { echo "FAIL: metadata lacks licence or developer" >&2; exit 1; }
grep -qx "License: Expat" "$prefix/share/doc/zorlan/copyright" ||
  { echo "FAIL: the copyright file names no Expat licence" >&2; exit 1; }
for page in zorlan zorlan-watch zorlan-sim; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "FAIL: $page manual page warnings:" >&2; echo "$warnings" >&2; exit 1; }
done
# xscreensaver finds the viewer where it looks for its programs, and a description it can read.
[ "$(readlink -f "$prefix/libexec/xscreensaver/zorlan-watch")" = "$(readlink -f "$prefix/bin/zorlan-watch")" ] ||
  { echo "FAIL: libexec/xscreensaver/zorlan-watch is not the viewer" >&2; exit 1; }
xmllint --noout "$prefix/share/xscreensaver/config/zorlan-watch.xml" ||
  { echo "FAIL: the screensaver description is not well-formed XML" >&2; exit 1; }
grep -q '<screensaver name="zorlan-watch"' "$prefix/share/xscreensaver/config/zorlan-watch.xml" &&
  grep -q '<command arg="--root"/>' "$prefix/share/xscreensaver/config/zorlan-watch.xml" ||
  { echo "FAIL: the screensaver description does not run zorlan-watch --root" >&2; exit 1; }
# Every choice in it is switches the viewer takes (xscreensaver reads a saved command line back
# into the choices by them): each begins with a hyphen and, with no display, gets as far as the
# display (status 1), never a refusal of the command line (status 2).
xml="$prefix/share/xscreensaver/config/zorlan-watch.xml"
choices=$(xmllint --xpath '//@arg-set' "$xml" | sed 's/ arg-set="\([^"]*\)"/\1\n/g')
[ "$(grep -c . <<<"$choices")" -ge 2 ] || { echo "FAIL: no choices in the description" >&2; exit 1; }
while read -r choice; do
  [ -n "$choice" ] || continue
  [[ "$choice" == -* ]] || { echo "FAIL: the choice \"$choice\" is not a switch" >&2; exit 1; }
  status=0
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/zorlan-watch" --root $choice >/dev/null 2>&1 || status=$?
  [ "$status" -eq 1 ] || { echo "FAIL: zorlan-watch --root $choice: status $status" >&2; exit 1; }
done <<<"$choices"
# The screensaver offers every rule of the gallery, and a random one of them.
for name in random $("$prefix/bin/zorlan-sim" --rule list | awk '{print $1}'); do
  grep -qx -- "--rule $name" <<<"$choices" || { echo "FAIL: the description does not offer --rule $name" >&2; exit 1; }
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$prefix/share/man/man1/zorlan.1.gz" | grep "EXIT STATUS" >/dev/null ||
  { echo "FAIL: manual page does not render" >&2; exit 1; }
echo PASS
