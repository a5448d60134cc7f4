#!/usr/bin/env bash
# Runs the window tests that need a real window manager (tests/app/window_manager_test.cpp) on a
# private X server (Xvfb) with openbox, which frames and places the windows as a desktop does.
# Exits with 77, ctest's skip, when Xvfb or openbox is missing (scripts/setup.sh installs them).
# Usage: window_manager_test.sh build/release/bin/tavrel_app_tests
set -euo pipefail
tests=${1:?usage: window_manager_test.sh <tavrel_app_tests>}
if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
  echo "window_manager_test: Xvfb or openbox is missing, skipped"
  exit 77
fi

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1600x1050x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || { echo "window_manager_test: Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$scratch/display")"

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
# openbox announces itself on the root window once it manages the screen.
if command -v xprop >/dev/null; then
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
else
  sleep 1
fi

export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The X keyboard library hands strndup a buffer that is not NUL-terminated, which strndup allows
# but the sanitizer's strict string checks report; the X platform needs it, so they are off here.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0" \
  QT_QPA_PLATFORM=xcb "$tests" --gtest_filter='*WindowManager*'
