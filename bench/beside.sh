#!/usr/bin/env bash
# The formation frames of the code now beside those of an earlier commit, run in turns on one
# core (CORE, default 0) so that both see the same machine: the crowd's speed targets are
# stated against "the code before". Builds both release benches (the earlier one in a
# worktree under build/beside-REV, left there for the next run). Prints each run's
# 1,000 and 10,000 frames and their ratio, as the crowd bench does.
#   bench/beside.sh REV [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:?usage: bench/beside.sh REV [RUNS]}
runs=${2:-3}
core=${CORE:-0}
git rev-parse --verify --quiet "$rev^{commit}" >/dev/null || { echo "beside.sh: no commit '$rev'" >&2; exit 2; }
short=$(git rev-parse --short "$rev")
tree=build/beside-$short
[ -x build/release/bench/crowd_bench ] || ./scripts/build.sh release >/dev/null
if [ ! -x "$tree/build/release/bench/crowd_bench" ]; then
  [ -d "$tree" ] || git worktree add --detach "$tree" "$rev" >/dev/null
  (cd "$tree" && ./scripts/build.sh release >/dev/null)
fi
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$core")
for ((i = 1; i <= runs; i++)); do
  for side in "$short:$tree/build/release/bench/crowd_bench" "now:build/release/bench/crowd_bench"; do
    name=${side%%:*}
    line=$("${pin[@]}" "${side#*:}" --benchmark_filter=Formation --benchmark_repetitions=3 --benchmark_color=false 2>/dev/null |
      grep 'formation frame' | sed 's/\x1b\[[0-9;]*m//g')
    printf '%-8s %s\n' "$name" "$line"
  done
done
