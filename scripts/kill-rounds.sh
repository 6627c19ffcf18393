#!/usr/bin/env bash
# Kill rounds: runs a game whose statistics change every frame and save at every
# pause and resume, kills it with SIGKILL at a random moment, and checks that the
# record left in save.db is one the game saved whole: the reference run lists
# every state the record passes through, and the record found must be one of them
# (or no record at all, when the kill came before the first save).
#   scripts/kill-rounds.sh [ROUNDS] [SOAK_BIN]    (default 1000 rounds, build/tests/kill/stats_soak)
# Prints the count of rounds by outcome; exits 1 on any torn or unknown record.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-1000}"
bin="${2:-$root/build/tests/kill/stats_soak}"
frames=600
command -v sqlite3 >/dev/null || { echo "kill-rounds: sqlite3 is needed" >&2; exit 2; }
[ -x "$bin" ] || { echo "kill-rounds: no soak binary at $bin (build the default preset)" >&2; exit 2; }
export ZANSHIN_ASSETS="${ZANSHIN_ASSETS:-$root/assets}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A pause on every even frame and a resume on every odd one: a save every frame.
{
  echo '{"frame":1,"click":"StartGame"}'
  for ((f = 2; f <= frames; f += 2)); do
    echo "{\"frame\":$f,\"app\":\"pause\"}"
    echo "{\"frame\":$((f + 1)),\"app\":\"resume\"}"
  done
} > "$work/notices.jsonl"

soak() {  # data folder; always run in a subshell, which the game then replaces (so $! is the game)
  exec "$bin" --headless --scene GameScreen --frames "$frames" --seed 5 --input "$work/notices.jsonl" \
    --data-dir "$1" --log-level error >/dev/null 2>&1
}

record() {  # save.db -> its statistics rows as "key=value,..." sorted by key; empty when there are none
  [ -f "$1" ] || return 0
  # A kill while the first save was making the file can leave it without the table.
  [ -n "$(sqlite3 "$1" "SELECT name FROM sqlite_master WHERE name = 'kv'" 2>/dev/null)" ] || return 0
  # The statistics' keys only (the file also holds the player's record, saved beside them).
  sqlite3 "$1" "SELECT group_concat(key || '=' || value, ',') FROM (SELECT key, value FROM kv WHERE key IN ($keys) ORDER BY key)" 2>/dev/null || echo "UNREADABLE"
}

# The reference run, timed so the kills spread over a whole run.
start=$(date +%s%N)
(ZANSHIN_SOAK_RECORDS="$work/states.txt" soak "$work/reference")
span_us=$(( ($(date +%s%N) - start) / 1000 ))
# The keys of the statistics record, as the reference run listed them (literals of ours).
keys=$(head -n 1 "$work/states.txt" | tr ',' '\n' | cut -d= -f1 | sed "s/.*/'&'/" | paste -sd, -)
final="$(record "$work/reference/save.db")"
grep -qxF "$final" "$work/states.txt" || { echo "kill-rounds: the reference run's own record is not among its states" >&2; exit 1; }

none=0; whole=0; torn=0
for ((r = 1; r <= rounds; r++)); do
  dir="$work/round$r"
  soak "$dir" &
  pid=$!
  # A random moment within the run (a little past it too, to catch the quit save).
  delay_us=$(( (RANDOM * 32768 + RANDOM) % (span_us + span_us / 10 + 1) ))
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  got="$(record "$dir/save.db")"
  if [ -z "$got" ]; then
    none=$((none + 1))
  elif grep -qxF "$got" "$work/states.txt"; then
    whole=$((whole + 1))
  else
    torn=$((torn + 1))
    echo "round $r: a record that the game never had: $got" >&2
  fi
  rm -rf "$dir"
done
echo "kill-rounds: $rounds rounds over ${span_us} us runs: $whole whole records, $none before the first save, $torn torn"
[ "$torn" -eq 0 ]
