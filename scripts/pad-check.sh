#!/usr/bin/env bash
# The game played with a game controller alone, through SDL's controller path: SDL's
# virtual pad (--virtual-pad) is attached, and the script's pad keys press its buttons.
# Home, PLAY (A), the start prompt (A), a death, GIVE UP (D-pad down, A), the results,
# home (B), SHOP (D-pad, A), home (B). Then Jump rebound through the Controls page, its
# button with the pad and its key with real keys under Xvfb, jumps in the next launch,
# and the old key does not. Needs xvfb-run and xdotool for the key cell.
#   scripts/pad-check.sh [BIN]     exit 1 when something did not happen
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/game/zanshin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
command -v sqlite3 >/dev/null || { echo "pad-check: sqlite3 is needed" >&2; exit 2; }

prefs() {  # data folder, values
  mkdir -p "$1"
  sqlite3 "$1/prefs.db" "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT,
    WITHOUT ROWID; INSERT OR REPLACE INTO prefs VALUES $2;"
}
press() {  # frame, pad key
  printf '{"frame":%d,"key":"%s","action":"down"}\n{"frame":%d,"key":"%s","action":"up"}\n' "$1" "$2" $(($1 + 3)) "$2"
}
bad=0

prefs "$work/loop" "('Difficulty','int',4),('Tutorial','int',0)"
{
  press 60 "pad a"          # PLAY
  press 240 "pad a"         # the start prompt
  press 1300 "pad dpdown"   # the death menu shows its focus,
  press 1320 "pad dpdown"   # moves to GIVE UP
  press 1340 "pad a"
  press 1640 "pad b"        # the results: home
  press 1900 "pad dpdown"
  press 1920 "pad dpdown"   # SHOP
  press 1940 "pad a"
  press 2200 "pad b"        # home
} > "$work/loop.jsonl"
"$bin" --headless --virtual-pad --data-dir "$work/loop" --seed 5 --frames 2500 --input "$work/loop.jsonl" \
  --trace "$work/loop.trace" --log-level error
scenes="$(grep -o '"kind":"scene","name":"[A-Za-z]*"' "$work/loop.trace" | sed 's/.*"name":"//; s/"//' | tr '\n' ' ')"
echo "pad loop: $scenes"
[ "$scenes" = "HomeScreen GameScreen ResultsScreen HomeScreen ShopScreen HomeScreen " ] || { echo "the pad loop broke off"; bad=1; }
grep -q '"kind":"padRumble"' "$work/loop.trace" && echo "the death rumbled the pad" || { echo "no rumble at the death"; bad=1; }

# Jump rebound through the Controls page: its pad cell with the virtual pad alone (the
# D-pad to MENU, A, the D-pad to the page and the cell, A, the left stick's button, B),
# its key cell with real keys under Xvfb (scripts/rebind-keys.sh). Then a fresh launch
# plays with the left stick's button and K; W does nothing any more.
prefs "$work/bound" "('Difficulty','int',1),('Tutorial','int',0)"
{
  press 60 "pad dpdown"; press 80 "pad dpdown"; press 100 "pad dpdown"   # the focus shows, SHOP, MENU
  press 120 "pad a"
  press 300 "pad dpright"; press 360 "pad dpright"                       # the sound page, the controls
  f=420
  for _ in 1 2 3 4 5 6 7 8 9; do press $f "pad dpdown"; f=$((f + 20)); done   # shown, then 8 on: Jump's pad cell
  press $f "pad a"; press $((f + 30)) "pad leftstick"; press $((f + 70)) "pad b"
} > "$work/rebind.jsonl"
"$bin" --headless --virtual-pad --data-dir "$work/bound" --frames 900 --input "$work/rebind.jsonl" \
  --trace "$work/rebind.trace" --log-level error
xvfb=(xvfb-run -a)
[ -n "${XVFB_DISPLAY:-}" ] && xvfb=(xvfb-run -n "$XVFB_DISPLAY")
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  "${xvfb[@]}" -s "-screen 0 1920x1080x24" "$root/scripts/rebind-keys.sh" "$bin" "$work/bound" "$work/keys.trace" || true
else
  echo "pad-check: xvfb-run and xdotool are needed for the key cell" >&2
  bad=1
fi
stored() { sqlite3 "$work/bound/prefs.db" "SELECT value FROM prefs WHERE key='$1'"; }
echo "through the Controls page: PadJump=$(stored PadJump) KeyJump=$(stored KeyJump)"
[ "$(stored PadJump)" = 7 ] || { echo "the pad cell did not take the left stick's button"; bad=1; }
[ "$(stored KeyJump)" = 14 ] || { echo "the key cell did not take K"; bad=1; }
for keys in "k" "pad leftstick" "w"; do
  { printf '{"frame":2,"click":"StartGame"}\n'; press 120 "$keys"; } > "$work/bound.jsonl"
  "$bin" --headless --virtual-pad --data-dir "$work/bound" --scene GameScreen --seed 5 --frames 200 \
    --input "$work/bound.jsonl" --trace "$work/bound.trace" --log-level error
  n="$(grep -c '"name":"jumpVoice' "$work/bound.trace" || true)"
  printf '%-14s jumps %s\n' "$keys" "$n"
  want=1
  [ "$keys" = w ] && want=0
  [ "$n" = "$want" ] || bad=1
done
[ "$bad" = 0 ] && echo "the pad played the loop; the rebound key and button took effect after a restart"
exit "$bad"
