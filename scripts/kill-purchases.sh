#!/usr/bin/env bash
# Purchases must be stored whole: a game killed (SIGKILL) at any moment of a shop
# session of 200 purchases leaves save.db holding the inventory as it was after some
# number k of them, never a mix: the coins of a purchase never gone without its item,
# nor an item there without its coins paid. Coins plus the price of everything held
# always add up to the starting wallet.
#
#   scripts/kill-purchases.sh [--rounds N] [BIN]     default 200 rounds; exit 1 on a mix
#
# The session opens the shop on a save holding 999,999 coins and buys, by the buttons'
# names, plates, teardrops and statues, every level of the four charms and every
# one-time item, each through its confirmation. Each round starts it on a copy of that
# save and kills it after a random delay within the session's length.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds=200
if [ "${1:-}" = --rounds ]; then rounds="$2"; shift 2; fi
bin="${1:-$root/build/game/zanshin}"
command -v sqlite3 >/dev/null || { echo "kill-purchases: sqlite3 is needed" >&2; exit 2; }
command -v bc >/dev/null || { echo "kill-purchases: bc is needed" >&2; exit 2; }
[ -x "$bin" ] || { echo "kill-purchases: no game at $bin" >&2; exit 2; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tuning="$root/assets/tuning/items.json"

# The catalogue in the stored orders: tuning id and button name.
consumables=(dragons_teardrop:DragonsTeardrop steel_plate:SteelPlate lapis_lazuli_plate:LapisLazuliPlate
             realgar_plate:RealgarPlate jizo_statue:JizoStatue)
charms=(maneki_neko:ManekiNeko komainu:Komainu hotei:Hotei seven_lucky_gods:SevenLuckyGods)
specials=(tanuki_pendant:TanukiPendant hydra_pendant:HydraPendant phoenix_pendant:PhoenixPendant
          fish_eyed_monocular:FishEyedMonocular white_rabbits_foot:WhiteRabbitsFoot
          black_tortoise_pendant:BlackTortoisePendant white_tiger_pendant:WhiteTigerPendant)
legendaries=(eight_span_mirror:EightSpanMirror heavenly_sword:HeavenlySword grand_jewel:GrandJewel
             undying_light_of_amaterasu:UndyingLightOfAmaterasu)
price() {  # json path under the item -> whole number
  sqlite3 :memory: "SELECT json_extract(readfile('$tuning'), '\$.items.$1')"
}

# The 200 purchases: a charm level every eighth, a one-time item every eighth, the
# rest the five consumables in turn. Each is "kind index button cost".
wallet0=999999
plan=()
charmStep=0; oneStep=0
onetimes=("${specials[@]/#/s:}" "${legendaries[@]/#/l:}")
for ((i = 0; i < 200; i++)); do
  if ((i % 8 == 3 && charmStep < 16)); then
    c=$((charmStep % 4)); level=$((charmStep / 4))
    id="${charms[$c]%%:*}"
    plan+=("h $c ${charms[$c]##*:}UpgradeButton $(price "$id.upgradeCost[$level]")")
    charmStep=$((charmStep + 1))
  elif ((i % 8 == 6 && oneStep < ${#onetimes[@]})); then
    entry="${onetimes[$oneStep]}"; kind="${entry%%:*}"; rest="${entry#*:}"
    if [ "$kind" = s ]; then idx=$oneStep; else idx=$((oneStep - ${#specials[@]})); fi
    plan+=("$kind $idx ${rest##*:}PurchaseButton $(price "${rest%%:*}.cost")")
    oneStep=$((oneStep + 1))
  else
    c=$((i % 5))
    plan+=("c $c ${consumables[$c]##*:}PurchaseButton $(price "${consumables[$c]%%:*}.cost")")
  fi
done

# The stored state after each number k of purchases, as read_state prints it.
declare -A stateAt=()
cons=(0 0 0 0 0); lev=(0 0 0 0); spe=(0 0 0 0 0 0 0); leg=(0 0 0 0); wallet=$wallet0
snapshot() { echo "$wallet ${cons[*]} ${lev[*]} ${spe[*]} ${leg[*]}"; }
stateAt["$(snapshot)"]=0
for ((k = 1; k <= 200; k++)); do
  read -r kind idx _ cost <<<"${plan[$((k - 1))]}"
  wallet=$((wallet - cost))
  case $kind in
    c) cons[$idx]=$((cons[$idx] + 1)) ;;
    h) lev[$idx]=$((lev[$idx] + 1)) ;;
    s) spe[$idx]=1 ;;
    l) leg[$idx]=1 ;;
  esac
  stateAt["$(snapshot)"]=$k
done
final="$(snapshot)"

# The session: the shop's blocker is down from the first frame; three frames a purchase.
{
  f=10
  for entry in "${plan[@]}"; do
    read -r _ _ button _ <<<"$entry"
    echo "{\"frame\":$f,\"click\":\"$button\"}"
    echo "{\"frame\":$((f + 1)),\"click\":\"ConfirmMessageConfirmButton\"}"
    echo "{\"frame\":$((f + 2)),\"click\":\"OKButton\"}"
    f=$((f + 3))
  done
} > "$work/session.jsonl"
last=$((10 + 3 * 200 + 20))

# The save before: the coins and nothing else.
mkdir -p "$work/before"
sqlite3 "$work/before/save.db" "PRAGMA journal_mode = WAL;
  CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID;
  INSERT INTO kv VALUES('wallet', 'int64', $wallet0);" >/dev/null
args=(--headless --scene ShopScreen --log-level error --input "$work/session.jsonl" --frames "$last")

read_state() {  # save.db -> "wallet consumables... charms... specials... legendaries..."
  local q="SELECT IFNULL((SELECT value FROM kv WHERE key='wallet'), 0)"
  local n key count
  for n in "consumables 5" "charms 4" "specials 7" "legendaries 4"; do
    read -r key count <<<"$n"
    for ((i = 0; i < count; i++)); do q+=", IFNULL((SELECT value FROM kv WHERE key='${key}_$i'), 0)"; done
  done
  sqlite3 -separator ' ' "$1" "$q"
}

# The unkilled session must buy all 200, at the prices above.
cp -r "$work/before" "$work/ref"
start=$(date +%s%N)
"$bin" "${args[@]}" --data-dir "$work/ref" >/dev/null 2>&1
span_us=$(( ($(date +%s%N) - start) / 1000 ))
got="$(read_state "$work/ref/save.db")"
[ "$got" = "$final" ] || { echo "kill-purchases: the unkilled session ends at '$got', not '$final'" >&2; exit 1; }
echo "the session: 200 purchases in $((span_us / 1000)) ms; $wallet0 coins become $wallet"

bad=0; early=0; mid=0; done_=0
for ((r = 1; r <= rounds; r++)); do
  d="$work/round"
  rm -rf "$d" && cp -r "$work/before" "$d"
  "$bin" "${args[@]}" --data-dir "$d" >/dev/null 2>&1 &
  pid=$!
  delay_us=$(( (RANDOM * 32768 + RANDOM) % (span_us + 1) ))
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  got="$(read_state "$d/save.db" 2>&1 || true)"
  k="${stateAt[$got]:-}"
  if [ -z "$k" ]; then
    echo "round $r: a save no purchase leaves: '$got' (killed after ${delay_us} us)"
    bad=$((bad + 1))
    if [ -n "${KEEP:-}" ]; then mkdir -p "$KEEP" && cp -r "$d" "$KEEP/round-$r"; fi
  elif [ "$k" = 0 ]; then early=$((early + 1))
  elif [ "$k" = 200 ]; then done_=$((done_ + 1))
  else mid=$((mid + 1))
  fi
done
echo "$rounds rounds: $early before the first purchase, $mid between two purchases, $done_ after the last, $bad mixed"
[ "$bad" = 0 ]
