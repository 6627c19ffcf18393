#!/usr/bin/env bash
# Plays the windowed game under Xvfb with real X events, as a person would: keys in
# keyboard mode (Space, W, S, D held, A), mouse swipes on the left half and clicks on
# the buttons in touch mode and again in keyboard mode, and checks that each move
# shows in the trace. Then the
# whole loop with the keyboard alone (home, run, death, results, home, shop, home),
# Alt+Enter and F11 (full-screen, remembered at the next launch) and Ctrl+Q (quits,
# the records saved). Last the Controls page with real keys (scripts/rebind-keys.sh):
# Jump bound to K, a cell cancelled with Escape, and K jumping at the next launch.
#   scripts/controls-check.sh [BIN]      exit 1 when something did not happen
# Needs xvfb-run and xdotool (scripts/install-deps.sh). Takes about a minute.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/game/zanshin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# XVFB_DISPLAY=N runs the virtual displays as :N (else the first free one).
xvfb=(xvfb-run -a)
[ -n "${XVFB_DISPLAY:-}" ] && xvfb=(xvfb-run -n "$XVFB_DISPLAY")
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "controls-check: xvfb-run and xdotool are needed" >&2; exit 2; }

mkdir -p "$work/data"
sqlite3 "$work/data/prefs.db" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
   INSERT INTO prefs VALUES('Difficulty','int',1),('Tutorial','int',0);"

cat > "$work/play.sh" <<'INNER'
#!/usr/bin/env bash
# $1 binary, $2 trace, $3 keyboard, touch or mouse (keyboard play driven by the mouse alone), $4 data folder
controls="$3"
[ "$3" = mouse ] && controls=keyboard
"$1" --scene GameScreen --seconds 22 --data-dir "$4" --trace "$2" --controls "$controls" --log-level error >/dev/null 2>&1 &
pid=$!
sleep 3
win="$(xdotool search --name Zanshin | head -1)"
eval "$(xdotool getwindowgeometry --shell "$win")"   # X Y WIDTH HEIGHT
# A point of the 1920x1080 layout, measured from the top left, on the screen.
at() { echo "$((X + $1 * WIDTH / 1920)) $((Y + $2 * HEIGHT / 1080))"; }
swipe() {  # from x,y by dx,dy (layout pixels), in two steps
  xdotool mousemove $(at "$1" "$2") mousedown 1; sleep 0.2
  xdotool mousemove $(at $(($1 + $3 / 2)) $(($2 + $4 / 2))); sleep 0.2
  xdotool mousemove $(at $(($1 + $3)) $(($2 + $4))); sleep 0.2
  xdotool mouseup 1
}
xdotool mousemove $(at 960 540) click 1; sleep 5        # the start prompt
if [ "$3" = keyboard ]; then
  xdotool key space; sleep 0.4
  xdotool key w; sleep 2
  xdotool key s; sleep 1
  xdotool keydown d; sleep 1; xdotool keyup d; sleep 0.5
  xdotool key a; sleep 1.5
else
  xdotool mousemove $(at 1699 896) click 1; sleep 0.6   # the strike button
  swipe 300 600 0 -120; sleep 2                         # up: jump
  swipe 300 480 0 120; sleep 1                          # down: slide
  xdotool mousemove $(at 119 950) mousedown 1; sleep 1; xdotool mouseup 1; sleep 0.5   # sprint held
  swipe 420 480 -150 0; sleep 1.5                       # left: smoke
fi
wait "$pid"
INNER
chmod +x "$work/play.sh"

bad=0
for mode in keyboard touch mouse; do
  "${xvfb[@]}" -s "-screen 0 1920x1080x24" "$work/play.sh" "$bin" "$work/$mode.jsonl" "$mode" "$work/data" || true
  for sound in attackVoice jumpVoice slideVoice sprintStart sprintStop smoke2; do
    n="$(grep -c "\"name\":\"$sound" "$work/$mode.jsonl" || true)"
    printf '%-8s %-12s %s\n' "$mode" "$sound" "$n"
    [ "$n" -gt 0 ] || bad=1
  done
done
[ "$bad" = 0 ] && echo "every move answered its control"

# ---- the keyboard alone, from home and back, then the window's keys
mkdir -p "$work/loop"
sqlite3 "$work/loop/prefs.db" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
   INSERT INTO prefs VALUES('Difficulty','int',4),('Tutorial','int',0);"
