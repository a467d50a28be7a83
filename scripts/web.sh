#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, retinue.js, retinue.wasm and
# retinue.data, the content and font) with Debian's emscripten, then serves it on 127.0.0.1
# and prints the address. `--no-serve` only builds. Installs emscripten when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
for arg in "$@"; do
  case "$arg" in
    --no-serve) serve=0 ;;
    *) echo "web.sh: unknown argument '$arg' (only --no-serve)" >&2; exit 2 ;;
  esac
done
./scripts/setup.sh web

# The packaged optimizer finds its `acorn` module only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
objects=build/web-obj
# Header-only libraries seen through a folder of their own: the rest of /usr/include is the
# host's C library, which must stay out of a WebAssembly build.
mkdir -p build/web-include build/web
ln -sfn /usr/include/nlohmann build/web-include/nlohmann
ln -sfn /usr/include/stb build/web-include/stb
[ -f "$objects/build.ninja" ] || emcmake cmake -S app/web -B "$objects" -G Ninja \
  -DRETINUE_WEB_HEADERS="$PWD/build/web-include" -DRETINUE_WEB_FONT="$font" >/dev/null
cmake --build "$objects" -j"${JOBS:-$(nproc)}"
cp "$objects"/retinue.js "$objects"/retinue.wasm "$objects"/retinue.data build/web/
cp app/web/index.html app/web/retinue_page.js build/web/
echo "web: built build/web/ ($(du -sh build/web | cut -f1))"
[ "$serve" -eq 1 ] || exit 0

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
echo "web: serving http://127.0.0.1:$port/index.html (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
