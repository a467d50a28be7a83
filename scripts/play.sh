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
echo "play.sh: no display here; playing Level1 with the headless runner instead"
demo=$(mktemp -d "${TMPDIR:-/tmp}/retinue-demo.XXXXXX")
# A fresh data folder, so the demo always starts at level 1: the level is won, the next-level
# button is pressed, and the run ends a moment later in Level2.
"$bin" run --scene Start --input content/scripts/level1_win.txt --until-result --data-dir "$demo/data" "$@"
# And a picture of the level halfway, drawn offscreen.
if "$bin" shot --scene Level1 --input content/scripts/level1_win.txt --at 5 --out "$demo/level1.png" \
     --size 1080x1920 --data-dir "$demo/shot-data" >/dev/null 2>&1; then
  echo "play.sh: a frame of Level1 at 5 s is in $demo/level1.png"
fi
