#!/usr/bin/env python3
"""A load test of zanshin-server on loopback, bounded in time and count: CLIENTS
concurrent clients submit honest bot runs (each its own profile and replay) and read
the boards; prints submissions and board reads a second, their latency p50/p99, and
the replays verified per core-second of playback.

  online_load.py --game BIN --server BIN [--postgres CONNINFO] [--clients N] [--runs N] [--seconds S]"""
from play_support import free_port, fresh_data
import argparse, json, os, shutil, sqlite3, statistics, subprocess, sys, tempfile, threading, time, urllib.request

ap = argparse.ArgumentParser()
ap.add_argument("--game", required=True)
ap.add_argument("--server", required=True)
ap.add_argument("--postgres", default="")
ap.add_argument("--port", type=int, default=18295)
ap.add_argument("--clients", type=int, default=8)
ap.add_argument("--runs", type=int, default=40, help="honest runs made and submitted")
ap.add_argument("--seconds", type=float, default=10.0, help="how long the readers read")
ap.add_argument("--workers", type=int, default=2)
args = ap.parse_args()
if args.port == 0:
    args.port = free_port()
work = tempfile.mkdtemp(prefix="zanshin-load-")
base = "http://127.0.0.1:%d" % args.port


def call(method, path, body=None):
    data = json.dumps(body).encode() if body is not None else None
    req = urllib.request.Request(base + path, data=data, method=method, headers={"Content-Type": "application/json"})
    t = time.perf_counter()
    try:
        with urllib.request.urlopen(req, timeout=30) as r:
            out = r.status, json.loads(r.read())
    except urllib.error.HTTPError as e:
        out = e.code, {}
    return out, time.perf_counter() - t


def make_run(i):
    d = fresh_data(os.path.join(work, "run%d" % i), i % 5)
    subprocess.run([args.game, "--headless", "--scene", "GameScreen", "--seed", str(100 + i), "--autoplay",
                    "--autoplay-skill", ("good", "sloppy", "perfect")[i % 3], "--seconds", "1200", "--data-dir", d,
                    "--log-level", "error"], check=True, timeout=600)
    f = [x for x in os.listdir(os.path.join(d, "replays")) if x.endswith(".json")][0]
    return open(os.path.join(d, "replays", f)).read()


print("making %d honest runs ..." % args.runs, flush=True)
replays = [make_run(i) for i in range(args.runs)]
frames = [json.loads(r)["endFrame"] for r in replays]
cmd = [args.server, "--listen", "127.0.0.1:%d" % args.port, "--game", args.game, "--workers", str(args.workers),
       "--rate", "1000000", "--submit-rate", "1000000", "--register-rate", "1000000"]
cmd += ["--postgres", args.postgres] if args.postgres else ["--data", os.path.join(work, "server")]
server = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    for _ in range(100):
        try:
            if call("GET", "/v1/health")[0][0] == 200:
                break
        except Exception:
            time.sleep(0.1)
    tokens = []
    for i in range(args.runs):
        (st, a), _ = call("POST", "/v1/profiles", {"name": "p%d" % i})
        tokens.append(a["token"])
    submit_lat, read_lat, ids = [], [], []
    lock = threading.Lock()
    todo = list(range(args.runs))
    stop = threading.Event()

    def submitter():
        while True:
            with lock:
                if not todo:
                    return
                i = todo.pop()
            r = json.loads(replays[i])
            (st, a), dt = call("POST", "/v1/runs", {"name": "p%d" % i, "token": tokens[i], "seed": r["seed"],
                                                    "replay": replays[i], "claim": r["claim"]})
            with lock:
                submit_lat.append(dt)
                if st == 202:
                    ids.append(a["id"])

    def reader(k):
        paths = ["/v1/boards?scope=week&top=10", "/v1/board?name=Highest%20Score&scope=all&top=50",
                 "/v1/profiles/p%d/ranks?scope=week" % k, "/v1/board?name=Highest%%20Streak&around=p%d&count=5" % k]
        n = 0
        while not stop.is_set():
            (st, _), dt = call("GET", paths[n % len(paths)])
            n += 1
            with lock:
                read_lat.append(dt)

    t0 = time.perf_counter()
    readers = [threading.Thread(target=reader, args=(k,)) for k in range(args.clients)]
    subs = [threading.Thread(target=submitter) for _ in range(args.clients)]
    for t in readers + subs:
        t.start()
    for t in subs:
        t.join()
    t_submitted = time.perf_counter() - t0
    while True:
        (st, h), _ = call("GET", "/v1/health")
        if h.get("verified", 0) >= len(ids) or time.perf_counter() - t0 > 600:
            break
        time.sleep(0.05)
    t_verified = time.perf_counter() - t0
    time.sleep(max(0.0, args.seconds - (time.perf_counter() - t0)))
    stop.set()
    for t in readers:
        t.join()
    t_all = time.perf_counter() - t0
    (st, h), _ = call("GET", "/v1/health")
    states = [call("GET", "/v1/runs/%d" % i)[0][1].get("status") for i in ids]

    def pct(xs, p):
        xs = sorted(xs)
        return xs[min(len(xs) - 1, int(len(xs) * p))] * 1000 if xs else 0

    print("store: %s, %d clients, %d verification workers" % ("postgres" if args.postgres else "sqlite", args.clients, args.workers))
    print("runs: %d submitted in %.2f s (%.1f a second), %d accepted, all verified after %.2f s"
          % (len(ids), t_submitted, len(ids) / t_submitted, states.count("accepted"), t_verified))
    print("submit latency: p50 %.1f ms, p99 %.1f ms" % (pct(submit_lat, 0.5), pct(submit_lat, 0.99)))
    print("board reads: %d in %.2f s (%.0f a second), p50 %.1f ms, p99 %.1f ms"
          % (len(read_lat), t_all, len(read_lat) / t_all, pct(read_lat, 0.5), pct(read_lat, 0.99)))
    cpu = h.get("playbackCpuSeconds", 0.0)
    print("verification: %d replays (median %d frames, %.0f s of play), %.2f s of playback CPU: %.1f replays a core-second, %.0fx real time"
          % (h.get("verified", 0), statistics.median(frames), statistics.median(frames) / 60.0, cpu,
             h.get("verified", 0) / cpu if cpu else 0, (sum(frames) / 60.0) / cpu if cpu else 0))
finally:
    server.terminate()
    server.wait(timeout=10)
    shutil.rmtree(work, ignore_errors=True)
