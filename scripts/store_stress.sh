#!/usr/bin/env bash
# Many tavrel-cli processes import, add, change, delete, reorganise, back up and restore cases on
# one scratch store for some seconds (default 60), then the store is checked against what each
# process reported (tests/stress/store_stress.py). Without PROGRAM it builds and runs the Debug
# build's tool, with the sanitizers. Exit status 0 when nothing was wrong, 77 without python3.
#
# usage: scripts/store_stress.sh [SECONDS] [PROGRAM]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}

if ! command -v python3 >/dev/null; then
  echo "store stress: python3 is missing"
  exit 77
fi
if [ $# -ge 2 ]; then
  program=$2
else
  build="$top/build/debug"
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVREL_SANITIZE=ON >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target tavrel-cli
  program="$build/bin/tavrel-cli"
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
exec python3 "$top/tests/stress/store_stress.py" "$program" --seconds "$seconds"