cat > "$work/loop.sh" <<'INNER'
#!/usr/bin/env bash
# $1 binary, $2 data folder, $3 work folder
set -u
"$1" --data-dir "$2" --trace "$3/loop1.jsonl" --window 1280x720 --log-level error >/dev/null 2>&1 &
pid=$!
sleep 4
k() { xdotool key --clearmodifiers "$@"; sleep "${WAIT:-0.6}"; }
k alt+Return                     # full-screen on; PLAY, focused, is not pressed
sleep 2
WAIT=5 k Return                  # PLAY: the run's screen
WAIT=1 k space                   # the start prompt
sleep 14                         # Harakiri: an enemy gets through
k Down; k Down                   # the death menu: the focus shows, then GIVE UP
WAIT=5 k Return                  # the results
WAIT=4 k Escape                  # home
k Down; WAIT=0.6 k Down; WAIT=4 k Return   # PLAY, then SHOP
WAIT=4 k Escape                  # home again
k F11                            # full-screen off
k F11                            # and on: kept for the next launch
k ctrl+q                         # quits, saving
for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
kill -0 "$pid" 2>/dev/null && { echo "Ctrl+Q did not quit"; kill "$pid"; }
wait "$pid"
# The next launch opens full-screen.
"$1" --data-dir "$2" --trace "$3/loop2.jsonl" --log-level error >/dev/null 2>&1 &
pid=$!
sleep 4
win="$(xdotool search --name Zanshin | head -1)"
xdotool getwindowgeometry --shell "$win" > "$3/geometry2.txt"
k ctrl+q
wait "$pid"
INNER
chmod +x "$work/loop.sh"
"${xvfb[@]}" -s "-screen 0 1920x1080x24" "$work/loop.sh" "$bin" "$work/loop" "$work" || true
scenes="$(grep -o '"kind":"scene","name":"[A-Za-z]*"' "$work/loop1.jsonl" | sed 's/.*"name":"//; s/"//' | tr '\n' ' ')"
echo "keyboard loop: $scenes"
[ "$scenes" = "HomeScreen GameScreen ResultsScreen HomeScreen ShopScreen HomeScreen " ] || { echo "the keyboard loop broke off"; bad=1; }
first_scene_change="$(grep -n '"kind":"scene"' "$work/loop1.jsonl" | sed -n 2p | cut -d: -f1)"
first_window="$(grep -n '"kind":"window"' "$work/loop1.jsonl" | head -1 | cut -d: -f1)"
{ [ -n "$first_window" ] && [ "$first_window" -lt "${first_scene_change:-0}" ]; } ||
  { echo "Alt+Enter did not toggle full-screen before PLAY was pressed"; bad=1; }
grep -c '"kind":"window"' "$work/loop1.jsonl" | grep -qx 3 || { echo "F11 did not toggle full-screen"; bad=1; }
[ "$(sqlite3 "$work/loop/prefs.db" "SELECT value FROM prefs WHERE key='Fullscreen'")" = 1 ] ||
  { echo "full-screen was not remembered"; bad=1; }
grep -q '^WIDTH=1920$' "$work/geometry2.txt" && grep -q '^HEIGHT=1080$' "$work/geometry2.txt" ||
  { echo "the next launch did not open full-screen: $(tr '\n' ' ' < "$work/geometry2.txt")"; bad=1; }
runs="$(sqlite3 "$work/loop/save.db" "SELECT value FROM kv WHERE key='deaths'" 2>/dev/null || true)"
echo "saved deaths: ${runs:-none}"
[ "${runs:-0}" -ge 1 ] 2>/dev/null || { echo "the run's record was not saved"; bad=1; }
[ "$bad" = 0 ] && echo "the keyboard alone played the loop; the window keys and Ctrl+Q answered"

# ---- the Controls page with real keys: Jump to K, a cancelled cell; K jumps at the next launch, W no more
mkdir -p "$work/page"
sqlite3 "$work/page/prefs.db" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
   INSERT INTO prefs VALUES('Difficulty','int',1),('Tutorial','int',0);"
"${xvfb[@]}" -s "-screen 0 1920x1080x24" "$root/scripts/rebind-keys.sh" "$bin" "$work/page" "$work/page1.jsonl" || true
pref() { sqlite3 "$work/page/prefs.db" "SELECT value FROM prefs WHERE key='$1'"; }
echo "Controls page: KeyJump=$(pref KeyJump) KeyStrike=$(pref KeyStrike)"
[ "$(pref KeyJump)" = 14 ] || { echo "Jump's key cell did not take K"; bad=1; }
[ -z "$(pref KeyStrike)" ] || { echo "Escape did not cancel Strike's key cell"; bad=1; }
cat > "$work/jump.sh" <<'INNER'
#!/usr/bin/env bash
# $1 binary, $2 data folder, $3 trace
"$1" --scene GameScreen --seconds 9 --data-dir "$2" --trace "$3" --log-level error >/dev/null 2>&1 &
pid=$!
sleep 3
xdotool key space; sleep 3       # the start prompt
xdotool key k; sleep 2           # jumps
xdotool key w                    # no longer Jump's
wait "$pid"
INNER
chmod +x "$work/jump.sh"
"${xvfb[@]}" -s "-screen 0 1920x1080x24" "$work/jump.sh" "$bin" "$work/page" "$work/page2.jsonl" || true
jumps="$(grep -c '"name":"jumpVoice' "$work/page2.jsonl" || true)"
echo "after the restart: $jumps jump(s) from K then W"
[ "$jumps" = 1 ] || { echo "the binding made on the Controls page did not hold after a restart"; bad=1; }
[ "$bad" = 0 ] && echo "the Controls page rebound a key with real key events, kept after a restart"
exit "$bad"
