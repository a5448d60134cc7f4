#!/usr/bin/env bash
# Takes the window screenshots of docs/images with the Release build (built here when needed):
# the program starts under Xvfb on a scratch data folder, casts a chart from its input panel and
# saves the three pages, the annual-time picker, the tool windows and the window under the dark
# skin, and a stored case with its events and its birth-time rectification.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build="$top/build/release"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target screenshot_tour tavrel_data tavrel_translations >/dev/null

out="$top/docs/images"
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TAVREL_HOME="$scratch/home"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1600x1050x24" "$build/bin/screenshot_tour" "$out"

# The same windows in traditional characters, as a Taiwan and a Hong Kong locale start them: the
# main window and the research window are kept.
for region in TW HK; do
  rm -rf "$TAVREL_HOME" "$scratch/hant"
  mkdir -p "$scratch/hant"
  LANG=zh_$region.UTF-8 xvfb-run -a -s "-screen 0 1600x1050x24" "$build/bin/screenshot_tour" \
    "$scratch/hant"
  suffix=$([ "$region" = TW ] && echo hant || echo hant-hk)
  cp "$scratch/hant/window-chart.png" "$out/window-chart-$suffix.png"
  cp "$scratch/hant/window-analysis.png" "$out/window-analysis-$suffix.png"
  cp "$scratch/hant/research-window.png" "$out/research-window-$suffix.png"
done
