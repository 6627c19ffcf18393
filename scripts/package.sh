#!/usr/bin/env bash
# Builds the Debian package: a stripped Release build with the executable in
# /usr/games, then lintian on it (an error fails the script).
#   scripts/package.sh [BUILD_DIR]     (default build-package/; the .deb lands there)
# Needs dpkg-dev (dpkg-shlibdeps), file and lintian (scripts/install-deps.sh --package).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-package}"
jobs="${JOBS:-6}"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANSHIN_INSTALL_GAMEDIR=games \
  -DZANSHIN_TESTS=OFF -DZANSHIN_BENCH=OFF -DZANSHIN_DEV_TOOLS=OFF >/dev/null
cmake --build "$out" -j "$jobs" --target zanshin packaging_docs
(cd "$out" && cpack -G DEB >/dev/null)
deb="$(ls -t "$out"/zanshin_*.deb | head -1)"
echo "$deb"
lintian --no-tag-display-limit "$deb" | tee "$out/lintian.txt"
! grep -q '^E:' "$out/lintian.txt"
