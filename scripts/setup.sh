#!/usr/bin/env bash
# Installs the Debian packages the project needs; quick when they are already there.
# `setup.sh web` adds the browser build's (emscripten) and the browser test's (chromium).
set -euo pipefail
packages=(
  cmake g++ ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcli11-dev libstb-dev libjemalloc-dev
  libsdl2-dev libepoxy-dev libegl-dev libegl1-mesa-dev libgl1-mesa-dri
  fonts-dejavu-core xvfb xauth
  xdotool imagemagick
)
if [ "${1:-}" = web ]; then
  packages+=(emscripten chromium)
  # npm installs the browser test's driver; some machines' Node.js brings its own npm.
  command -v npm >/dev/null || packages+=(npm)
fi
# The fuzz targets' compiler (scripts/fuzz.sh); without it the tests still run, unfuzzed.
optional=(clang-16 libclang-rt-16-dev)
missing=()
for p in "${packages[@]}" "${optional[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${packages[@]}"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${optional[@]}" ||
  echo "setup: ${optional[*]} could not be installed; the fuzz targets will be skipped"
