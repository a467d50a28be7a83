#!/usr/bin/env bash
# Plays the window as a person would, under a virtual X server driven by xdotool, and checks
# its keys: P pauses (the picture stands still) and resumes, M mutes and the choice reaches
# the settings file, losing focus pauses until the player resumes, R restarts the level, Q
# quits. Needs a release build (./scripts/build.sh). Prints one line per check; exit 1 if any
# failed.
set -uo pipefail
cd "$(dirname "$0")/.."
for tool in Xvfb xdotool import compare display; do
  command -v "$tool" >/dev/null || { echo "window_keys_check: $tool is missing (./scripts/setup.sh)"; exit 2; }
done
work=$(mktemp -d /tmp/retinue-keys-XXXXXX)
# A display number of its own: Xvfb picks a free one and says which.
Xvfb -displayfd 3 -screen 0 800x1000x24 3>"$work/display" >/dev/null 2>&1 & xvfb=$!
for _ in $(seq 40); do [ -s "$work/display" ] && break; sleep 0.25; done
export DISPLAY=:$(head -1 "$work/display")
game=""; viewer=""
finish() {
  [ -n "$viewer" ] && kill "$viewer" 2>/dev/null
  [ -n "$game" ] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
SDL_AUDIODRIVER=dummy build/release/app/retinue play --data-dir "$work/data" >"$work/log.txt" 2>&1 & game=$!
failed=0
check() {  # check WHAT COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failed=1; fi
}
shot() { import -window root "$work/$1.png"; }
same() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" /dev/null 2>&1)" = "0" ]; }
differ() { ! same "$1" "$2"; }
starts() { [ "$(grep -c '^Analytics Start' "$work/log.txt")" -ge "$1" ]; }
soundOn() { grep -q "\"soundOn\": $1" "$work/data/settings.json" 2>/dev/null; }
gone() { for _ in $(seq 20); do kill -0 "$game" 2>/dev/null || return 0; sleep 0.25; done; return 1; }

for _ in $(seq 40); do xdotool search --name '^Retinue$' >/dev/null 2>&1 && break; sleep 0.25; done
sleep 1
xdotool mousemove 400 600 click 1; sleep 1
check "the first tap starts the run" starts 1
xdotool key p; sleep 0.4; shot p1; sleep 0.6; shot p2
check "P pauses: the picture stands still" same p1 p2
xdotool key p; sleep 0.4; shot r1; sleep 0.6; shot r2
check "P again plays on" differ r1 r2
xdotool key m; sleep 0.4
check "M mutes, kept in the settings file" soundOn false
xdotool key m; sleep 0.4
check "M again unmutes" soundOn true
display -geometry 40x40+0+0 "$work/p1.png" & viewer=$!
sleep 1.5
xdotool windowfocus "$(xdotool search --name 'ImageMagick' | head -1)" 2>/dev/null; sleep 0.6
shot f1; sleep 0.6; shot f2
check "losing focus pauses" same f1 f2
kill "$viewer"; viewer=""; sleep 0.5
xdotool mousemove 400 600; xdotool windowfocus "$(xdotool search --name '^Retinue$' | head -1)" 2>/dev/null; sleep 0.6
shot f3; sleep 0.6; shot f4
check "focus back, still paused" same f3 f4
xdotool key Escape; sleep 0.4
xdotool key r; sleep 1.5
xdotool click 1; sleep 1
check "R restarts: the new run waits for its first tap again" starts 2
xdotool key q
check "Q quits" gone
wait "$game" 2>/dev/null; status=$?
game=""
check "with exit status 0" [ "$status" -eq 0 ]
exit $failed
