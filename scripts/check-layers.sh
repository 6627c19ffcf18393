#!/usr/bin/env bash
# Reads every include in game/ against the layer order written in game/CMakeLists.txt
# (ZANSHIN_GAME_LAYERS): a folder includes its own headers and those of lower layers
# only. Also catches what the compile cannot: a header that is included only from higher
# layers, and a folder missing from the order.
#   scripts/check-layers.sh [GAME_DIR]     exit 1 and one line per wrong include
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/game}"

line="$(grep -E '^set\(ZANSHIN_GAME_LAYERS ' "$game/CMakeLists.txt" || true)"
[ -n "$line" ] || { echo "check-layers: no ZANSHIN_GAME_LAYERS in $game/CMakeLists.txt" >&2; exit 2; }

declare -A rank
i=0
while read -r layer; do
  for f in $layer; do rank[$f]=$i; done
  i=$((i + 1))
done < <(grep -oE '"[^"]*"' <<<"$line" | tr -d '"')

bad=0
for dir in "$game"/*/; do
  folder="$(basename "$dir")"
  if [ -z "${rank[$folder]+x}" ]; then
    echo "game/$folder: not in the layer order (game/CMakeLists.txt)"; bad=1; continue
  fi
  while IFS=: read -r file num inc; do
    # The folder named in the include (the whole line when it names none, which no rank has).
    other="$inc"
    [[ "$inc" =~ .*\"game/([^/]+)/ ]] && other="${BASH_REMATCH[1]}"
    [ "$other" = "$folder" ] && continue
    if [ -z "${rank[$other]+x}" ] || [ "${rank[$other]}" -ge "${rank[$folder]}" ]; then
      echo "${file#"$game/"}:$num: game/$folder includes game/$other (same or higher layer)"; bad=1
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/' -r "$dir" --include='*.h' --include='*.cpp' || true)
done
[ "$bad" = 0 ] && echo "game layers respected"
exit "$bad"
