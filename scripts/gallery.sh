#!/usr/bin/env bash
# Renders the chart gallery of docs/images from the Release build (built here when needed):
# a natal round chart, an annual round chart with arrows and a selected palace group, a moving
# square chart, a pair chart with a second person on the outer ring, a natal chart with turned
# ring labels and houses, a four-pillars sheet, sixty years of the same life's timeline with its
# events, the first two pages of its printed report (pdftoppm), and the heat map of a star grid
# over a store of made-up births (python3 writes them, seeded).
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
"$cli" render "${birth[@]}" --kind pair --with-name 乙 --with-female --with-date "1990-05-01 08:00" \
  --with-place 北京市北京 --out "$out/pair-round.png"
"$cli" render "${birth[@]}" --settings "$tilted" --out "$out/natal-tilted-houses.png"
"$cli" sheet "${birth[@]}" --out "$out/pillar-sheet.png"
# The life's timeline of the same birth stored as a case with a few events.
"$cli" db add "${birth[@]}" >/dev/null
for event in "2002-09-01 学业 入大学" "2008-05-01 婚姻 成婚" "2008-05-01 事业 升职" \
  "2010-03-03 子女 长女出生" "2016-09-01 迁居 迁居上海" "2021-11-20 健康 手术"; do
  read -r date kind note <<<"$event"
  "$cli" db event add 1 --date "$date" --kind "$kind" --note "$note" >/dev/null
done
"$cli" timeline --case 1 --from 1984 --to 2043 --out "$out/life-timeline.png" >/dev/null
# The first two pages of the same case's printed report.
"$cli" report --case 1 --annual 2026 --timeline --out "$scratch/report.pdf" >/dev/null
pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$scratch/report.pdf" "$out/report-page1"
pdftoppm -r 60 -png -f 2 -l 2 -singlefile "$scratch/report.pdf" "$out/report-page2"
# Its first page as Taiwan and Hong Kong read it.
for region in tw hk; do
  "$cli" report --case 1 --annual 2026 --timeline --lang "zh-Hant-$region" \
    --out "$scratch/report-$region.pdf" >/dev/null
  pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$scratch/report-$region.pdf" \
    "$out/report-page1-hant-$region"
done

python3 - "$scratch" <<'PY'
import random, sys
random.seed(7)
for name, count in (("科学家", 1000), ("客户", 3000)):
    with open(f"{sys.argv[1]}/{name}.txt", "w") as f:
        for i in range(count):
            f.write(f"{name}{i} {'男女'[i % 2]} {random.randint(1900, 2010)}-{random.randint(1, 12)}-"
                    f"{random.randint(1, 28)}-{random.randint(0, 23)}:{random.randint(0, 59)}\n")
PY
store=(--db "$scratch/research.db")
"$cli" db import-birthdays "$scratch/科学家.txt" "$scratch/客户.txt" "${store[@]}" >/dev/null
"$cli" db chart-stats --grid mansions --category 科学家 "${store[@]}" \
  --out "$out/heat-map.png" >/dev/null
ls -1 "$out"
