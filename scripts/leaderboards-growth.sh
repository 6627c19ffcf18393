#!/usr/bin/env bash
# The leaderboards after many runs: writes the reports of RUNS runs (five boards each,
# two profiles, spread over the last 60 days) into leaderboards.db as a game that kept
# every report would have, starts the game on it twice (the first opening cuts the
# file down to what the boards need), and prints the file's size and the frame-2 wall
# time of each start (the sign-in that waits for the opening).
#
#   scripts/leaderboards-growth.sh [RUNS] [BIN]     default 10000 runs
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-10000}"
bin="${2:-$root/build/game/zanshin}"
command -v sqlite3 >/dev/null || { echo "leaderboards-growth: sqlite3 is needed" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"
sqlite3 "$data/leaderboards.db" "
  CREATE TABLE reports(board TEXT NOT NULL, player TEXT NOT NULL, value INTEGER NOT NULL, reported TEXT NOT NULL) STRICT;
  CREATE INDEX reports_by_board ON reports(board, player, value, reported);
  WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < $runs),
    boards(b) AS (VALUES ('Highest Score'), ('Highest Score (No Resurrect)'), ('Highest Streak'), ('Perfect Kills'),
                         ('Best Time Survived'))
  INSERT INTO reports SELECT b, CASE i % 2 WHEN 0 THEN 'default' ELSE 'bob' END, abs(random() % 5000),
    strftime('%Y-%m-%dT%H:%M:%SZ', 'now', '-' || (60.0 * ($runs - i) / $runs) || ' days') FROM n, boards;"
echo "kept every report: $(sqlite3 "$data/leaderboards.db" 'SELECT COUNT(*) FROM reports') rows," \
  "$(stat -c %s "$data/leaderboards.db") bytes"
for start in 1 2; do
  "$bin" --headless --scene HomeScreen --frames 10 --data-dir "$data" --log-level error \
    --frame-stats "$work/fs$start.json" >/dev/null 2>&1
  frame2="$(sqlite3 :memory: "SELECT json_extract(readfile('$work/fs$start.json'), '\$.frames[1].wallUs') / 1000.0")"
  echo "start $start: $(sqlite3 "$data/leaderboards.db" 'SELECT COUNT(*) FROM reports') rows," \
    "$(stat -c %s "$data/leaderboards.db") bytes (+ $(stat -c %s "$data/leaderboards.db-wal" 2>/dev/null || echo 0) in its log);" \
    "frame 2 took ${frame2} ms"
done
