#!/usr/bin/env bash
# A long run of the shatter geometry's property test: many more random screens than
# ctest's short form. Usage: scripts/shatter-soak.sh [CASES] [BUILD_DIR]
set -euo pipefail
cases="${1:-200000}"
build="${2:-build}"
exec env ZANSHIN_SHATTER_CASES="$cases" "$build/tests/game/effects/test_game_effects" \
  --gtest_filter='ShatterGeneratorProperty.*'
