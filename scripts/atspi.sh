#!/usr/bin/env bash
# Drives the window program `tavrel` by the names of its controls through the accessibility bus
# (scripts/atspi_drive.py): under its own session bus and Xvfb display, on a scratch data
# folder. Exit status 0 when every step and check passed, 77 when the tools for it are missing.
#
# usage: scripts/atspi.sh [PROGRAM]   (default: build/debug/bin/tavrel)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/debug/bin/tavrel}")

for tool in dbus-run-session Xvfb sqlite3; do
  if ! command -v "$tool" >/dev/null; then
    echo "atspi: $tool is missing (scripts/setup.sh installs it)"
    exit 77
  fi
done
# The system's interpreter, which the Debian package of pyatspi serves.
python=/usr/bin/python3
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
  echo "atspi: python3-pyatspi is missing (scripts/setup.sh installs it)"
  exit 77
fi
[ -x "$program" ] || { echo "atspi: no program $program"; exit 1; }

scratch=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || { kill "$xvfb"; wait "$xvfb"; }; rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
mkdir "$scratch/home" "$scratch/export"

# A display of its own, on a number no recent run used. It does not reset when its first client
# (the accessibility bus looking for its address) leaves, which would refuse the program.
display=$((100 + RANDOM % 800))
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1600x1050x24 -nolisten tcp -noreset 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -S "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done
[ -S "/tmp/.X11-unix/X$display" ] || { echo "atspi: Xvfb did not start"; cat "$scratch/xvfb.log"; exit 1; }
export DISPLAY=":$display"
export XDG_RUNTIME_DIR="$scratch/runtime"
# Qt offers its accessibility tree on the bus without waiting for a screen reader to ask.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export QT_QPA_PLATFORM=xcb
# A sanitised build reports leaks as the tests do, with the same list of Qt's own. Strict string
# checks stay off here: libxkbcommon-x11, which only a real X display loads, reads its atom names
# with strndup past their ends, inside the library.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$top/scripts/lsan.supp:print_suppressions=0}"
asan="${ASAN_OPTIONS:-}"
export ASAN_OPTIONS="${asan//strict_string_checks=1/strict_string_checks=0}"

dbus-run-session -- "$python" "$top/scripts/atspi_drive.py" \
  "$program" "$scratch/home" "$scratch/export"
