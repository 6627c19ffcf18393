#!/usr/bin/env bash
# Plants one include in a copy of game/ and expects the layer check to refuse it:
#   plant-include.sh FILE HEADER     e.g. world/Spawner.cpp game/run/GameManager.h
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/game" "$work/game"
printf '#include "%s"\n' "$2" >> "$work/game/$1"
if "$root/scripts/check-layers.sh" "$work/game"; then
  echo "the layer check let $1 include $2" >&2
  exit 1
fi
