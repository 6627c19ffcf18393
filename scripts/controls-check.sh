#!/usr/bin/env bash
# Plays the windowed game under Xvfb with real X events, as a person would: keys in
# keyboard mode (Space, W, S, D held, A), mouse swipes on the left half and clicks on
# the buttons in touch mode, and checks that each move shows in the trace.
#   scripts/controls-check.sh [BIN]      exit 1 when a move did not happen
# Needs xvfb-run and xdotool (scripts/install-deps.sh). Takes about a minute.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/game/zanshin}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "controls-check: xvfb-run and xdotool are needed" >&2; exit 2; }

mkdir -p "$work/data"
sqlite3 "$work/data/prefs.db" \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
   INSERT INTO prefs VALUES('Difficulty','int',1),('Tutorial','int',0);"

cat > "$work/play.sh" <<'INNER'
#!/usr/bin/env bash
# $1 binary, $2 trace, $3 controls, $4 data folder
"$1" --scene GameScreen --seconds 22 --data-dir "$4" --trace "$2" --controls "$3" --log-level error >/dev/null 2>&1 &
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
for mode in keyboard touch; do
  xvfb-run -a -s "-screen 0 1920x1080x24" "$work/play.sh" "$bin" "$work/$mode.jsonl" "$mode" "$work/data" || true
  for sound in attackVoice jumpVoice slideVoice sprintStart sprintStop smoke2; do
    n="$(grep -c "\"name\":\"$sound" "$work/$mode.jsonl" || true)"
    printf '%-8s %-12s %s\n' "$mode" "$sound" "$n"
    [ "$n" -gt 0 ] || bad=1
  done
done
[ "$bad" = 0 ] && echo "every move answered its control"
exit "$bad"
