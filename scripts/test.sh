#!/usr/bin/env bash
# Sets up, builds and runs every test: a short run of each fuzz target (FUZZ_SECONDS each,
# default 10; longer runs: ./scripts/fuzz.sh MINUTES), the release build, the sanitizer build,
# then the browser build in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
FUZZ_SECONDS=${FUZZ_SECONDS:-10} ./scripts/fuzz.sh
for flavour in release asan; do
  ./scripts/build.sh "$flavour"
  echo "== tests ($flavour)"
  (cd "build/$flavour" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j"${JOBS:-$(nproc)}")
done
./scripts/web_test.sh
