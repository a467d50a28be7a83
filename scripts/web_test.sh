#!/usr/bin/env bash
# The browser tests: builds build/web/ and runs tests/web/ (node's test runner) in headless
# Chromium. When emscripten, Chromium or the test's npm package cannot be had here, the tests
# are reported as skipped, with the reason.
set -euo pipefail
cd "$(dirname "$0")/.."
skip=""
if ! ./scripts/setup.sh web; then
  skip="emscripten or chromium cannot be installed here (apt-get failed)"
elif ! command -v node >/dev/null; then
  skip="no node to run the tests"
elif [ ! -d tests/web/node_modules/puppeteer-core ] &&
     ! (cd tests/web && npm ci --no-audit --no-fund --loglevel=error); then
  skip="puppeteer-core cannot be installed from npm"
elif ! ./scripts/web.sh --no-serve; then
  echo "web test: the browser build failed" >&2
  exit 1
fi
echo "== tests (web)"
if [ -n "$skip" ]; then
  echo "web tests skipped: $skip"
  command -v node >/dev/null || exit 0
fi
RETINUE_WEB_SKIP="$skip" node --test tests/web/
