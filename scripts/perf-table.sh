#!/usr/bin/env bash
# The game's performance figures beside the floors a bare program sets on this machine
# (bench/floor/), each the median of RUNS runs (default 5; the windowed two-minute run
# WINDOWED_RUNS times, default 3), with the ratio of the game's figure to its floor.
#   scripts/perf-table.sh [BIN] [RUNS]
#     FLOORS=DIR          the floor programs (default: build/bench/floor beside BIN's build)
#     PERF_TABLE_QUICK=1  leaves out the windowed two-minute run
# Every run starts past the tutorial question at a set difficulty (Normal), with a fresh
# data folder. Process CPU (user + system) and peak RSS come from GNU time on runs without
# --frame-stats; the frame loop's own CPU and the worst frames from runs with it. The
# windowed runs draw without waiting for vsync (SDL_RENDER_VSYNC=0), the floors too.
# A build with a picture cache (--cache-dir) is measured with a warm one, as at a
# second launch, and its first launch on a row of its own.
# Needs Xvfb (started here on a free display), GNU time and sqlite3. On a shared machine
# read the CPU figures first; the load is printed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$root/build/game/zanshin}"
runs="${2:-5}"
wruns="${WINDOWED_RUNS:-3}"
floors="${FLOORS:-$root/build/bench/floor}"
seconds=120
work="$(mktemp -d)"
xpid=""
cleanup() {
  [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for tool in Xvfb sqlite3 python3 taskset; do
  command -v "$tool" >/dev/null || { echo "perf-table: $tool is needed" >&2; exit 2; }
done
[[ -x /usr/bin/time ]] || { echo "perf-table: GNU time (/usr/bin/time) is needed" >&2; exit 2; }
for f in floor_window floor_quads floor_box2d; do
  [[ -x "$floors/$f" ]] || { echo "perf-table: no floor program $floors/$f (build the bench)" >&2; exit 2; }
done

display=""
for n in $(seq 90 140); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "perf-table: no free X display" >&2; exit 2; }
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xpid=$!
sleep 1

printf '{"frame":1,"click":"StartGame"}\n' > "$work/start.jsonl"
# A build that keeps rasterised pictures between launches is measured at its second
# launch (one unmeasured run fills the cache first) and, on its own row, at its first.
cache=()
if "$bin" --help 2>/dev/null | grep -q -- --cache-dir; then cache=(--cache-dir "$work/cache"); fi
fresh_data() {  # dir: a data folder past the tutorial question, at Normal
  mkdir -p "$1"
  sqlite3 "$1/prefs.db" \
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
     INSERT INTO prefs VALUES('Difficulty','int',1),('Tutorial','int',0);"
}

# Each measurement appends "name value" lines to $work/values; the table takes medians.
note() { echo "$1 $2" >> "$work/values"; }

# game windowed|headless tag [args...]: one run of the game. Notes tag.cpuS, tag.rssMB and,
# with --state-out, tag.frames, tag.drawCalls, tag.textureMB, tag.bodies; with
# --frame-stats, tag.firstMs, tag.loopMs, tag.maxCpuUs, tag.maxWallUs.
game() {
  local mode="$1" tag="$2"; shift 2
  local d="$work/run"
  rm -rf "$d"
  fresh_data "$d/data"
  local pre=(env SDL_RENDER_VSYNC=0)
  if [[ "$mode" == windowed ]]; then pre+=(DISPLAY="$display"); else set -- --headless "$@"; fi
  [[ -n "${PIN:-}" ]] && pre=(taskset -c "$PIN" "${pre[@]}")
  "${pre[@]}" /usr/bin/time -f '%U %S %M' -o "$d/time" "$bin" --data-dir "$d/data" --log-level error \
    "$@" >/dev/null 2>&1 || { echo "perf-table: a run failed: $*" >&2; exit 1; }
  python3 - "$d" "$tag" >> "$work/values" <<'PY'
import json, os, sys
d, tag = sys.argv[1], sys.argv[2]
u, s, m = open(d + "/time").read().split()[-3:]
print(tag + ".cpuS", float(u) + float(s)); print(tag + ".rssMB", int(m) / 1024)
if os.path.exists(d + "/state.json"):
    st = json.load(open(d + "/state.json")); c = st.get("counters", {})
    print(tag + ".frames", st["frame"]); print(tag + ".drawCalls", c.get("drawCalls", 0))
    print(tag + ".textureMB", c.get("textureBytes", 0) / 1048576); print(tag + ".bodies", c.get("bodies", 0))
if os.path.exists(d + "/stats.json"):
    sm = json.load(open(d + "/stats.json"))["summary"]
    print(tag + ".firstMs", sm["firstFrameEndMs"]); print(tag + ".loopMs", sm["cpuTotalMs"])
    print(tag + ".maxCpuUs", sm["cpuUs"]["max"]); print(tag + ".maxWallUs", sm["wallUs"]["max"])
PY
}

# floor tag program [args...]: one run of a floor program; notes tag.cpuS, tag.rssMB and
# each "key value" pair it prints as tag.key.
floor() {
  local tag="$1" prog="$2"; shift 2
  local pre=(env SDL_RENDER_VSYNC=0 DISPLAY="$display")
  [[ -n "${PIN:-}" ]] && pre=(taskset -c "$PIN" "${pre[@]}")
  "${pre[@]}" /usr/bin/time -f '%U %S %M' -o "$work/ftime" "$floors/$prog" "$@" > "$work/fout" 2>/dev/null ||
    { echo "perf-table: the floor $prog failed" >&2; exit 1; }
  read -r u s m < <(tail -1 "$work/ftime")
  note "$tag.cpuS" "$(python3 -c "print($u + $s)")"
  note "$tag.rssMB" "$(python3 -c "print($m / 1024)")"
  set -- $(cat "$work/fout")
  while [[ $# -ge 2 ]]; do note "$tag.$1" "$2"; shift 2; done
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)   ($(nproc) cores; $runs runs each, windowed two-minute runs $wruns; medians)"
echo "game: $bin"
[[ ${#cache[@]} -gt 0 ]] && game windowed warmup --scene GameScreen --frames 1 "${cache[@]}"
for _ in $(seq "$runs"); do
  game windowed win1 --scene GameScreen --frames 1 --frame-stats "$work/run/stats.json" "${cache[@]}"
  if [[ ${#cache[@]} -gt 0 ]]; then
    rm -rf "$work/cold"
    game windowed cold1 --scene GameScreen --frames 1 --frame-stats "$work/run/stats.json" --cache-dir "$work/cold"
  fi
  floor fwin floor_window
  PIN=0,1 game windowed pin1 --scene GameScreen --frames 1 --frame-stats "$work/run/stats.json" "${cache[@]}"
  PIN=0,1 floor fpin floor_window
  game headless click --scene GameScreen --seed 7 --seconds $seconds --input "$work/start.jsonl" \
    --state-out "$work/run/state.json"
  game headless clickfs --scene GameScreen --seed 7 --seconds $seconds --input "$work/start.jsonl" \
    --frame-stats "$work/run/stats.json"
  game headless bot --scene GameScreen --seed 7 --seconds $seconds --autoplay --autoplay-skill good \
    --state-out "$work/run/state.json"
  game headless botfs --scene GameScreen --seed 7 --seconds $seconds --autoplay --autoplay-skill good \
    --frame-stats "$work/run/stats.json"
done
# The physics floor steps as many bodies as the bot's field held at its end.
bodies="$(awk '$1 == "bot.bodies" {print $2}' "$work/values" | sort -g | tail -1)"
for _ in $(seq "$runs"); do floor box2d floor_box2d "${bodies:-20}" $seconds; done
if [[ "${PERF_TABLE_QUICK:-0}" != 1 ]]; then
  for _ in $(seq "$wruns"); do
    game windowed wbot --scene GameScreen --seed 7 --seconds $seconds --autoplay --autoplay-skill good \
      --state-out "$work/run/state.json" "${cache[@]}"
    floor quads floor_quads 600
  done
fi

python3 - "$work/values" "$seconds" <<'PY'
import sys
vals = {}
for line in open(sys.argv[1]):
    k, v = line.split()
    vals.setdefault(k, []).append(float(v))
secs = float(sys.argv[2])
def med(k):
    v = sorted(vals.get(k, []))
    return v[(len(v) - 1) // 2] if v else None
def f(x, unit=""):
    return "-" if x is None else ("%.1f%s" % (x, unit) if abs(x) < 100 else "%.0f%s" % (x, unit))
def ratio(a, b):
    return "-" if a is None or b is None or b == 0 else "%.2fx" % (a / b)
rows = []
def row(name, game, floor, r, goal):
    rows.append((name, game, floor, r, goal))

g, fl = med("win1.firstMs"), med("fwin.firstPresentMs")
row("windowed start-up to first present, game screen", f(g, " ms"), f(fl, " ms") + " bare renderer", ratio(g, fl), "<= 1.25x")
if "cold1.firstMs" in vals:
    g = med("cold1.firstMs")
    row("  the same at a first launch (no picture cache)", f(g, " ms"), f(fl, " ms") + " bare renderer", ratio(g, fl), "-")
g, fl = med("pin1.firstMs"), med("fpin.firstPresentMs")
row("  the same, pinned to two cores (taskset -c 0,1)", f(g, " ms"), f(fl, " ms") + " bare renderer", ratio(g, fl), "<= 150 ms")
g, fl = med("wbot.rssMB"), med("fwin.rssMB")
row("peak RSS, windowed 2-minute bot run", f(g, " MB"), f(fl, " MB") + " bare GL window",
    ratio(g, fl) + ("" if g is None or fl is None else " (+%.1f MB)" % (g - fl)), "<= floor + 40 MB")
fr, cpu = med("wbot.frames"), med("wbot.cpuS")
g = None if not fr or cpu is None else cpu * 1000 / fr
qf, qc = med("quads.frames"), med("quads.cpuS")
fl = None if not qf or qc is None else qc * 1000 / qf
dc, tex = med("wbot.drawCalls"), med("wbot.textureMB")
row("CPU per frame while playing windowed (process, vsync off)", f(g, " ms"), f(fl, " ms") + " ten full-frame quads",
    ratio(g, fl), "<= 1.5x")
row("  draw calls / texture MB in the last frame; frames", "%s / %s; %s" % (f(dc), f(tex), f(fr)),
    "%s; %s" % (f(med("quads.drawCalls")), f(qf)), "-", "say them")
fx = med("box2d.realTimeX")
for tag, name in (("bot", "headless bot run (good, Normal)"), ("click", "headless start-click run (Normal)")):
    loop, proc = med(tag + "fs.loopMs"), med(tag + ".cpuS")
    lx = None if not loop else secs * 1000 / loop
    px = None if not proc else secs / proc
    row(name + ", loop / process", "%sx / %sx" % (f(lx), f(px)), "%sx bare Box2D, %s bodies" % (f(fx), f(med("bot.bodies"))),
        "floor %s / %s faster" % (ratio(fx, lx), ratio(fx, px)), ">= 2000x / 1500x" if tag == "bot" else "keep")
mc = max(x for x in (med("botfs.maxCpuUs"), med("clickfs.maxCpuUs")) if x is not None)
mw = max(x for x in (med("botfs.maxWallUs"), med("clickfs.maxWallUs")) if x is not None)
row("worst headless frame (CPU / wall), switches included", "%s / %s us" % (f(mc), f(mw)), "-", "-", "<= 1000 / 4000 us")
w = [max(len(r[i]) for r in rows) for i in range(5)]
hdr = ("figure", "game", "floor", "ratio", "goal")
print("  ".join(h.ljust(w[i]) for i, h in enumerate(hdr)))
for r in rows:
    print("  ".join(c.ljust(w[i]) for i, c in enumerate(r)))
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
