#!/usr/bin/env bash
# Builds the fuzz targets with clang 16 and libFuzzer and runs each for MINUTES (default 1),
# starting from the seed corpus in tests/fuzz/corpus/. A finding stops with the input that
# caused it in build/fuzz/findings/; make it a test with that input as a fixture.
# FUZZ_SECONDS, when set, overrides MINUTES (./scripts/test.sh runs each target briefly).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-$(( ${1:-1} * 60 ))}
if ! command -v clang++-16 >/dev/null; then
  echo "fuzz: clang++-16 is not installed (scripts/setup.sh installs it); skipped" >&2
  exit 0
fi
dir=build/fuzz
[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=None \
  "-DCMAKE_CXX_FLAGS=-O1 -g1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  -DRETINUE_FUZZ=ON -DRETINUE_DESKTOP=OFF -DRETINUE_BENCH=OFF >/dev/null
cmake --build "$dir" -j"${JOBS:-$(nproc)}"
mkdir -p "$dir/findings"
for target in scene template settings input_script; do
  work="$dir/corpus/$target"  # the seeds plus what the runs found; the repository's seeds stay as they are
  mkdir -p "$work"
  for seed in tests/fuzz/corpus/"$target"/*; do
    [ -e "$work/$(basename "$seed")" ] || cp "$seed" "$work/"
  done
  echo "== fuzz $target (${seconds}s)"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$dir/tests/fuzz/fuzz_$target" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$dir/findings/$target-" -print_final_stats=0 2>"$dir/$target.log" \
    || { tail -40 "$dir/$target.log" >&2; echo "fuzz: $target found a fault; its input is in $dir/findings/" >&2; exit 1; }
  grep -E "^#[0-9]+.*DONE" "$dir/$target.log" | tail -1 || true
done
