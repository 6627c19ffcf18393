#!/usr/bin/env bash
# A scripted headless session by button names only: home -> "StartButton" -> a run
# played by the bot -> its death, "Die" -> the results (coins shown and paid) ->
# "HomeButton" -> home -> "MenuButton" -> the menu screen, a page turn to the sound
# settings -> Escape back home. Then the same run's results shown twice (through
# "EquipButton" and the equip screen's way back), which pays once.
#
#   scripts/session-home-run-results.sh [BIN] [OUT]      checks, exit 1 on a failure
#   scripts/session-home-run-results.sh input BIN OUT    only writes OUT/session.jsonl
#
# OUT keeps each stage's trace, state dump and save.db (default: a temporary folder).
# The bot's run is seeded, so the frame where the results open is found once and the
# later presses are placed after it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode=check
if [ "${1:-}" = input ]; then mode=input; shift; fi
bin="${1:-$root/build/game/zanshin}"
out="${2:-}"
if [ -z "$out" ]; then out="$(mktemp -d)"; trap 'rm -rf "$out"' EXIT; fi
mkdir -p "$out"
command -v sqlite3 >/dev/null || { echo "session: sqlite3 is needed" >&2; exit 2; }

seed=11
common=(--headless --autoplay --autoplay-skill sloppy --seed "$seed" --log-level error)
# A fresh data folder whose stored difficulty is Harakiri (row 4) with the tutorial off:
# the bot lives long on the easier rows, and the session wants its death.
fresh_data() {
  rm -rf "$1" && mkdir -p "$1"
  sqlite3 "$1/prefs.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
    INSERT INTO prefs VALUES('Difficulty','int',4),('Tutorial','int',0);"
}

# The frame of the first trace event of a kind and name.
first_frame() {  # trace kind name
  grep -m1 "\"kind\":\"$2\",\"name\":\"$3\"" "$1" | sed -E 's/^\{"frame":([0-9]+).*/\1/'
}

# Stage 0: home, the start button, the run, and "Die" pressed until the results open.
{
  echo '{"frame":90,"click":"StartButton"}'
  for ((f = 300; f < 60 * 240; f += 30)); do echo "{\"frame\":$f,\"click\":\"Die\"}"; done
} > "$out/find.jsonl"
fresh_data "$out/find-data"
"$bin" "${common[@]}" --data-dir "$out/find-data" --seconds 250 --input "$out/find.jsonl" \
  --trace "$out/find.trace" >/dev/null 2>&1
results="$(first_frame "$out/find.trace" scene ResultsScreen)"
[ -n "$results" ] || { echo "session: the run never reached the results screen" >&2; exit 1; }

# The presses after the results, each after the screen before it has opened.
home=$((results + 240)) menu=$((results + 400)) page=$((results + 560)) back=$((results + 700))
end=$((results + 860))
{
  awk -F'[:,]' -v r="$results" '$2 < r' "$out/find.jsonl"
  echo "{\"frame\":$home,\"click\":\"HomeButton\"}"
  echo "{\"frame\":$menu,\"click\":\"MenuButton\"}"
  echo "{\"frame\":$page,\"key\":\"right\",\"action\":\"down\"}"
  echo "{\"frame\":$((page + 1)),\"key\":\"right\",\"action\":\"up\"}"
  echo "{\"frame\":$back,\"key\":\"escape\",\"action\":\"down\"}"
  echo "{\"frame\":$((back + 1)),\"key\":\"escape\",\"action\":\"up\"}"
} > "$out/session.jsonl"
echo "$results" > "$out/results-frame"
if [ "$mode" = input ]; then exit 0; fi

fail=0
check() {  # what, test...
  local what="$1"; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fail=1; fi
}
state_scene() { grep -oE '"scene": *"[A-Za-z]*"' "$1" | tail -1 | cut -d'"' -f4; }

