#!/usr/bin/env bash
# The crowd workload at 100, 1,000, 5,000 and 10,000 followers, each in its own process pinned
# to one core (CORE, default 0), beside the figures another engine's headless build measured
# for the same workload (followers on rings under a moving rig, 300 triggers, 3,601 frames).
# Builds the release flavour first if it is not there.
#   bench/peer_comparison.sh [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-3601}
core=${CORE:-0}
program=build/release/bench/crowd_workload
[ -x "$program" ] || ./scripts/build.sh release >/dev/null
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$core")
declare -A peerMs=([100]=0.218 [1000]=2.05 [5000]=17.9 [10000]=38.9)
declare -A peerMb=([100]=58 [1000]=64 [5000]=91 [10000]=123)
printf '%-10s %14s %14s %8s %12s %12s\n' followers "ms/frame" "peer ms/frame" faster "peak MB" "peer peak MB"
for n in 100 1000 5000 10000; do
  line=$("${pin[@]}" "$program" --followers "$n" --frames "$frames")
  ms=$(sed -E 's/.*"ms_per_frame": ([0-9.]+).*/\1/' <<<"$line")
  mb=$(sed -E 's/.*"peak_mb": ([0-9.]+).*/\1/' <<<"$line")
  ratio=$(awk -v p="${peerMs[$n]}" -v m="$ms" 'BEGIN { printf "%.0fx", p / m }')
  printf '%-10s %14s %14s %8s %12s %12s\n' "$n" "$ms" "${peerMs[$n]}" "$ratio" "$mb" "${peerMb[$n]}"
done
