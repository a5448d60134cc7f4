#!/usr/bin/env bash
# Renders the application icon's PNG sizes from tavrel.svg into icons/; run after editing the SVG
# and commit the results, so a build needs no SVG renderer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$here/icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$here/tavrel.svg" -o "$here/icons/${size}x${size}/org.tavrel.Tavrel.png"
done
