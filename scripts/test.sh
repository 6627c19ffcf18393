#!/usr/bin/env bash
# Installs what the build needs, then builds and runs the whole test suite in the
# normal preset and in the sanitizer preset.
set -euo pipefail
cd "$(dirname "$0")/.."
# emscripten too: the suite checks that the sources still compile for the browser.
./scripts/install-deps.sh --emscripten
jobs=$(nproc 2>/dev/null || echo 2)
for preset in ${ZANSHIN_PRESETS:-default asan}; do
  echo "== preset: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
