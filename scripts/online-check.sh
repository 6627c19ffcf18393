#!/usr/bin/env bash
# The online leaderboards end to end: starts a zanshin-server on 127.0.0.1, plays bot
# runs of two profiles through the game's online provider, reads the boards, tries the
# cheats and ends with its "N passed, N failed" line.
#   scripts/online-check.sh [--postgres] [--quick] [--port N] [GAME] [SERVER]    (--port 0: any free one)
# --postgres runs the same against a throwaway PostgreSQL cluster (as a user that is
# not root) instead of the server's embedded SQLite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
pg=0; extra=(); port=18291
while [ $# -gt 0 ]; do
  case "$1" in
    --postgres) pg=1 ;;
    --quick) extra+=(--quick) ;;
    --port) port="$2"; shift ;;
    *) break ;;
  esac
  shift
done
game="${1:-$root/build/game/zanshin}"
server="${2:-$root/build/server/zanshin-server}"
if [ "$pg" = 1 ]; then
  cluster="$(mktemp -d)"
  trap '"$root/tests/server/pg_cluster.sh" stop "$cluster"' EXIT
  pgport="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  conn="$("$root/tests/server/pg_cluster.sh" start "$cluster" "$pgport" | tail -1)"
  python3 "$root/tests/server/online_check.py" --game "$game" --server "$server" --port "$port" \
    --postgres "$conn" "${extra[@]}"
else
  exec python3 "$root/tests/server/online_check.py" --game "$game" --server "$server" --port "$port" "${extra[@]}"
fi
