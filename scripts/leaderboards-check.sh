#!/usr/bin/env bash
# Three runs played by the bot for two profiles on one computer (ann, bob, ann),
# each ending on the results screen, then the leaderboard page opened as each
# profile. Checks that leaderboards.db holds every report (five per run, dated) and
# that each page shows the rank and medal the stored bests give.
#
#   scripts/leaderboards-check.sh [BIN] [OUT]     exit 1 on a failure
#
# OUT keeps the traces, the page dumps, page-<profile>.png and leaderboards.db
# (default: a temporary folder). Takes about half a minute.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/game/zanshin}"
out="${2:-}"
if [ -z "$out" ]; then out="$(mktemp -d)"; trap 'rm -rf "$out"' EXIT; fi
mkdir -p "$out"
command -v sqlite3 >/dev/null || { echo "leaderboards: sqlite3 is needed" >&2; exit 2; }
command -v python3 >/dev/null || { echo "leaderboards: python3 is needed" >&2; exit 2; }

data="$out/data"
rm -rf "$data" && mkdir -p "$data"
# Harakiri (row 4) with the tutorial off: the bot's runs end in minutes.
sqlite3 "$data/prefs.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
  INSERT INTO prefs VALUES('Difficulty','int',4),('Tutorial','int',0);"

fail=0
n=0
for run in "ann 11" "bob 7" "ann 3"; do
  set -- $run
  n=$((n + 1))
  "$bin" --headless --scene GameScreen --data-dir "$data" --profile "$1" --seed "$2" --autoplay \
    --autoplay-skill sloppy --seconds 400 --trace "$out/run$n.trace" --log-level error >/dev/null 2>&1
  if ! grep -q '"kind":"scene","name":"ResultsScreen"' "$out/run$n.trace"; then
    echo "leaderboards: run $n ($1) never reached the results screen" >&2
    fail=1
  fi
done

echo "== every report in leaderboards.db"
sqlite3 -header -column "$data/leaderboards.db" "SELECT rowid, player, board, value, reported FROM reports ORDER BY rowid"
counts="$(sqlite3 "$data/leaderboards.db" "SELECT group_concat(player || '=' || c, ' ') FROM
  (SELECT player, count(*) AS c FROM reports WHERE reported LIKE '____-__-__T__:__:__Z' GROUP BY player ORDER BY player)")"
if [ "$counts" != "ann=10 bob=5" ]; then
  echo "leaderboards: expected 10 dated reports of ann and 5 of bob, found: $counts" >&2
  fail=1
fi

# Turn to the fourth page (the leaderboards) and keep the page's dump and picture.
printf '%s\n' '{"frame":60,"key":"right","action":"down"}' '{"frame":61,"key":"right","action":"up"}' \
  '{"frame":100,"key":"right","action":"down"}' '{"frame":101,"key":"right","action":"up"}' \
  '{"frame":140,"key":"right","action":"down"}' '{"frame":141,"key":"right","action":"up"}' > "$out/page.jsonl"
for profile in ann bob; do
  "$bin" --headless --scene MenuScreen --data-dir "$data" --profile "$profile" --frames 240 \
    --input "$out/page.jsonl" --state-out "$out/page-$profile.json" --screenshot "$out/page-$profile.png" \
    --screenshot-frame 230 --log-level error >/dev/null 2>&1
  # The rank each board's stored bests give the profile.
  expected="$(sqlite3 "$data/leaderboards.db" "WITH best AS (SELECT board, player, MAX(value) AS v FROM reports GROUP BY board, player)
    SELECT board || '=' || (1 + (SELECT count(*) FROM best AS o WHERE o.board = b.board AND o.v > b.v))
    FROM best AS b WHERE player = '$profile' ORDER BY board")"
  echo "== the page as $profile"
  python3 - "$out/page-$profile.json" "$profile" "$expected" <<'PY' || fail=1
import json, sys
page = json.load(open(sys.argv[1]))["GameCenterMenu"]
profile, expected = sys.argv[2], dict(line.split("=") for line in sys.argv[3].splitlines())
rows = [("Highest Score", "textBestScoreRank", "bestScoreImg"),
        ("Highest Score (No Resurrect)", "textBestScoreNoResurrectRank", "bestScoreNRImg"),
        ("Highest Streak", "textBestStreakRank", "bestStreakImg"),
        ("Perfect Kills", "textPerfectKillsRank", "bestPerfectKillsImg"),
        ("Best Time Survived", "textBestTimeSurvived", "bestTimeSurviviedImg")]
medals = {"1": "ui/medals/medal_gold", "2": "ui/medals/medal_silver", "3": "ui/medals/medal_silver"}
ok = page["playerText"] == "Signed in as " + profile and page["gameServicesUI"]
for board, label, img in rows:
    shown, medal = page[label], page[img]
    good = shown == expected[board] and medal == medals[shown]
    ok = ok and good
    print(f"  {board:30} rank {shown:>3}  {medal.split('/')[-1]:13} {'ok' if good else 'expected ' + expected[board]}")
sys.exit(0 if ok else 1)
PY
done
echo "pictures: $out/page-ann.png $out/page-bob.png"
[ "$fail" = 0 ] && echo "leaderboards check passed" || { echo "leaderboards check FAILED" >&2; exit 1; }
