#!/usr/bin/env bash
# Builds Tavrel twice and runs every test in both: Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer, and Release, the build users get (a fault can hide in either).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"

build="$top/build/debug"
release="$top/build/release"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVREL_SANITIZE=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
cmake -S "$top" -B "$release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$release" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" "$@")
echo "test: the same tests in the Release build"
(cd "$release" && ctest --output-on-failure --parallel "$(nproc)" "$@")
"$top/scripts/check_install.sh" "$build"
# The Debian package of the same tree: its listing, lintian, and the programs run from it unpacked.
"$top/scripts/package.sh" "$build"
"$top/scripts/check_install.sh" "$build" "$top/build/package/tavrel_"*.deb
