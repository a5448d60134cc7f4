#!/usr/bin/env bash
# Installs the Debian 12 packages Tavrel needs to build, run and test; does nothing when all are
# present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools
  libopencc-dev opencc
  libsqlite3-dev sqlite3
  libhowardhinnant-date-dev tzdata
  unicode-cldr-core unicode-data
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk xvfb xauth openbox
  dbus at-spi2-core python3-pyatspi
  poppler-utils libreoffice-writer-nogui
  libswe-dev swe-basic-data
  clang libclang-rt-14-dev lld
  desktop-file-utils appstream help2man librsvg2-bin lintian file
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
