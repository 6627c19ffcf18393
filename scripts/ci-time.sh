#!/usr/bin/env bash
# Times the phases of scripts/test.sh as CI runs them: a clean clone of the committed
# HEAD, no compiler cache, each preset configured, built and tested. Prints the wall
# and CPU seconds (user + system, children included) of every phase.
#   scripts/ci-time.sh [JOBS] [WORKDIR]     (JOBS defaults to nproc; the clone goes to a
#                                            temporary folder unless WORKDIR is given, and
#                                            is removed afterwards unless KEEP=1)
# ZANSHIN_PRESETS picks the presets as in scripts/test.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${1:-$(nproc 2>/dev/null || echo 2)}"
work="${2:-$(mktemp -d)}"
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/src"
cd "$work/src"
# CI has no cache: every compile is a real one.
export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

total_wall=0
total_cpu=0
phase() {  # name, command...
  local name="$1"; shift
  local t0 c0 t1 c1
  t0=$(date +%s.%N)
  c0=$(awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat)
  if ! "$@" > "$work/$name.log" 2>&1; then
    echo "$name failed; its output is in $work/$name.log" >&2
    trap - EXIT
    exit 1
  fi
  t1=$(date +%s.%N)
  c1=$(awk '{print $14 + $15 + $16 + $17}' /proc/$$/stat)
  local hz
  hz=$(getconf CLK_TCK)
  local wall cpu
  wall=$(echo "$t1 - $t0" | bc)
  cpu=$(echo "($c1 - $c0) / $hz" | bc -l)
  total_wall=$(echo "$total_wall + $wall" | bc)
  total_cpu=$(echo "$total_cpu + $cpu" | bc)
  printf '%-18s %8.1f s wall %8.1f s CPU\n' "$name" "$wall" "$cpu"
}

phase install ./scripts/install-deps.sh
for preset in ${ZANSHIN_PRESETS:-default asan}; do
  phase "configure-$preset" cmake --preset "$preset"
  phase "build-$preset" cmake --build --preset "$preset" -j "$jobs"
  phase "test-$preset" ctest --preset "$preset" -j "$jobs"
done
printf '%-18s %8.1f s wall %8.1f s CPU (on 2 cores, about %.0f min)\n' total "$total_wall" "$total_cpu" \
  "$(echo "$total_cpu / 2 / 60" | bc -l)"
