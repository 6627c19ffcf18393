#!/usr/bin/env python3
"""The online leaderboards end to end: a real zanshin-server on 127.0.0.1, two profiles
whose bot runs are sent by the game's own online provider, the boards read back and
compared with the ranks the replays give, and the cheats refused, each for its reason.

  online_check.py --game BIN --server BIN [--postgres CONNINFO] [--port N] [--quick]

Ends with its "N passed, N failed" line; exit 1 when anything failed."""
from play_support import free_port, fresh_data
import argparse, glob, json, os, shutil, sqlite3, subprocess, sys, tempfile, time, urllib.error, urllib.request

ap = argparse.ArgumentParser()
ap.add_argument("--game", required=True)
ap.add_argument("--server", required=True)
ap.add_argument("--postgres", default="")
ap.add_argument("--port", type=int, default=18291)
ap.add_argument("--quick", action="store_true", help="one run a profile")
args = ap.parse_args()
if args.port == 0:
    args.port = free_port()

work = tempfile.mkdtemp(prefix="zanshin-online-")
base = "http://127.0.0.1:%d" % args.port
passed, failed = 0, 0


def check(what, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print("ok    " + what)
    else:
        failed += 1
        print("FAIL  " + what + (": " + detail if detail else ""))


def call(method, path, body=None):
    data = json.dumps(body).encode() if body is not None else None
    req = urllib.request.Request(base + path, data=data, method=method, headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(req, timeout=10) as r:
            text = r.read()
            return r.status, (json.loads(text) if text[:1] in (b"{", b"[") else text)
    except urllib.error.HTTPError as e:
        return e.code, json.loads(e.read() or b"{}")


def data_dir(name, difficulty):
    return fresh_data(os.path.join(work, name), difficulty)


def play(profile, seed, skill, online=True, tag=""):
    """A bot run to its results screen; returns (replay file, trace file)."""
    d = data_dir("%s%s-%d" % (profile, tag, seed), 2)
    trace = os.path.join(d, "trace.jsonl")
    cmd = [args.game, "--headless", "--scene", "GameScreen", "--seed", str(seed), "--autoplay", "--autoplay-skill",
           skill, "--seconds", "900", "--data-dir", d, "--profile", profile, "--trace", trace, "--log-level", "error"]
    if online:
        cmd += ["--services", "online", "--server", base]
    subprocess.run(cmd, check=True, timeout=300)
    files = sorted(glob.glob(os.path.join(d, "replays", "run-*.json")))
    return (files[0] if files else None), trace


def replay_results(text):
    f = os.path.join(work, "probe.json")
    out = os.path.join(work, "probe-results.json")
    open(f, "w").write(text)
    subprocess.run([args.game, "--headless", "--replay", f, "--replay-results", out, "--log-level", "error"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return json.load(open(out)) if os.path.exists(out) else {}


def wait_verified(ids, seconds=120):
    end = time.time() + seconds
    runs = {}
    while time.time() < end:
        runs = {i: call("GET", "/v1/runs/%d" % i)[1] for i in ids}
        if all(r.get("status") in ("accepted", "refused") for r in runs.values()):
            break
        time.sleep(0.2)
    return runs


def comparable(trace_file, end_frame):
    """The trace up to the run's end, without the platform services' own lines (the
    submitter spoke to the server, the playback to its own local boards)."""
    keep = []
    for line in open(trace_file):
        ev = json.loads(line)
        if ev["frame"] > end_frame:
            break
        if ev["kind"] == "runEnded":
            keep.append(line)
            break
        if ev["kind"] in ("gameServices", "service", "leaderboard"):
            continue
        text = ev.get("text", "") if ev["kind"] == "log" else ""
        boards = ("Highest Score", "Perfect Kills", "Best Time Survived", "No score loaded", "User log")
        if text.startswith("gameServices:") or text.startswith(boards):
            continue
        keep.append(line)
    return keep


# ---------------------------------------------------------------- the server
server_cmd = [args.server, "--listen", "127.0.0.1:%d" % args.port, "--game", args.game, "--workers", "2",
              "--submit-rate", "1000"]
pg = None
if args.postgres:
    server_cmd += ["--postgres", args.postgres]
else:
    server_cmd += ["--data", os.path.join(work, "server")]
server_log = open(os.path.join(work, "server.log"), "w")
server = subprocess.Popen(server_cmd, stdout=server_log, stderr=subprocess.STDOUT)
try:
    for _ in range(100):
        try:
            if call("GET", "/v1/health")[0] == 200:
                break
        except Exception:
            time.sleep(0.1)
    check("the server answers", call("GET", "/v1/health")[0] == 200)

    # ------------------------------------------------------------ honest runs
    runs = {"alice": [(3, "good")] + ([] if args.quick else [(4, "perfect")]),
            "bob": [(5, "good")] + ([] if args.quick else [(8, "sloppy")])}
    played = {}
    for profile, list_ in runs.items():
        for seed, skill in list_:
            played[(profile, seed)] = play(profile, seed, skill)
    tokens = {p: json.load(open(os.path.join(work, "%s-%d" % (p, runs[p][0][0]), "online.json")))["token"]
              for p in runs}
    check("each profile's token is kept readable by the player alone",
          all(os.stat(os.path.join(work, "%s-%d" % (p, runs[p][0][0]), "online.json")).st_mode & 0o077 == 0
              for p in runs))
    check("no token in any trace", not any(t in open(tr).read() for t in tokens.values() for _, tr in played.values()))
    ids = list(range(1, len(played) + 1))
    verdicts = wait_verified(ids)
    check("every honest run is accepted", all(v.get("status") == "accepted" for v in verdicts.values()),
          json.dumps({k: (v.get("status"), v.get("reason")) for k, v in verdicts.items()}))

    # The boards as the replays give them: each profile's best (perfect kills: the sum).
    claims = {}
    for (profile, seed), (replay, _) in played.items():
        claims.setdefault(profile, []).append(json.load(open(replay))["claim"])
    keys = {"Highest Score": "score", "Highest Score (No Resurrect)": "scoreNoResurrect",
            "Highest Streak": "streak", "Perfect Kills": "perfectKills", "Best Time Survived": "timeSurvived"}
    status, boards = call("GET", "/v1/boards?scope=all&top=10")
    for board, key in keys.items():
        best = {p: (sum if key == "perfectKills" else max)(c[key] for c in cs) for p, cs in claims.items()}
        expect = sorted(best.items(), key=lambda kv: (-kv[1], kv[0]))
        got = [(e["name"], e["value"]) for e in boards["boards"][board]]
        check("%s: the board equals what the replays give" % board, got == expect, "%s vs %s" % (got, expect))
        for name, value in expect:
            rank = 1 + sum(1 for _, v in expect if v > value)
            r = call("GET", "/v1/profiles/%s/ranks?scope=week" % name)[1]["ranks"][board]
            check("%s: %s's rank is %d" % (board, name, rank), r and r["rank"] == rank and r["value"] == value, str(r))

    # ------------------------------------------------------------ the top run, watched
    top = boards["boards"]["Highest Score"][0]
    status, text = call("GET", "/v1/runs/%d/replay" % top["run"])
    top_file = os.path.join(work, "top.json")
    open(top_file, "w").write(json.dumps(text) if isinstance(text, (dict, list)) else text.decode())
    top_replay = json.load(open(top_file))
    submitter = [tr for (p, s), (rp, tr) in played.items() if json.load(open(rp))["claim"] == top_replay["claim"] and p == top["name"]]
    ptrace = os.path.join(work, "top-trace.jsonl")
    r = subprocess.run([args.game, "--headless", "--replay", top_file, "--trace", ptrace, "--log-level", "error"],
                       capture_output=True, text=True)
    check("the downloaded top run plays back to its claim", r.returncode == 0, r.stdout + r.stderr)
    end = top_replay["endFrame"]
    check("the downloaded top run's trace equals the submitter's", bool(submitter) and
          comparable(submitter[0], end) == comparable(ptrace, end))

    # ------------------------------------------------------------ cheats
    cheat_replay, _ = play("alice", 6, "good", online=False, tag="-offline")
    text = open(cheat_replay).read()
    honest = json.loads(text)

    def submit(replay_text, claim, name="alice", token=None, seed=None):
        return call("POST", "/v1/runs", {"name": name, "token": token or tokens[name],
                                          "seed": honest["seed"] if seed is None else seed,
                                          "replay": replay_text, "claim": claim})

    raised = dict(honest["claim"], score=honest["claim"]["score"] + 5000)
    st, a = submit(text, raised)
    v = wait_verified([a["id"]])[a["id"]] if st == 202 else {}
    check("a raised claimed score is refused", v.get("status") == "refused" and "score" in v.get("reason", ""),
          "%s %s" % (st, v))
    print("      reason: " + v.get("reason", str(a)))

    moved_text = None
    for i, ev in enumerate(honest["events"]):
        if ev[1] != "key" or ev[0] + 1 > honest["endFrame"]:
            continue
        r2 = json.loads(text)
        r2["events"][i][0] += 1
        r2["events"].sort(key=lambda e: e[0])
        t2 = json.dumps(r2)
        res = replay_results(t2)
        if res.get("results") != honest["claim"]:
            moved_text = t2
            break
    check("an input event moved by one frame gives another result (found one)", moved_text is not None)
    if moved_text:
        st, a = submit(moved_text, honest["claim"])
        v = wait_verified([a["id"]])[a["id"]] if st == 202 else {}
        check("an input event moved by one frame is refused", v.get("status") == "refused", "%s %s" % (st, v))
        print("      reason: " + v.get("reason", str(a)))

    other_seed = json.loads(text)
    other_seed["seed"] = honest["seed"] + 1
    st, a = submit(json.dumps(other_seed), honest["claim"])
    check("a replay of another seed than claimed is refused", st == 400 and "seed" in a.get("error", ""), "%s %s" % (st, a))
    print("      reason: " + a.get("error", ""))
    st, a = submit(json.dumps(other_seed), honest["claim"], seed=other_seed["seed"])
    v = wait_verified([a["id"]])[a["id"]] if st == 202 else {}
    check("a replay whose seed was changed is refused by its playback", v.get("status") == "refused", "%s %s" % (st, v))
    print("      reason: " + v.get("reason", str(a)))

    first = open(played[("alice", runs["alice"][0][0])][0]).read()
    st, a = submit(first, json.loads(first)["claim"], seed=json.loads(first)["seed"])
    check("a resubmitted run is refused", st == 409, "%s %s" % (st, a))
    print("      reason: " + a.get("error", ""))
    st, a = submit(text, honest["claim"], name="alice", token=tokens["bob"])
    check("another profile's token is refused", st == 401, "%s %s" % (st, a))
    print("      reason: " + a.get("error", ""))
    st, a = call("POST", "/v1/runs", {"name": "alice", "token": tokens["alice"], "seed": 1, "replay": "[" * 100000 + "]" * 100000, "claim": {}})
    check("a deeply nested request is refused", st == 400, "%s %s" % (st, a))
    st, a = call("POST", "/v1/profiles", {"name": "bad\nname"})
    check("a profile name the game would not show is refused", st == 400, "%s %s" % (st, a))

    # ------------------------------------------------------------ a server that is down
    server.terminate()
    server.wait(timeout=10)
    d = data_dir("carol-down", 2)
    subprocess.run([args.game, "--headless", "--scene", "GameScreen", "--seed", "9", "--autoplay", "--autoplay-skill",
                    "good", "--seconds", "900", "--data-dir", d, "--profile", "carol", "--services", "online",
                    "--server", base, "--trace", os.path.join(d, "trace.jsonl"), "--log-level", "error"],
                   check=True, timeout=300)
    lines = [json.loads(l) for l in open(os.path.join(d, "trace.jsonl"))]
    down = [l for l in lines if l["kind"] == "service" and l.get("name") == "gameServices"]
    check("a server that is down is one traced line", len(down) == 1 and down[0]["started"] is False, str(down))
    check("its run waits on the shelf", len(glob.glob(os.path.join(d, "replays", "run-*.json"))) == 1 and
          not os.path.exists(os.path.join(d, "replays", "sent.txt")))

    print("\nboards (all time):")
    for board in keys:
        print("  %-30s %s" % (board, ", ".join("%d. %s %d" % (e["rank"], e["name"], e["value"])
                                                for e in boards["boards"][board])))
finally:
    if server.poll() is None:
        server.terminate()
        server.wait(timeout=10)
    server_log.close()
    if failed == 0:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print("kept: " + work)

print("%d passed, %d failed" % (passed, failed))
sys.exit(1 if failed else 0)
