#!/usr/bin/env bash
# Builds the Debian package of Tavrel from a Release build into build/package/ and checks it with
# lintian (no errors allowed; warnings are listed).
# usage: scripts/package.sh [build folder, default build/release]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build=${1:-$top/build/release}
if [ $# -eq 0 ]; then
  cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --parallel "$(nproc)" --target tavrel tavrel-cli tavrel_man_page tavrel_window_man_page tavrel_translations tavrel_changelog tavrel_data
fi
out="$top/build/package"
mkdir -p "$out"
rm -f "$out"/tavrel_*.deb
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
debs=("$out"/tavrel_*.deb)
deb=${debs[0]}
dpkg-deb -c "$deb"
lintian --fail-on error "$deb"
echo "package.sh: $deb"
