#!/usr/bin/env bash
# A load test of zanshin-server on loopback (bounded in time and count), on SQLite and
# then on a throwaway PostgreSQL cluster: submissions and board reads a second, their
# p50/p99 latency, and replays verified per core-second.
#   scripts/online-load.sh [--clients N] [--runs N] [--seconds S] [GAME] [SERVER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
opts=()
while [ $# -gt 0 ] && [[ "$1" == --* ]]; do opts+=("$1" "$2"); shift 2; done
game="${1:-$root/build/game/zanshin}"
server="${2:-$root/build/server/zanshin-server}"
echo "== SQLite"
python3 "$root/tests/server/online_load.py" --game "$game" --server "$server" --port 18295 "${opts[@]}"
cluster="$(mktemp -d)"
trap '"$root/tests/server/pg_cluster.sh" stop "$cluster"' EXIT
conn="$("$root/tests/server/pg_cluster.sh" start "$cluster" 18396 | tail -1)"
echo "== PostgreSQL"
python3 "$root/tests/server/online_load.py" --game "$game" --server "$server" --port 18296 --postgres "$conn" "${opts[@]}"
