#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the screenshots need, when missing:
# with them file and dpkg-dev (cpack's Debian package and its library dependencies),
# time (scripts/perf-table.sh) and lintian (scripts/package.sh).
#   scripts/install-deps.sh [--fuzz] [--emscripten] [--web]
#     --fuzz:       also clang and its libFuzzer, for scripts/fuzz.sh
#     --emscripten: also the browser's compiler (the test suite's web.CompilesForTheBrowser)
#     --web:        that, the tools that fetch and build Debian's source packages, and
#                   chromium with node for the browser test (scripts/web.sh)
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbox2d-dev libopenal-dev
      libsqlite3-dev libglm-dev nlohmann-json3-dev libspdlog-dev libcli11-dev
      libgtest-dev libgmock-dev libbenchmark-dev libebur128-dev fonts-dejavu-core
      xvfb xauth sqlite3 xdotool bc file dpkg-dev time lintian
      # the online leaderboards: zanshin-server and the game's online provider, and
      # their tests (a throwaway PostgreSQL cluster, the checks in Python)
      libcpp-httplib-dev libssl-dev zlib1g-dev libbrotli-dev libsodium-dev libpq-dev
      postgresql python3)
# libFuzzer ships in clang's runtime package.
for arg in "$@"; do
  case "$arg" in
    --fuzz) pkgs+=(clang-14 libclang-rt-14-dev) ;;
    # tcl: SQLite's source makes its single-file build with tclsh.
    --emscripten) pkgs+=(emscripten node-acorn) ;;
    --web)
      pkgs+=(emscripten node-acorn dpkg-dev tcl chromium python3)
      command -v node >/dev/null && command -v npm >/dev/null || pkgs+=(nodejs npm)
      ;;
  esac
done
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
