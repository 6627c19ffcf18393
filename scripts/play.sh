#!/usr/bin/env bash
# Installs what the build needs, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc 2>/dev/null || echo 2)" --target zanshin
exec ./build/game/zanshin "$@"
