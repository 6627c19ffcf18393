#!/usr/bin/env bash
# The edit loop in seconds: touch one source, rebuild everything the build dir builds, time
# it. Each file is timed alone, from a build that is up to date. The machine's load shows
# in the figures: compare two build dirs back to back, not against an old figure.
#   scripts/edit-loop-time.sh BUILD_DIR [JOBS] [FILE...]
#   (files relative to the source root; default GameScreen.cpp, RingShrink.cpp, GameRun.h)
set -euo pipefail
build="${1:?usage: edit-loop-time.sh BUILD_DIR [JOBS] [FILE...]}"
jobs="${2:-6}"
shift $(( $# >= 2 ? 2 : 1 ))
files=("$@")
[ ${#files[@]} -gt 0 ] || files=(game/scenes/GameScreen.cpp game/strike/RingShrink.cpp game/shared/GameRun.h)
src="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")"
cmake --build "$build" -j "$jobs" >/dev/null
for f in "${files[@]}"; do
  touch "$src/$f"
  start=$(date +%s.%N)
  steps=$(cmake --build "$build" -j "$jobs" | grep -c '^\[' || true)
  end=$(date +%s.%N)
  printf '%-40s %6.1f s  %3d steps\n' "$f" "$(echo "$end - $start" | bc)" "$steps"
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
