#!/usr/bin/env python3
"""Replays of a session with two runs, started at the home screen: the bot plays, "Die"
ends each run, "PlayAgainButton" starts the second. Each run's replay (on the shelf)
plays back from a fresh folder to its claim, and its trace is the session's up to the
run's end, line for line. A replay of another build is refused in one line.

  replay_check.py --game BIN"""
from play_support import fresh_data
import argparse, glob, json, os, shutil, sqlite3, subprocess, sys, tempfile

ap = argparse.ArgumentParser()
ap.add_argument("--game", required=True)
args = ap.parse_args()
work = tempfile.mkdtemp(prefix="zanshin-replay-")
passed = failed = 0


def check(what, ok, detail=""):
    global passed, failed
    passed, failed = (passed + 1, failed) if ok else (passed, failed + 1)
    print(("ok    " if ok else "FAIL  ") + what + ("" if ok or not detail else ": " + detail))


data = fresh_data(os.path.join(work, "data"), 4)
script = os.path.join(work, "session.jsonl")
with open(script, "w") as f:
    f.write('{"frame":90,"click":"StartButton"}\n')
    for frame in range(300, 60 * 240, 30):
        f.write('{"frame":%d,"click":"Die"}\n{"frame":%d,"click":"PlayAgainButton"}\n' % (frame, frame + 1))
trace = os.path.join(work, "session.trace")
subprocess.run([args.game, "--headless", "--autoplay", "--autoplay-skill", "sloppy", "--seed", "11", "--data-dir", data,
                "--seconds", "200", "--input", script, "--trace", trace, "--log-level", "error"], check=True, timeout=300)
session = open(trace).read().splitlines()
ends = [i for i, l in enumerate(session) if '"kind":"runEnded"' in l]
shelf = sorted(glob.glob(os.path.join(data, "replays", "run-*.json")), key=lambda p: json.load(open(p))["endFrame"])
check("the session ended two runs and shelved a replay of each", len(ends) >= 2 and len(shelf) == len(ends),
      "%d ends, %d replays" % (len(ends), len(shelf)))
for n, (end, replay) in enumerate(zip(ends, shelf), 1):
    out = os.path.join(work, "r%d.trace" % n)
    res = os.path.join(work, "r%d.json" % n)
    p = subprocess.run([args.game, "--headless", "--replay", replay, "--replay-results", res, "--trace", out,
                        "--log-level", "error"], capture_output=True, text=True)
    check("run %d plays back to its claim" % n, p.returncode == 0 and json.load(open(res))["match"], p.stdout + p.stderr)
    played = open(out).read().splitlines()
    check("run %d's trace is the session's up to its end" % n, played[:end + 1] == session[:end + 1],
          "first difference at line %s" % next((i for i, (a, b) in enumerate(zip(played, session)) if a != b), "?"))

other = json.load(open(shelf[0]))
other["build"] = "0000000+0000"
f = os.path.join(work, "other.json")
json.dump(other, open(f, "w"))
p = subprocess.run([args.game, "--headless", "--replay", f], capture_output=True, text=True)
check("a replay of another build is refused in one line", p.returncode == 2 and p.stderr.count("\n") == 1 and
      "another build" in p.stderr, p.stderr)
p = subprocess.run([args.game, "--headless", "--replay", f, "--autoplay"], capture_output=True, text=True)
check("a replay plays its own input: --autoplay beside it is refused", p.returncode == 2, p.stderr)
shutil.rmtree(work, ignore_errors=True) if failed == 0 else print("kept: " + work)
print("%d passed, %d failed" % (passed, failed))
sys.exit(1 if failed else 0)
