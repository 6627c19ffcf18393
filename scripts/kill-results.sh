#!/usr/bin/env bash
# The coins of a run must be stored whole: a game killed (SIGKILL) at any moment of
# the results screen leaves save.db with the wallet and the statistics either both as
# before the grant, both as after it, or both as after the doubling, never a mix.
#
#   scripts/kill-results.sh [--rounds N] [BIN]     default 200 rounds; exit 1 on a mix
#   scripts/kill-results.sh input BIN OUT          only writes the session: OUT/kill.jsonl
#                                                  and its last frame, OUT/last
#
# Each round copies one save (a first run already paid), starts the same seeded
# session (home, a run by the bot, "Die", the results, the double-coins video, home)
# and kills it after a random delay: a third of the rounds anywhere in the session, a
# third close to the moment the results open (the grant is written), a third close to
# the moment the video pays (the doubling is written).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds=200
mode=rounds
if [ "${1:-}" = input ]; then mode=input; shift; fi
if [ "${1:-}" = --rounds ]; then rounds="$2"; shift 2; fi
bin="${1:-$root/build/game/zanshin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
command -v sqlite3 >/dev/null || { echo "kill-results: sqlite3 is needed" >&2; exit 2; }

"$root/scripts/session-home-run-results.sh" input "$bin" "$work/s"
results="$(cat "$work/s/results-frame")"
# The session up to the results, the video a while later (headless frames are quick:
# far enough apart in wall time that kills land between the two writes), watched to
# its end (15 s) and closed, then home. "video" is the frame the doubling pays.
press=$((results + 600))
video=$((press + 16 * 60))
{
  awk -F'[:,]' -v r="$results" '$2 < r' "$work/s/session.jsonl"
  echo "{\"frame\":$press,\"click\":\"DoubleCoinsButton\"}"
  echo "{\"frame\":$video,\"click\":\"CloseButton\"}"
  echo "{\"frame\":$((video + 300)),\"click\":\"HomeButton\"}"
} > "$work/kill.jsonl"
last=$((video + 600))
if [ "$mode" = input ]; then
  mkdir -p "$2" && cp "$work/kill.jsonl" "$2/kill.jsonl" && echo "$last" > "$2/last"
  exit 0
fi
args=(--headless --autoplay --autoplay-skill sloppy --seed 11 --log-level error --input "$work/kill.jsonl")
# A data folder with the session's stored difficulty (Harakiri, tutorial off), unless
# it holds a save already.
prefs() {
  mkdir -p "$1"
  [ -f "$1/prefs.db" ] || sqlite3 "$1/prefs.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL,
    value ANY) STRICT, WITHOUT ROWID; INSERT INTO prefs VALUES('Difficulty','int',4),('Tutorial','int',0);"
}
game() {  # data-dir, extra args...
  local data="$1"; shift
  prefs "$data"
  "$bin" "${args[@]}" --data-dir "$data" "$@" >/dev/null 2>&1
}
read_state() {  # save.db -> "wallet coinsEarned totalRuns grantedRun grantedDoubled"
  sqlite3 -separator ' ' "$1" "SELECT
    (SELECT value FROM kv WHERE key='wallet'), (SELECT value FROM kv WHERE key='coinsEarned'),
    (SELECT value FROM kv WHERE key='totalRuns'), IFNULL((SELECT value FROM kv WHERE key='grantedRun'), 0),
    IFNULL((SELECT value FROM kv WHERE key='grantedDoubled'), 0)"
}

# The save before: one run paid. Then the three whole states a killed round may leave.
game "$work/before" --frames "$last"
cp -r "$work/before" "$work/ref"
game "$work/ref" --frames $((results + 30))
granted="$(read_state "$work/ref/save.db")"
before="$(read_state "$work/before/save.db")"
doubled="$(cp -r "$work/before" "$work/ref2" && game "$work/ref2" --frames "$last" && read_state "$work/ref2/save.db")"
read -r w0 c0 n0 _ _ <<<"$before"
read -r w1 c1 n1 _ _ <<<"$granted"
read -r w2 c2 n2 _ _ <<<"$doubled"
coins=$((w1 - w0))
echo "before:  wallet $w0, coinsEarned $c0, totalRuns $n0"
echo "granted: wallet $w1, coinsEarned $c1, totalRuns $n1 (+$coins)"
echo "doubled: wallet $w2, coinsEarned $c2, totalRuns $n2"
[ "$coins" -gt 0 ] && [ $((c1 - c0)) = "$coins" ] && [ $((w2 - w1)) = "$coins" ] && [ "$n1" = $((n0 + 1)) ] ||
  { echo "kill-results: the unkilled session does not pay as expected" >&2; exit 1; }

# How long the session takes up to the results, and in all (wall time, seconds).
clock() { date +%s.%N; }
t0="$(clock)"; game "$work/t1" --frames "$results"; t1="$(clock)"
game "$work/t2" --frames "$video"; t2="$(clock)"
game "$work/t3" --frames "$last"; t3="$(clock)"
to_results="$(echo "$t1 - $t0" | bc -l)"
to_video="$(echo "$t2 - $t1" | bc -l)"
whole="$(echo "$t3 - $t2" | bc -l)"

declare -A seen=([before]=0 [granted]=0 [doubled]=0)
bad=0
for ((i = 1; i <= rounds; i++)); do
  d="$work/round"
  rm -rf "$d" && cp -r "$work/before" "$d"
  near="$(echo "($RANDOM - 16384) / 16384 * 0.04" | bc -l)"
  case $((i % 3)) in
    0) delay="$(echo "$whole * $RANDOM / 32767" | bc -l)" ;;
    1) delay="$(echo "$to_results + $near" | bc -l)" ;;
    2) delay="$(echo "$to_video + $near" | bc -l)" ;;
  esac
  # The game itself in the background (not a subshell around it), so the kill reaches it.
  "$bin" "${args[@]}" --data-dir "$d" --frames "$last" >/dev/null 2>&1 &
  pid=$!
  sleep "$(echo "if ($delay < 0) 0 else $delay" | bc -l)"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  got="$(read_state "$d/save.db" 2>&1 || true)"
  case "$got" in
    "$before") seen[before]=$((seen[before] + 1)) ;;
    "$granted") seen[granted]=$((seen[granted] + 1)) ;;
    "$doubled") seen[doubled]=$((seen[doubled] + 1)) ;;
    *)
      echo "round $i: a mixed save: $got (delay $delay s); files: $(ls "$d" | tr '\n' ' ')"
      bad=$((bad + 1))
      if [ -n "${KEEP:-}" ]; then mkdir -p "$KEEP" && cp -r "$d" "$KEEP/round-$i"; fi
      ;;
  esac
done
echo "$rounds rounds: ${seen[before]} before the grant, ${seen[granted]} granted, ${seen[doubled]} doubled, $bad mixed"
[ "$bad" = 0 ]