# Each stage is the session up to its frame, with its own state dump.
stage() {  # name last-frame
  fresh_data "$out/$1-data"
  "$bin" "${common[@]}" --data-dir "$out/$1-data" --frames "$2" --input "$out/session.jsonl" \
    --trace "$out/$1.trace" --state-out "$out/$1.state" >/dev/null 2>&1
}
stage home 60
stage results $((home - 1))
stage backhome $((menu - 1))
stage menu $((page + 120))
stage end "$end"

check "the first screen is the home screen" [ "$(state_scene "$out/home.state")" = HomeScreen ]
check "the results screen after the run" [ "$(state_scene "$out/results.state")" = ResultsScreen ]
check "home again after HomeButton" [ "$(state_scene "$out/backhome.state")" = HomeScreen ]
check "the menu screen after MenuButton" [ "$(state_scene "$out/menu.state")" = MenuScreen ]
check "the sound page in view after the page turn" grep -qE '"currentPage": *2' "$out/menu.state"
check "home after Escape" [ "$(state_scene "$out/end.state")" = HomeScreen ]
for s in HomeScreen GameScreen ResultsScreen MenuScreen; do
  check "the trace loads $s" grep -q "\"kind\":\"scene\",\"name\":\"$s\"" "$out/end.trace"
done
wipes="$(grep -c '"kind":"wipe"' "$out/end.trace" || true)"
check "the trace shows the wipes ($wipes events)" [ "$wipes" -ge 8 ]

coins_text="$(grep -oE '"coinsEarnedText": *"[^"]*"' "$out/results.state" | cut -d'"' -f4)"
db="$out/end-data/save.db"
wallet="$(sqlite3 "$db" "SELECT value FROM kv WHERE key='wallet'")"
earned="$(sqlite3 "$db" "SELECT value FROM kv WHERE key='coinsEarned'")"
runs="$(sqlite3 "$db" "SELECT value FROM kv WHERE key='totalRuns'")"
best="$(sqlite3 "$db" "SELECT value FROM kv WHERE key='highestScore'")"
score="$(grep -oE '"totalScore": *[0-9-]*' "$out/results.state" | cut -d: -f2 | tr -d ' ')"
echo "results: score $score, coins shown \"$coins_text\"; save.db: wallet $wallet, coinsEarned $earned," \
  "totalRuns $runs, highestScore $best"
check "coins shown are score / 10" [ "${coins_text//,/}" = "$(( score > 0 ? score / 10 : 0 ))" ]
check "the wallet holds the coins shown" [ "$wallet" = "${coins_text//,/}" ]
check "the statistics hold the run" [ "$earned" = "$wallet" ] && [ "$runs" = 1 ] && [ "$best" = "$score" ]

# The same run's results twice: to the equip screen and back pays nothing more.
twice="$out/twice.jsonl"
{
  grep -v -E "\"frame\":($home|$menu|$page|$((page + 1))|$back|$((back + 1))),\"" "$out/session.jsonl"
  echo "{\"frame\":$home,\"click\":\"EquipButton\"}"
  echo "{\"frame\":$menu,\"click\":\"BackButton\"}"
} > "$twice"
fresh_data "$out/twice-data"
"$bin" "${common[@]}" --data-dir "$out/twice-data" --frames "$end" --input "$twice" \
  --trace "$out/twice.trace" --state-out "$out/twice.state" >/dev/null 2>&1
shown="$(grep -c '"kind":"scene","name":"ResultsScreen"' "$out/twice.trace" || true)"
wallet2="$(sqlite3 "$out/twice-data/save.db" "SELECT value FROM kv WHERE key='wallet'")"
runs2="$(sqlite3 "$out/twice-data/save.db" "SELECT value FROM kv WHERE key='totalRuns'")"
echo "results shown $shown times; wallet $wallet2, totalRuns $runs2"
check "the results were shown twice" [ "$shown" = 2 ]
check "the equip screen was visited" grep -q '"kind":"scene","name":"EquipScreen"' "$out/twice.trace"
check "paid once" [ "$wallet2" = "$wallet" ] && [ "$runs2" = 1 ]
exit "$fail"
