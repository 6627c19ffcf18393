#!/usr/bin/env bash
# Long fuzz runs with clang's libFuzzer (the fuzz preset: clang, AddressSanitizer,
# UndefinedBehaviorSanitizer), one per target, in parallel. The committed corpus
# is read, never written: new inputs libFuzzer finds go to build-fuzz/corpus/,
# and a crashing input to build-fuzz/artifacts/ (add it to tests/fuzz/corpus/
# once the fault is mended, so the ctest replay keeps it).
#   scripts/fuzz.sh [RUNS] [TARGET...]   (default 1000000 inputs; targets input_script save_store pref_store score_store)
# The short form runs in ctest on every build (fuzz.fuzz_* tests: the corpus and
# a fixed set of mutations, both gcc presets).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
runs="${1:-1000000}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(input_script save_store pref_store score_store)
./scripts/install-deps.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-4}" $(printf -- '--target fuzz_%s ' "${targets[@]}")
mkdir -p build-fuzz/artifacts
declare -A maxlen=([input_script]=8192 [save_store]=65536 [pref_store]=65536 [score_store]=65536)
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$t"
  (
    start=$(date +%s)
    # No leak checking: SQLite and SDL keep process-wide caches on purpose.
    ASAN_OPTIONS=detect_leaks=0 "build-fuzz/tests/fuzz/fuzz_$t" -runs="$runs" -max_len="${maxlen[$t]}" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/artifacts/$t-" "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t" \
      > "build-fuzz/$t.log" 2>&1
    rc=$?
    echo "fuzz $t: $runs inputs in $(( $(date +%s) - start )) s, exit $rc (log: build-fuzz/$t.log)"
    exit $rc
  ) &
  pids+=($!)
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
