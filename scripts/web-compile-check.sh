#!/usr/bin/env bash
# Compiles every engine and game source as the browser build does (emscripten's compiler
# and C++ library, syntax only), against the desktop's own Debian headers: what the two
# compilers read differently shows here without the browser's libraries being built.
#   scripts/web-compile-check.sh        (exit 77, skipped, where emscripten is not installed)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
command -v em++ >/dev/null || { echo "web-compile-check: no em++ (scripts/install-deps.sh --web): skipped"; exit 77; }
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
inc="$(mktemp -d)"
trap 'rm -rf "$inc"' EXIT
# Only the libraries' own folders, never the system's: emscripten brings its C library.
mkdir -p "$inc/SDL2"
multiarch="/usr/include/$(gcc -dumpmachine 2>/dev/null || echo x86_64-linux-gnu)"
for f in /usr/include/SDL2/* "$multiarch"/SDL2/*; do [ -e "$f" ] && ln -sf "$f" "$inc/SDL2/"; done
for h in glm nlohmann CLI spdlog fmt box2d sqlite3.h; do
  [ -e "/usr/include/$h" ] || { echo "web-compile-check: /usr/include/$h is missing" >&2; exit 1; }
  ln -s "/usr/include/$h" "$inc/$h"
done
cd "$root"
# The online leaderboards' provider needs an HTTP client library, which the browser build has
# none of (it keeps the local boards, as any platform without one does).
find engine game -name '*.cpp' ! -path game/services/OnlineGameServices.cpp -print0 | sort -z |
  xargs -0 -P "$jobs" -n 4 em++ -std=c++20 -fsyntax-only -fexceptions -Wno-unused-command-line-argument \
    -isystem "$root/web/compat" -I"$root" -isystem "$inc" -isystem "$inc/SDL2" \
    -DSDL_DISABLE_IMMINTRIN_H -DSDL_DISABLE_MMINTRIN_H -DSDL_DISABLE_XMMINTRIN_H -DSDL_DISABLE_EMMINTRIN_H \
    -DSDL_DISABLE_PMMINTRIN_H -DSPDLOG_HEADER_ONLY -DFMT_HEADER_ONLY -DZANSHIN_INSTALLED_ASSETS='"../share/zanshin/assets"' -DZANSHIN_VERSION='"0"'
echo "web-compile-check: every engine and game source compiles for the browser"
