#!/usr/bin/env bash
# Plays level after level for MINUTES (default 10) in one release process and reports what
# it saw: levels played, hangs, load errors, memory after warming up and at the end, and a
# crash if the process died of a signal.
set -uo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
JOBS=${JOBS:-4} ./scripts/build.sh release >/dev/null || exit 1
out=$(build/release/app/retinue run --soak "$minutes" --seed "${SEED:-1}")
status=$?
echo "$out"
if [ "$status" -gt 128 ]; then
  echo "soak: crashed with signal $((status - 128))" >&2
elif [ "$status" -ne 0 ]; then
  echo "soak: finished with hangs or errors (exit $status)" >&2
fi
exit "$status"
