#!/usr/bin/env bash
# The game in a browser.
#   scripts/web.sh          builds the page and serves it on http://127.0.0.1:${PORT:-8080}/
#   scripts/web.sh build    builds the page only (build-web/game/zanshin.html)
#   scripts/web.sh test     builds the page and runs the browser test in headless chromium
#                           (scripts/web-test.cjs), ending with its "N passed, N failed" line
# The first run installs what it needs (scripts/install-deps.sh --web) and builds the
# libraries from Debian's sources into ${XDG_CACHE_HOME:-~/.cache}/zanshin-web
# (scripts/web-libs.sh); later runs reuse them. JOBS sets the build's parallelism.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
mode="${1:-serve}"
case "$mode" in serve | build | test) ;; *)
  echo "usage: scripts/web.sh [serve|build|test]" >&2
  exit 2
  ;;
esac
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
export JOBS="$jobs"
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

./scripts/install-deps.sh --web
cache="$(./scripts/web-libs.sh | tail -1)"

# The sound bank is generated on the desktop by the game's own synthesiser.
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target sounds zanshin

# What the page packs as its /assets: the art, tuning and animation data, the sounds, the font.
out="$root/build-web"
staged="$out/page-assets"
rm -rf "$staged" && mkdir -p "$staged/fonts"
for dir in sprites tuning anim; do cp -rL "assets/$dir" "$staged/$dir"; done
cp -rL build/assets/sounds "$staged/sounds"
find "$staged" -name README.md -delete
cp -L /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$staged/fonts/"

emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANSHIN_TESTS=OFF -DZANSHIN_BENCH=OFF \
  -DZANSHIN_DEV_TOOLS=OFF -DCMAKE_PREFIX_PATH="$cache/prefix" -DCMAKE_FIND_ROOT_PATH="$cache/prefix" \
  -DZANSHIN_WEB_ASSETS="$staged" >"$out/configure.log" 2>&1 || {
  tail -30 "$out/configure.log" >&2
  exit 1
}
cmake --build "$out" -j "$jobs" --target zanshin
page="$out/game"
echo "web: the page is $page/zanshin.html ($(du -h "$page/zanshin.wasm" | cut -f1) wasm, $(du -h "$page/zanshin.data" | cut -f1) data)"

case "$mode" in
  build) ;;
  serve)
    port="${PORT:-8080}"
    echo "web: open http://127.0.0.1:$port/zanshin.html (Ctrl-C stops)"
    exec python3 scripts/web-serve.py --root "$page" --port "$port"
    ;;
  test)
    # The test's browser driver comes from the npm registry, kept beside the libraries.
    tools="$cache/node"
    if [ ! -d "$tools/node_modules/playwright-core" ]; then
      mkdir -p "$tools"
      npm install --prefix "$tools" --no-audit --no-fund --loglevel=error playwright-core@1 >/dev/null
    fi
    exec env NODE_PATH="$tools/node_modules" ZANSHIN_DESKTOP="$root/build/game/zanshin" \
      ZANSHIN_PAGE="$page" node scripts/web-test.cjs
    ;;
esac
