#!/usr/bin/env bash
# The balance table: the bot plays whole runs (a free resurrection, then it gives up) on
# every level at every skill over a number of seeds, headless, and the table gives per
# level and skill: the median run length, the kills by grade (per run), the deaths by
# cause (totals), the median coins per minute of play, and the median time until the
# first enemy is in reach (its ring has shrunk to where a strike lands).
#   scripts/balance.sh [SEEDS] [SECONDS] [BIN]    default 10 seeds, runs of at most 1800 s
#   BALANCE_LEVELS="0 4" BALANCE_SKILLS="perfect" scripts/balance.sh 2 120   a smaller table
#   BALANCE_ARGS="--assets try-assets" scripts/balance.sh         the game with tuning under trial
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-10}"
seconds="${2:-1800}"
bin="${3:-$root/build/game/zanshin}"
levels="${BALANCE_LEVELS:-0 1 2 3 4}"
skills="${BALANCE_SKILLS:-perfect good sloppy}"
jobs="${BALANCE_JOBS:-6}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
command -v sqlite3 >/dev/null || { echo "balance: sqlite3 is needed" >&2; exit 2; }
command -v python3 >/dev/null || { echo "balance: python3 is needed" >&2; exit 2; }
[ -x "$bin" ] || { echo "balance: no game at $bin" >&2; exit 2; }

one() {  # level skill seed
  local dir="$work/$1-$2-$3"
  mkdir -p "$dir/data"
  sqlite3 "$dir/data/prefs.db" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
     INSERT INTO prefs VALUES('Difficulty','int',$1),('Tutorial','int',0);"
  "$bin" --headless --scene GameScreen --data-dir "$dir/data" --trace "$dir/trace.jsonl" \
    --state-out "$dir/state.json" --log-level error --seed "$3" --seconds "$seconds" \
    --autoplay --autoplay-skill "$2" ${BALANCE_ARGS:-} >/dev/null 2>&1 || echo "balance: run $1 $2 $3 failed" >&2
}
export -f one
export work bin seconds BALANCE_ARGS

for level in $levels; do
  for skill in $skills; do
    for seed in $(seq 1 "$seeds"); do echo "$level $skill $seed"; done
  done
done | xargs -P "$jobs" -n 3 bash -c 'one "$@"' _

python3 - "$work" "$levels" "$skills" <<'PY'
import json, os, re, statistics, sys
work, levels, skills = sys.argv[1], sys.argv[2].split(), sys.argv[3].split()
names = {0: "Assist", 1: "Normal", 2: "Hard", 3: "Very Hard", 4: "Harakiri"}
kinds = ["Walk", "Run", "Spin", "DoubleAttack", "JumpAttack", "Dash"]
short = {"Walk": "walk", "Run": "run", "Spin": "spin", "DoubleAttack": "double", "JumpAttack": "jump", "Dash": "dash"}
missing = []
print("level     skill   runs | run s (median) | kills/run: perfect great okay awful | deaths: countdown "
      + " ".join(short[k] for k in kinds) + " | coins/min (median) | first in reach s (median, max)")
for level in levels:
    for skill in skills:
        rows = []
        for d in sorted(os.listdir(work)):
            if not d.startswith(f"{level}-{skill}-"):
                continue
            path = os.path.join(work, d)
            try:
                state = json.load(open(os.path.join(path, "state.json")))
            except (OSError, ValueError):
                continue
            run = state.get("RunData", {})
            if "GameManager" in state:  # still playing at the time limit: the run so far
                g = state["GameManager"]
                run = {"timeSurvived": g.get("timeSurvived", 0), "perfectKills": g.get("currPerfectKillCount", 0),
                       "greatKills": g.get("currGreatKillCount", 0), "okayKills": g.get("currOkayKillCount", 0),
                       "awfulKills": g.get("currAwfulKillCount", 0), "coinsEarned": g.get("score", 0) // 10}
            killed = {k: 0 for k in kinds}
            deaths, reach, start, end = 0, None, None, None
            for line in open(os.path.join(path, "trace.jsonl")):
                e = json.loads(line)
                if e.get("kind") == "scene":
                    if e.get("name") == "GameScreen" and start is None:
                        start = e["t"]
                    if e.get("name") == "ResultsScreen":
                        end = e["t"]
                if e.get("kind") != "log":
                    continue
                text = e.get("text", "")
                m = re.match(r"Killed by Assassin_(\w+?)\(", text)
                if m and m.group(1) in killed:
                    killed[m.group(1)] += 1
                elif text == "OnPlayerKilled is called":
                    deaths += 1
                elif reach is None and text.startswith("Strike window opens on") and "Citizen" not in text:
                    reach = e["t"]
            # Two killing contacts on one death are one death, and the death callback may
            # run twice: the deaths are the resurrections plus the last.
            res = state.get("StatsData", {}).get("resurrections", 0)
            deaths = res + 1 if end is not None else res
            countdown = max(0, deaths - sum(killed.values()))
            minutes = max(run.get("timeSurvived", 0), 1) / 60.0
            rows.append(dict(t=run.get("timeSurvived", 0), p=run.get("perfectKills", 0), g=run.get("greatKills", 0),
                             o=run.get("okayKills", 0), a=run.get("awfulKills", 0), cd=countdown, killed=killed,
                             cpm=run.get("coinsEarned", 0) / minutes, reach=reach, ended=end is not None))
        if not rows:
            missing.append(f"{level} {skill}")
            continue
        n = len(rows)
        med = lambda xs: statistics.median(xs) if xs else float("nan")
        mean = lambda key: sum(r[key] for r in rows) / n
        reaches = [r["reach"] for r in rows if r["reach"] is not None]
        alive = sum(1 for r in rows if not r["ended"])
        print(f"{names.get(int(level), level):9} {skill:7} {n:4} | {med([r['t'] for r in rows]):8.0f}"
              f"{' (' + str(alive) + ' alive)' if alive else '':>6} | {mean('p'):5.1f} {mean('g'):5.1f} {mean('o'):4.1f}"
              f" {mean('a'):5.1f} | {sum(r['cd'] for r in rows):9d} "
              + " ".join(f"{sum(r['killed'][k] for r in rows):{len(short[k])}d}" for k in kinds)
              + f" | {med([r['cpm'] for r in rows]):8.0f} | {med(reaches):5.1f} {max(reaches) if reaches else float('nan'):5.1f}")
if missing:
    sys.exit("balance: no finished run for " + ", ".join(missing))
PY
