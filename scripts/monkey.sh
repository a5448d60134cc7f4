#!/usr/bin/env bash
# Random input on the real main window for some minutes (default 1) in the Debug build with
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer. Fails on a crash, a sanitizer
# report or a store change no command may make; the seed it prints replays a run
# (TAVREL_MONKEY_SEED).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-1}

build="$top/build/debug"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVREL_SANITIZE=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tavrel_monkey_tests

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TAVREL_MONKEY_SECONDS=$((minutes * 60))

output=$(mktemp)
trap 'rm -f "$output"' EXIT
status=0
"$build/bin/tavrel_monkey_tests" 2>&1 | tee "$output" || status=$?
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$output"; then
    echo "monkey: the sanitizers reported a fault" >&2
    status=1
fi
exit "$status"
