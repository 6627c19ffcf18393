#!/usr/bin/env bash
# Kills over held and released locks: one data folder lives through every round, each
# round a seeded session (home, a run by the bot, its results paid, the double-coins
# video, home) killed (SIGKILL) at a random moment while another process holds
# save.db for random spells (a write lock, or the whole file in exclusive mode). After
# every round the stored record must be whole: the coins held are the coins earned (the
# session buys nothing), and no statistic is ever below what an earlier round left.
#
#   scripts/kill-locks.sh [--rounds N] [BIN]     default 300 rounds; exit 1 on a fault
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds=300
if [ "${1:-}" = --rounds ]; then rounds="$2"; shift 2; fi
bin="${1:-$root/build/game/zanshin}"
for tool in sqlite3 python3 bc; do
  command -v "$tool" >/dev/null || { echo "kill-locks: $tool is needed" >&2; exit 2; }
done
[ -x "$bin" ] || { echo "kill-locks: no game at $bin" >&2; exit 2; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work="$(mktemp -d)"
holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT

# The session of scripts/kill-results.sh: the bot's run, its results, the video, home.
"$root/scripts/kill-results.sh" input "$bin" "$work"
last="$(cat "$work/last")"
data="$work/data"
mkdir -p "$data"
sqlite3 "$data/prefs.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
  INSERT INTO prefs VALUES('Difficulty','int',4),('Tutorial','int',0);"
args=(--headless --autoplay --autoplay-skill sloppy --seed 11 --log-level error --input "$work/kill.jsonl"
      --data-dir "$data" --frames "$last")

# One session's length in wall time, unkilled and unheld, on a scratch copy.
cp -r "$data" "$work/timing"
t0="$(date +%s.%N)"
"$bin" "${args[@]/$data/$work/timing}" >/dev/null 2>&1 || true
whole="$(echo "$(date +%s.%N) - $t0" | bc -l)"

# Holds save.db for random spells until killed: a write lock, or the whole file.
cat > "$work/hold.py" <<'PY'
import random, sqlite3, sys, time
path = sys.argv[1]
random.seed(int(sys.argv[2]))
while True:
    time.sleep(random.uniform(0.0, 0.15))
    try:
        db = sqlite3.connect(path, timeout=0.05, isolation_level=None)
        if random.random() < 0.3:
            db.execute("PRAGMA locking_mode = EXCLUSIVE")
        db.execute("BEGIN EXCLUSIVE")
        db.execute("SELECT count(*) FROM sqlite_schema").fetchall()
        time.sleep(random.uniform(0.05, 0.6))
        db.execute("ROLLBACK")
        db.close()
    except sqlite3.Error:
        pass
PY

keys="wallet coinsEarned totalRuns deaths perfectKills greatKills okayKills awfulKills disgracefulKills highestScore"
read_state() {
  local q="SELECT "
  for k in $keys; do q+="IFNULL((SELECT value FROM kv WHERE key='$k'), 0),"; done
  sqlite3 -separator ' ' "$data/save.db" "${q%,}" 2>/dev/null || echo "unreadable"
}

previous=""
bad=0 held=0 killed=0
for ((i = 1; i <= rounds; i++)); do
  python3 "$work/hold.py" "$data/save.db" "$i" &
  holder=$!
  delay="$(echo "$whole * 1.3 * $RANDOM / 32767" | bc -l)"
  "$bin" "${args[@]}" >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  wait "$pid" 2>/dev/null || true
  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
  holder=""
  # A game killed before its first save leaves no record (at most an empty file).
  [ -f "$data/save.db" ] || continue
  [ "$(sqlite3 "$data/save.db" "SELECT count(*) FROM sqlite_schema WHERE name = 'kv'" 2>/dev/null)" = 1 ] || continue
  got="$(read_state)"
  read -r -a now <<<"$got"
  if [ "${#now[@]}" -ne 10 ]; then
    echo "round $i: the record could not be read: $got"; bad=$((bad + 1)); continue
  fi
  if [ "${now[0]}" != "${now[1]}" ]; then
    echo "round $i: wallet ${now[0]} but coinsEarned ${now[1]}"; bad=$((bad + 1))
  fi
  if [ -n "$previous" ]; then
    read -r -a was <<<"$previous"
    for ((k = 1; k < 10; k++)); do
      if [ "${now[$k]}" -lt "${was[$k]}" ]; then
        echo "round $i: $(echo $keys | cut -d' ' -f$((k + 1))) went back from ${was[$k]} to ${now[$k]}"; bad=$((bad + 1))
      fi
    done
  fi
  previous="$got"
  held=$((held + 1))
done
read -r -a end <<<"$previous"
echo "kill-locks: $rounds rounds ($killed killed mid-session) over held locks: the record ends at" \
  "wallet ${end[0]:-0}, coinsEarned ${end[1]:-0}, totalRuns ${end[2]:-0}; $bad faults"
[ "$bad" = 0 ]
