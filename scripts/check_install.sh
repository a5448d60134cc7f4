#!/usr/bin/env bash
# Installs a built tree into a scratch root and checks what a desktop and a user meet: the files
# at their places, the menu entry and metainfo by their validators, the bash completion, and the
# installed tavrel-cli seeding a fresh data folder on its first start and keeping the user's
# changes on the next.
# usage: scripts/check_install.sh [build folder, default build/debug] [package.deb]
# With a package, the scratch root is the package unpacked (dpkg -x) instead of cmake --install.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build/debug}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check_install: $*" >&2
  exit 1
}

if [ $# -ge 2 ]; then
  dpkg-deb -x "$2" "$scratch/root"
else
  DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
fi
prefix="$scratch/root/usr"

for file in bin/tavrel bin/tavrel-cli share/tavrel/dat/address.ini \
  share/applications/org.tavrel.Tavrel.desktop share/metainfo/org.tavrel.Tavrel.metainfo.xml \
  share/icons/hicolor/scalable/apps/org.tavrel.Tavrel.svg \
  share/icons/hicolor/48x48/apps/org.tavrel.Tavrel.png \
  share/icons/hicolor/256x256/apps/org.tavrel.Tavrel.png \
  share/man/man1/tavrel-cli.1.gz share/man/man1/tavrel.1.gz \
  share/bash-completion/completions/tavrel-cli \
  share/tavrel/translations/tavrel_zh_TW.qm share/tavrel/translations/tavrel_zh_HK.qm \
  share/doc/tavrel/copyright share/doc/tavrel/changelog.gz; do
  [ -s "$prefix/$file" ] || fail "missing after install: $file"
done
[ -n "$(ls "$prefix/share/tavrel/skins")" ] || fail "no skins installed"

desktop-file-validate "$prefix/share/applications/org.tavrel.Tavrel.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/org.tavrel.Tavrel.metainfo.xml" \
  >"$scratch/appstream.log" || { cat "$scratch/appstream.log"; fail "metainfo rejected"; }

# The installed program with nothing of this machine's settings: a fresh home and data folder.
unset TAVREL_HOME
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg"
cli="$prefix/bin/tavrel-cli"
bin_before=$(ls -A "$prefix/bin")

version=$("$cli" --version)
[[ $version == "tavrel-cli "[0-9]* ]] || fail "unexpected --version output: $version"

"$cli" cast --date "1984-02-10 09:30" >"$scratch/first.txt"
user_dat="$XDG_DATA_HOME/tavrel/dat"
[ -s "$user_dat/address.ini" ] || fail "the first start did not seed $user_dat"
cmp -s "$user_dat/address.ini" "$prefix/share/tavrel/dat/address.ini" ||
  fail "the seeded address.ini differs from the shipped one"

# Reading the settings never writes them: set.ini waits for the user's first save.
[ ! -e "$user_dat/set.ini" ] || fail "the first start wrote settings the user never saved"

# The user corrects a place and saves the aspects with one recoloured (GBK, as the dialog writes);
# the next start must keep both changes.
LC_ALL=C sed -i '0,/=119:18\*26:5/s//=119:18*26:6/' "$user_dat/address.ini"
{
  printf '[xiang]\r\n'
  printf '%s\r\n' 'xiangWei0=守*0*3*0' 'xiangWei1=夹*30*3*16744449' 'xiangWei2=刑*45*3*16744703' \
    'xiangWei3=辅*60*3*16711808' 'xiangWei4=关*90*3*8388863' 'xiangWei5=拱*120*3*16711680' \
    'xiangWei6=刑*135*3*16744703' 'xiangWei7=对*180*3*255'
} | iconv -f UTF-8 -t GBK >"$user_dat/set.ini"
cp "$user_dat/address.ini" "$scratch/edited-address.ini"
cp "$user_dat/set.ini" "$scratch/edited-set.ini"
"$cli" cast --date "1984-02-10 09:30" >"$scratch/second.txt"
cmp -s "$user_dat/address.ini" "$scratch/edited-address.ini" ||
  fail "the second start lost the user's place"
cmp -s "$user_dat/set.ini" "$scratch/edited-set.ini" || fail "the second start lost the user's setting"
cmp -s "$scratch/first.txt" "$scratch/second.txt" || fail "the second cast differs from the first"
[ "$(ls -A "$prefix/bin")" = "$bin_before" ] || fail "the installed program wrote beside itself"

# The completion offers the commands, read from the installed tool.
completions=$(
  PATH="$prefix/bin:$PATH"
  # shellcheck source=/dev/null
  source "$prefix/share/bash-completion/completions/tavrel-cli"
  COMP_WORDS=(tavrel-cli ca)
  COMP_CWORD=1
  _tavrel_cli
  printf '%s\n' "${COMPREPLY[@]}"
)
grep -qx cast <<<"$completions" || fail "bash completion does not offer 'cast': $completions"

echo "check_install: ${2:-installed tree}: files, menu entry, metainfo, completion and data seeding are right"
