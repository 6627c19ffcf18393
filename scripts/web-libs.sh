#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_ttf, FreeType, zlib,
# libpng, Box2D, SQLite) from Debian's source packages with emscripten, into a cache outside
# the source tree. A library already in the cache is not built again.
#   scripts/web-libs.sh            (CACHE: ${ZANSHIN_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/zanshin-web})
# Prints the cache folder on its last line.
set -euo pipefail
cache="${ZANSHIN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zanshin-web}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
prefix="$cache/prefix"
src="$cache/src"
mkdir -p "$prefix" "$src"
# emscripten's JavaScript tools use Debian's node modules (node-acorn), which a node
# installed from elsewhere does not look for.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# Every object shares the threads' memory, so every library is compiled for it.
# The page runs the game on one thread (the game's own fallbacks when no worker thread can be
# had), so the libraries are built without threads.
export CFLAGS="-O2" CXXFLAGS="-O2"

# The source packages come through apt-get, with the machine's own package sources: each
# binary entry is copied as a source entry into a private list, so the system's apt
# configuration is left as it is.
apt_dir="$cache/apt"
apt_opts=()
apt_ready=0
setup_apt() {
  ((apt_ready)) && return
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/sources.list.d"
  local found=0
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/sources.list.d/src.list.tmp" && found=1
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: the ones that list binary packages, as source stanzas.
    awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([[:space:]]|$)/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$apt_dir/sources.list.d/src.sources.tmp"
    found=1
  done
  ((found)) || { echo "web-libs: no apt sources on this machine to take source packages from" >&2; exit 1; }
  [ -f "$apt_dir/sources.list.d/src.list.tmp" ] && mv "$apt_dir/sources.list.d/src.list.tmp" "$apt_dir/sources.list.d/src.list"
  [ -f "$apt_dir/sources.list.d/src.sources.tmp" ] && mv "$apt_dir/sources.list.d/src.sources.tmp" "$apt_dir/sources.list.d/src.sources"
  apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
            -o "Dir::State::Lists=$apt_dir/lists" -o "APT::Sandbox::User=root")
  apt-get "${apt_opts[@]}" update -qq
  apt_ready=1
}

# fetch PACKAGE: unpacks Debian's source of PACKAGE (patches applied) and prints its folder.
fetch() {
  local pkg="$1" dir
  dir="$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" 2>/dev/null | head -1)"
  if [ -z "$dir" ]; then
    setup_apt
    (cd "$src" && apt-get "${apt_opts[@]}" source -qq "$pkg" >"$src/$pkg.log" 2>&1) || {
      cat "$src/$pkg.log" >&2
      exit 1
    }
    dir="$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)"
  fi
  echo "$dir"
}

# cmake_lib NAME PACKAGE [CMAKE OPTIONS...]
cmake_lib() {
  local name="$1" pkg="$2"
  shift 2
  [ -f "$prefix/.built-$name" ] && return
  local dir
  dir="$(fetch "$pkg")"
  echo "web-libs: building $name from $(basename "$dir")"
  mkdir -p "$cache/build"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" >"$cache/build/$name.log" 2>&1 &&
    cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build/$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1 || {
    tail -40 "$cache/build/$name.log" >&2
    return 1
  }
  touch "$prefix/.built-$name"
}

# zlib: its own configure script, in a copy of the source.
build_zlib() {
  [ -f "$prefix/.built-zlib" ] && return
  local dir
  dir="$(fetch zlib)"
  echo "web-libs: building zlib from $(basename "$dir")"
  rm -rf "$cache/build/zlib" && mkdir -p "$cache/build" && cp -r "$dir" "$cache/build/zlib"
  (cd "$cache/build/zlib" && emconfigure ./configure --static --prefix="$prefix" >build.log 2>&1 &&
    emmake make -j "$jobs" libz.a >>build.log 2>&1 && emmake make install >>build.log 2>&1) || {
    tail -30 "$cache/build/zlib/build.log" >&2
    return 1
  }
  touch "$prefix/.built-zlib"
}
build_libpng() {
  cmake_lib libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_freetype() {
  # With zlib's own copy, not the one FreeType would build into itself beside it.
  cmake_lib freetype freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_sdl2() { cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF; }
build_sdl2_image() {
  cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_sdl2_ttf() {
  cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}
build_box2d() { cmake_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF; }

# SQLite: the single-file source is made from the source tree by its own host tools, then
# compiled for the browser.
build_sqlite3() {
  [ -f "$prefix/.built-sqlite3" ] && return
  local dir
  dir="$(fetch sqlite3)"
  echo "web-libs: building sqlite3 from $(basename "$dir")"
  mkdir -p "$cache/build/sqlite3"
  (cd "$cache/build/sqlite3" &&
    env -u CFLAGS -u CXXFLAGS "$dir/configure" --disable-tcl >configure.log 2>&1 &&
    env -u CFLAGS -u CXXFLAGS make -j "$jobs" sqlite3.c >make.log 2>&1 &&
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
    mkdir -p "$prefix/lib" "$prefix/include" &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") || {
    tail -30 "$cache/build/sqlite3"/*.log >&2
    return 1
  }
  touch "$prefix/.built-sqlite3"
}

# The sources first, one at a time (apt), then the builds side by side where they do not
# depend on each other: a library's configure step is many small links, each mostly waiting.
for pkg in zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf box2d sqlite3; do fetch "$pkg" >/dev/null; done
pids=()
build_sdl2 & pids+=($!)
# libpng and FreeType both link zlib.
(build_zlib && {
  build_libpng & png=$!
  build_freetype & ft=$!
  wait $png && wait $ft
}) & pids+=($!)
build_box2d & pids+=($!)
build_sqlite3 & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed)) && { echo "web-libs: a library failed to build (its log is above)" >&2; exit 1; }
pids=()
build_sdl2_image & pids+=($!)
build_sdl2_ttf & pids+=($!)
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed)) && { echo "web-libs: a library failed to build (its log is above)" >&2; exit 1; }

# The header-only libraries come from the machine's Debian -dev packages.
for h in glm nlohmann CLI spdlog fmt; do
  [ -e "$prefix/include/$h" ] || ln -s "/usr/include/$h" "$prefix/include/$h"
done
echo "$cache"
