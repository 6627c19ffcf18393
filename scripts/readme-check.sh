#!/usr/bin/env bash
# Runs the README's headless examples (and a headless run without --data-dir) with a
# fresh HOME, and checks that none of them wrote the player's own data folder
# (~/.local/share/zanshin) and that each ran cleanly.
#   scripts/readme-check.sh [BIN]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/game/zanshin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/run/build/game"
ln -s "$bin" "$work/run/build/game/zanshin"
# The examples as written, the one-line commands of the README's indented blocks (a
# command continued with a backslash is read with its following lines).
awk '/^    (mkdir|printf|build\/game\/zanshin --headless)/ { cmd = $0; while (cmd ~ /\\$/ && (getline line) > 0) { sub(/\\$/, "", cmd); cmd = cmd line } print cmd }' \
  "$root/README.md" | sed 's/^    //' > "$work/examples.sh"
echo 'build/game/zanshin --headless --scene GameScreen --seconds 3 --autoplay' >> "$work/examples.sh"
n="$(grep -c 'zanshin --headless' "$work/examples.sh")"
[ "$n" -ge 5 ] || { echo "readme-check: found only $n headless examples" >&2; exit 1; }
(cd "$work/run" && env -u XDG_DATA_HOME HOME="$work/home" ZANSHIN_ASSETS="$root/assets" bash -e "$work/examples.sh" \
  > "$work/out.txt" 2>&1) || { cat "$work/out.txt"; echo "an example failed"; exit 1; }
if [ -e "$work/home/.local/share/zanshin" ]; then
  echo "the examples wrote the player's data folder:"; ls -la "$work/home/.local/share/zanshin"; exit 1
fi
lines="$(wc -l < "$work/out.txt")"
echo "$n headless examples ran; the player's data folder untouched; $lines lines on the console"
