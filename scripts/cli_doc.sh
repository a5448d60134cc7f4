#!/usr/bin/env bash
# Writes docs/cli.md from a built tavrel-cli, as help2man writes the manual page from it
# (packaging/CMakeLists.txt): a short fixed introduction, then `tavrel-cli --help` and each
# command's --help in a fenced block, in the order --help lists the commands. The version number
# is left out of the first line, so the page changes only when the help does.
#
# usage: scripts/cli_doc.sh PROGRAM [OUTPUT]   write OUTPUT (default docs/cli.md)
#        scripts/cli_doc.sh --check PROGRAM    fail when docs/cli.md differs from PROGRAM's help
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
[ $# -ge 1 ] || { echo "usage: scripts/cli_doc.sh [--check] PROGRAM [OUTPUT]" >&2; exit 2; }
program=$1
output=${2:-$top/docs/cli.md}
[ -x "$program" ] || { echo "cli_doc: no program $program" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A data folder of its own, so the run never touches the user's; the help in simplified
# characters, whatever the caller's locale.
export TAVREL_HOME="$scratch/home"
export LC_ALL=C.UTF-8

write() {
  cat <<'INTRO'
# tavrel-cli

<!-- Written by scripts/cli_doc.sh from `tavrel-cli --help` and each command's `--help`;
     do not edit. The manual page tavrel-cli(1) is written from the same text. -->

`tavrel-cli` gives the computations of Tavrel on the command line, as text or, with `--json`, as
one JSON document. Below is what the tool itself says: `tavrel-cli --help`, then each command's
`tavrel-cli <command> --help`, in the same order. What the drawings and documents hold, and how
dates are typed, is in [features](features.md#drawings-and-documents); the topics behind the
commands have pages of their own: [zones](zones.md), [places](places.md), [case
research](research.md), [where data lives](data-and-safety.md); the terms of the art are in the
[glossary](glossary.md).

## tavrel-cli --help

```text
INTRO
  "$program" --help | sed '1s/^tavrel-cli [^ ]* /tavrel-cli /'
  echo '```'
  for command in $("$program" --help | awk '/^  [^ ]/ { print $1 }'); do
    printf '\n## %s\n\n```text\n' "$command"
    "$program" "$command" --help
    echo '```'
  done
}

if [ "$check" -eq 1 ]; then
  write >"$scratch/cli.md"
  if ! diff -u "$output" "$scratch/cli.md"; then
    echo "cli_doc: docs/cli.md differs from the help of $program;" \
      "write it again with scripts/cli_doc.sh $program" >&2
    exit 1
  fi
else
  write >"$scratch/cli.md"
  mv "$scratch/cli.md" "$output"
fi
