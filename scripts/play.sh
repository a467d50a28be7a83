#!/usr/bin/env bash
# Sets up, builds and runs the game: in a window when there is a display, otherwise the
# headless runner plays the first level and prints its log and result.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh release
bin=build/release/app/retinue
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$bin" play --help >/dev/null 2>&1; then
  exec "$bin" play "$@"
fi
echo "play.sh: no display here; running the headless runner instead"
if [ -f content/scenes/Level1.json ]; then
  exec "$bin" run --scene Start --input content/scripts/level1_win.txt --until-result --data-dir "${TMPDIR:-/tmp}/retinue-demo" "$@"
fi
exec "$bin" run --scene Sample --seconds 3 "$@"
