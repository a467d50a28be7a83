#!/usr/bin/env bash
# Sets up, builds and runs every test: the release build, then the sanitizer build, then the
# browser build in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
for flavour in release asan; do
  ./scripts/build.sh "$flavour"
  echo "== tests ($flavour)"
  (cd "build/$flavour" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j"${JOBS:-$(nproc)}")
done
./scripts/web_test.sh
