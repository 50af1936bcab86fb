#!/usr/bin/env bash
# Installs the Debian packages Zorlan needs to build, run and test, if any are missing.
# As root it runs apt-get; otherwise it prints the one command to run and stops.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libx11-dev libxext-dev libx11-xcb-dev libxcb-shm0-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xserver-xephyr xfonts-base openbox icewm xdotool wmctrl x11-utils x11-xserver-utils imagemagick
  xclip
  # The window managers of the big desktops, and GNOME's as a Wayland session with Xwayland.
  xfwm4 mutter kwin-x11 kwin-style-breeze xwayland dbus
  desktop-file-utils man-db groff-base
  libpng-dev libgif-dev librsvg2-bin dpkg-dev lintian appstream file dbus-x11 procps libxml2-utils
  libgtk-3-dev adwaita-icon-theme gdb
  # Windows: the cross-compilers, Wine to run the programs (with the X libraries and fonts its
  # windows and boxes use, which apt only recommends), NSIS and zip to pack them.
  g++-mingw-w64-x86-64-posix wine64 fonts-wine libxrandr2 libxrender1 libxcursor1 libxi6
  libxinerama1 libxcomposite1 libxfixes3 libxxf86vm1 nsis zip
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep "install ok installed" >/dev/null; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Zorlan needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
