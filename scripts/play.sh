#!/usr/bin/env bash
# Installs what the build needs, builds the game with its sounds and starts it in a window.
# Arguments go to the game (./scripts/play.sh --help). JOBS sets the build's parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
# The game target brings the sound bank with it; the art and tuning are read from assets/.
cmake --build --preset default -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}" --target zanshin sounds
exec ./build/game/zanshin "$@"
