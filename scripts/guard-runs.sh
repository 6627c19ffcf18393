#!/usr/bin/env bash
# The guarded runs: four seeded headless runs whose trace and state dump must stay
# byte-identical unless a change means to alter behaviour. Such a change re-records
# the hashes (scripts/guard-runs.sh record) and says why in its commit.
#   scripts/guard-runs.sh check [BIN]    compare with tests/guard/hashes.txt (exit 1 on a change)
#   scripts/guard-runs.sh record [BIN]   rewrite tests/guard/hashes.txt
#   scripts/guard-runs.sh show [BIN]     print the hashes of this build
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-check}"
bin="${2:-$root/build/game/zanshin}"
hashes="$root/tests/guard/hashes.txt"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

command -v sqlite3 >/dev/null || { echo "guard-runs: sqlite3 is needed" >&2; exit 2; }

run() {  # name, extra args...
  local name="$1"; shift
  mkdir -p "$work/$name"
  "$bin" --headless --scene GameScreen --data-dir "$work/$name/data" \
    --trace "$work/$name/trace.jsonl" --state-out "$work/$name/state.json" \
    --log-level error "$@" >/dev/null 2>&1
  printf '%s trace %s\n' "$name" "$(sha256sum < "$work/$name/trace.jsonl" | cut -c1-64)"
  printf '%s state %s\n' "$name" "$(sha256sum < "$work/$name/state.json" | cut -c1-64)"
}

printf '{"frame":1,"click":"StartGame"}\n' > "$work/start.jsonl"
printf '{"frame":1,"click":"StartGame"}\n{"frame":2000,"app":"pause"}\n{"frame":2300,"app":"resume"}\n' > "$work/pause.jsonl"

# Harakiri (row 4) with the tutorial off, stored before the run starts.
mkdir -p "$work/harakiri/data"
sqlite3 "$work/harakiri/data/prefs.db" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
   INSERT INTO prefs VALUES('Difficulty','int',4),('Tutorial','int',0);"

{
  run seed7 --seed 7 --seconds 120 --input "$work/start.jsonl"
  run harakiri --seed 1 --seconds 60 --input "$work/start.jsonl"
  run pause --seed 3 --frames 4000 --input "$work/pause.jsonl"
  # The bot at Normal: its kills, slow motions and ghosts, frame by frame.
  mkdir -p "$work/autoplay/data"
  sqlite3 "$work/autoplay/data/prefs.db" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
     INSERT INTO prefs VALUES('Difficulty','int',1),('Tutorial','int',0);"
  run autoplay --seed 7 --seconds 60 --autoplay --autoplay-skill sloppy
} > "$work/now.txt"

case "$mode" in
  record) cp "$work/now.txt" "$hashes"; cat "$hashes" ;;
  show) cat "$work/now.txt" ;;
  check)
    if diff -u "$hashes" "$work/now.txt"; then echo "guarded runs unchanged"; else
      echo "guarded runs changed: if on purpose, run scripts/guard-runs.sh record and say why in the commit" >&2
      exit 1
    fi ;;
  *) echo "usage: $0 check|record|show [BIN]" >&2; exit 2 ;;
esac
