#!/usr/bin/env bash
# Builds the libraries the Windows programs link statically (SDL2, zlib, libpng, giflib) from
# Debian's own source packages, the versions the Linux build uses, with the mingw-w64
# compilers, into build/windows-deps/prefix. Sources come through apt from the machine's own
# Debian mirrors (a deb-src list derived from its sources, kept apart from the system's lists);
# nothing is fetched from anywhere else. Done once: a library already in the prefix is kept.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/windows-deps
prefix=$deps/prefix
toolchain=$root/cmake/mingw-w64-x86_64.cmake
host=x86_64-w64-mingw32
jobs=$(nproc)
mkdir -p "$deps/src" "$prefix"

have() { [ -f "$prefix/lib/$1" ]; }
if have libSDL2.a && have libz.a && have libpng16.a && have libgif.a; then exit 0; fi

# The deb-src list: each of the machine's Debian sources, its type changed to deb-src.
apt_dir=$deps/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
sources=()
for f in /etc/apt/sources.list.d/*.sources; do [ -f "$f" ] && sources+=("$f"); done
if [ ${#sources[@]} -gt 0 ]; then
  sed -E 's/^Types:.*/Types: deb-src/' "${sources[@]}" >"$apt_dir/src.sources"
  list_opts=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$apt_dir"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::archives=$apt_dir/archives")
  rm -f "$apt_dir/src.list"
else
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt_dir/src.list"
  list_opts=(-o "Dir::Etc::sourcelist=$apt_dir/src.list" -o "Dir::Etc::sourceparts=/dev/null"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::archives=$apt_dir/archives")
fi
apt-get "${list_opts[@]}" -q update >"$deps/apt-update.log" 2>&1 ||
  { cat "$deps/apt-update.log" >&2; echo "windows-deps: cannot read Debian's source lists" >&2; exit 1; }

# The source package of the version installed for the Linux build, unpacked once. Where the
# mirror has moved on to a newer Debian revision of the same upstream version (a security
# update), that one: the same library, with its fixes.
fetch() {  # source-package binary-package
  local version upstream dir
  version=$(dpkg-query -W -f='${Version}' "$2")
  upstream=${version#*:}
  upstream=${upstream%-*}
  dir=$(find "$deps/src" -maxdepth 1 -type d -name "$1-*" | head -n1)
  if [ -z "$dir" ]; then
    # The installed version first, then the others the lists know of the same upstream
    # version, newest first (a mirror may hold one and not another).
    local candidates=("$version") v
    while read -r v; do
      [ "$v" != "$version" ] && [[ "${v#*:}" == "$upstream"-* ]] && candidates+=("$v")
    done < <(apt-cache "${list_opts[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' |
      sort -r -V)
    : >"$deps/$1-source.log"
    for v in "${candidates[@]}"; do
      (cd "$deps/src" && apt-get "${list_opts[@]}" -q source "$1=$v" >>"$deps/$1-source.log" 2>&1) && break
      rm -rf "${deps:?}/src/$1-"*/ 2>/dev/null
    done
    dir=$(find "$deps/src" -maxdepth 1 -type d -name "$1-*" | head -n1)
    [ -n "$dir" ] ||
      { cat "$deps/$1-source.log" >&2; echo "windows-deps: cannot fetch $1 $upstream" >&2; exit 1; }
    case "$(basename "$dir")" in
      "$1-$upstream"*) ;;
      *) echo "windows-deps: $1 fetched as $(basename "$dir"), not upstream $upstream" >&2; exit 1 ;;
    esac
  fi
  echo "$dir"
}

cmake_build() {  # source-dir name cmake-args...
  local src=$1 name=$2
  shift 2
  cmake -S "$src" -B "$deps/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    "$@" >"$deps/$name-configure.log" 2>&1 ||
    { tail -40 "$deps/$name-configure.log" >&2; exit 1; }
  cmake --build "$deps/build-$name" -j "$jobs" >"$deps/$name-build.log" 2>&1 ||
    { tail -40 "$deps/$name-build.log" >&2; exit 1; }
  cmake --install "$deps/build-$name" >"$deps/$name-install.log" 2>&1
}

if ! have libz.a; then
  echo "windows-deps: zlib"
  src=$(fetch zlib zlib1g-dev)
  # Debian's source leaves out zlib's Windows makefiles: its C files are compiled as they are.
  mkdir -p "$deps/build-zlib" "$prefix/lib" "$prefix/include"
  objects=()
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    "$host-gcc-posix" -O2 -c "$src/$c.c" -I"$src" -o "$deps/build-zlib/$c.o"
    objects+=("$deps/build-zlib/$c.o")
  done
  "$host-ar" rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
fi
if ! have libpng16.a; then
  echo "windows-deps: libpng"
  src=$(fetch libpng1.6 libpng-dev)
  cmake_build "$src" libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
fi
if ! have libgif.a; then
  echo "windows-deps: giflib"
  src=$(fetch giflib libgif-dev)
  mkdir -p "$deps/build-giflib"
  objects=()
  for c in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray; do
    "$host-gcc-posix" -O2 -c "$src/$c.c" -I"$src" -o "$deps/build-giflib/$c.o"
    objects+=("$deps/build-giflib/$c.o")
  done
  "$host-ar" rcs "$prefix/lib/libgif.a" "${objects[@]}"
  cp "$src/gif_lib.h" "$prefix/include/"
fi
if ! have libSDL2.a; then
  echo "windows-deps: SDL2 (a few minutes)"
  src=$(fetch libsdl2 libsdl2-dev)
  cmake_build "$src" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
fi
echo "windows-deps: ready in $prefix"
