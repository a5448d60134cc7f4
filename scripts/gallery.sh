#!/usr/bin/env bash
# Renders the chart gallery of docs/images from the Release build (built here when needed):
# a natal round chart, an annual round chart with arrows and a selected palace group, a moving
# square chart, a natal chart with turned ring labels and houses, and a four-pillars sheet.
# Run it again whenever a drawing changes, and commit the images.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build/release"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target tavrel-cli >/dev/null
cli="$build/bin/tavrel-cli"

out="$top/docs/images"
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A data folder of its own, so the gallery never depends on the settings of the one running it.
export TAVREL_HOME="$scratch/home"
tilted="$scratch/tilted.ini"
printf '[tavrel]\r\niTilt=1\r\nb12Gong=1\r\n' >"$tilted"

birth=(--name 示例 --male --date "1984-02-10 09:30" --place 浙江省杭州)
annual=(--annual "2026-06-01 12:00")

"$cli" render "${birth[@]}" --out "$out/natal-round.png"
"$cli" render "${birth[@]}" --kind annual "${annual[@]}" --arrows --select-sector 午 \
  --out "$out/annual-round.png"
"$cli" render "${birth[@]}" --kind moving --style square --select-cell 4 \
  --out "$out/moving-square.png"
"$cli" render "${birth[@]}" --settings "$tilted" --out "$out/natal-tilted-houses.png"
"$cli" sheet "${birth[@]}" --out "$out/pillar-sheet.png"
ls -1 "$out"
