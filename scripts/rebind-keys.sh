#!/usr/bin/env bash
# Run on an X display (xvfb-run): opens the game windowed and, with real key events
# only, walks home → MENU → the Controls page, binds Jump to K through its key cell,
# opens Strike's key cell and cancels it with Escape, goes home and quits with Ctrl+Q.
# The bindings land in DATA's preferences; the callers check them and their effect.
#   scripts/rebind-keys.sh BIN DATA TRACE
set -u
bin="$1" data="$2" trace="$3"
unset SDL_VIDEODRIVER   # a real window on this display, whatever the caller's tests use
"$bin" --data-dir "$data" --trace "$trace" --window 1280x720 --log-level error >/dev/null 2>&1 &
pid=$!
sleep 4
k() { xdotool key --clearmodifiers "$@"; sleep "${WAIT:-0.4}"; }
k Down; k Down; k Down           # the focus shows on PLAY, then SHOP, then MENU
WAIT=4 k Return                  # the menu screen
k Right; WAIT=1.5 k Right        # the sound page, then the controls
# Reading order from the way back: the play mode's two arrows, Strike's key and pad
# cells, Ability 1's, then Jump's key cell.
k Down                           # the focus shows on the way back
for _ in 1 2 3 4 5 6 7; do k Down; done
k Return                         # Jump's key cell asks
k k                              # K answers
for _ in 1 2 3 4; do k Up; done  # back to Strike's key cell
k Return
k Escape                         # cancelled: Strike keeps Space, the screen stays
WAIT=4 k Escape                  # home
k ctrl+q
for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
kill -0 "$pid" 2>/dev/null && { echo "rebind-keys: Ctrl+Q did not quit"; kill "$pid"; }
wait "$pid"
