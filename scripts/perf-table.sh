#!/usr/bin/env bash
# Measures the game's performance figures: each as the median of RUNS runs (default 5).
#   scripts/perf-table.sh [BIN] [RUNS]      (PERF_TABLE_QUICK=1 leaves out the windowed 2-minute runs)
# Needs Xvfb for the windowed figures (started here on a free display) and GNU time.
# Times are wall (ms, from the process's start to the end of its first frame, as
# --frame-stats reports it) and CPU (user + system of the whole process); memory is the
# peak resident set. On a shared machine read the CPU figures first; the load is printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/game/zanshin}"
runs="${2:-5}"
work="$(mktemp -d)"
xpid=""
cleanup() {
  [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
command -v Xvfb >/dev/null || { echo "perf-table: Xvfb is needed" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "perf-table: GNU time (/usr/bin/time) is needed" >&2; exit 2; }

display=""
for n in $(seq 90 140); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "perf-table: no free X display" >&2; exit 2; }
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xpid=$!
sleep 1

printf '{"frame":1,"click":"StartGame"}\n' > "$work/start.jsonl"

median() { sort -g | awk '{v[NR]=$1} END {if (NR == 0) print "-"; else print v[int((NR + 1) / 2)]}'; }

# One run: prints "firstFrameMs cpuS maxRssMB wallTotalMs p50CpuUs maxCpuUs maxWallUs loopCpuMs".
one() {  # windowed|headless, args...
  local mode="$1"; shift
  local d="$work/run.$RANDOM"
  mkdir -p "$d"
  local env=(env)
  [[ "$mode" == windowed ]] && env=(env DISPLAY="$display") || set -- --headless "$@"
  "${env[@]}" /usr/bin/time -f '%U %S %M' -o "$d/time" "$bin" --data-dir "$d/data" --log-level error \
    --frame-stats "$d/stats.json" "$@" >/dev/null 2>&1
  python3 - "$d/stats.json" "$d/time" <<'EOF'
import json, sys
s = json.load(open(sys.argv[1]))["summary"]
u, sy, m = open(sys.argv[2]).read().split()[-3:]
print("%.1f %.2f %.1f %.1f %.1f %.1f %.1f %.1f" % (s["firstFrameEndMs"], float(u) + float(sy), int(m) / 1024,
      s["wallTotalMs"], s["cpuUs"]["p50"], s["cpuUs"]["max"], s["wallUs"]["max"], s["cpuTotalMs"]))
EOF
  rm -rf "$d"
}

series() {  # label, column, windowed|headless, args...
  local label="$1" col="$2"; shift 2
  local out="$work/series"
  : > "$out"
  for _ in $(seq "$runs"); do one "$@" >> "$out"; done
  printf '%-52s' "$label"
  for c in $col; do printf ' %10s' "$(awk -v c="$c" '{print $c}' "$out" | median)"; done
  printf '\n'
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "machine: $(nproc) cores; $runs runs each, medians"
echo "                                                     first ms      CPU s     RSS MB"
series "windowed first frame, home screen" "1 2 3" windowed --frames 1
series "windowed first frame, game screen" "1 2 3" windowed --scene GameScreen --frames 1
series "headless --frames 1, home screen" "1 2 3" headless --frames 1
series "headless --frames 1, game screen" "1 2 3" headless --scene GameScreen --frames 1
echo "                                                    wall ms      CPU s     RSS MB  p50 CPU us  max CPU us max wall us loop CPU ms"
series "headless 120 s run, start click only (seed 7)" "4 2 3 5 6 7 8" headless --scene GameScreen --seed 7 \
  --seconds 120 --input "$work/start.jsonl"
series "headless 120 s run, bot (seed 7)" "4 2 3 5 6 7 8" headless --scene GameScreen --seed 7 --seconds 120 \
  --autoplay --autoplay-skill good
[[ "${PERF_TABLE_QUICK:-0}" == 1 ]] || series "windowed 120 s run, bot (seed 7)" "4 2 3 5 6 7 8" windowed --scene GameScreen --seed 7 --seconds 120 \
  --autoplay --autoplay-skill good
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
