#!/usr/bin/env bash
# Builds Tavrel twice and runs every test in both: Debug with AddressSanitizer and
# UndefinedBehaviorSanitizer, and Release, the build users get (a fault can hide in either).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Where the time goes: each step's seconds, listed at the end.
steps=()
step() {
    local name=$1 start=$SECONDS
    shift
    "$@"
    steps+=("$(printf '%6ds  %s' $((SECONDS - start)) "$name")")
}
trap 'printf "test: %s\n" "${steps[@]}" "$(printf "%6ds  in all" "$SECONDS")"' EXIT
step "set-up" "$top/scripts/setup.sh"

# New build trees use Ninja, which compiles a program's files while the libraries below it are
# still linking and so keeps every core busy; a tree made earlier keeps its generator.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
build="$top/build/debug"
release="$top/build/release"
# clang compiles the sanitizer tree (its unoptimised code with the sanitizers in about half the
# time g++ takes, and the fuzz targets with it) and lld links it; the Release tree, the build
# users get, is g++'s, so two compilers read the code. A tree made earlier keeps its compiler.
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTAVREL_SANITIZE=ON \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld >/dev/null
step "Debug build" cmake --build "$build" --parallel "$(nproc)"
cmake -S "$top" -B "$release" -DCMAKE_BUILD_TYPE=Release >/dev/null
step "Release build" cmake --build "$release" --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# One more test than cores: the tests that wait (on locks, a fixed-length run, a bus) leave
# their core to another.
jobs=$(($(nproc) + 1))
step "Debug tests" ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@"
echo "test: the same tests in the Release build"
step "Release tests" ctest --test-dir "$release" --output-on-failure --parallel "$jobs" "$@"
step "install check" "$top/scripts/check_install.sh" "$build"
# The Debian package of the Release tree, the programs users get: its listing, lintian, and the
# programs run from it unpacked.
step "package" "$top/scripts/package.sh" "$release"
step "package check" "$top/scripts/check_install.sh" "$release" "$top/build/package/tavrel_"*.deb
