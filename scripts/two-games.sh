#!/usr/bin/env bash
# Two games on one data folder keep both players' progress: each pair of games plays
# the same seeded session (home, a run by the bot, its results paid, home) at the same
# time on a fresh folder, and save.db must then hold both runs and both grants: twice
# a lone game's totalRuns, coinsEarned and wallet. On a game that writes its whole
# record at each save, the last writer wins and one run is lost.
#
#   scripts/two-games.sh [--pairs N] [BIN]     default 20 pairs; exit 1 when one loses progress
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
pairs=20
if [ "${1:-}" = --pairs ]; then pairs="$2"; shift 2; fi
bin="${1:-$root/build/game/zanshin}"
command -v sqlite3 >/dev/null || { echo "two-games: sqlite3 is needed" >&2; exit 2; }
[ -x "$bin" ] || { echo "two-games: no game at $bin" >&2; exit 2; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$root/scripts/session-home-run-results.sh" input "$bin" "$work/s"
results="$(cat "$work/s/results-frame")"
{
  awk -F'[:,]' -v r="$results" '$2 < r' "$work/s/session.jsonl"
  echo "{\"frame\":$((results + 300)),\"click\":\"HomeButton\"}"
} > "$work/session.jsonl"
last=$((results + 600))
args=(--headless --autoplay --autoplay-skill sloppy --seed 11 --log-level error --input "$work/session.jsonl"
      --frames "$last")
fresh() {
  rm -rf "$1" && mkdir -p "$1"
  sqlite3 "$1/prefs.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
    INSERT INTO prefs VALUES('Difficulty','int',4),('Tutorial','int',0);"
}
read_state() {  # save.db -> "totalRuns coinsEarned wallet"
  sqlite3 -separator ' ' "$1" "SELECT (SELECT value FROM kv WHERE key='totalRuns'),
    (SELECT value FROM kv WHERE key='coinsEarned'), (SELECT value FROM kv WHERE key='wallet')"
}

fresh "$work/lone"
"$bin" "${args[@]}" --data-dir "$work/lone" >/dev/null 2>&1
read -r runs coins wallet <<<"$(read_state "$work/lone/save.db")"
[ "${runs:-0}" -gt 0 ] && [ "${coins:-0}" -gt 0 ] || { echo "two-games: a lone session pays nothing" >&2; exit 1; }
want="$((2 * runs)) $((2 * coins)) $((2 * wallet))"
echo "a lone game: totalRuns $runs, coinsEarned $coins, wallet $wallet; a pair must store $want"

bad=0
for ((i = 1; i <= pairs; i++)); do
  d="$work/pair"
  fresh "$d"
  "$bin" "${args[@]}" --data-dir "$d" >/dev/null 2>&1 &
  a=$!
  # The second starts a little later each time, so their saves meet at every point.
  sleep "$(awk -v i="$i" -v n="$pairs" 'BEGIN { printf "%.3f", 0.4 * i / n }')"
  "$bin" "${args[@]}" --data-dir "$d" >/dev/null 2>&1 &
  b=$!
  wait "$a" || true
  wait "$b" || true
  got="$(read_state "$d/save.db")"
  if [ "$got" != "$want" ]; then
    echo "pair $i: stored $got (totalRuns coinsEarned wallet), wanted $want"
    bad=$((bad + 1))
  fi
done
echo "$pairs pairs: $((pairs - bad)) kept both games' runs and coins, $bad lost some"
[ "$bad" = 0 ]
