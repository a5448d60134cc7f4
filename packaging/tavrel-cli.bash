# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for tavrel-cli: the commands and each command's options, read from the tool's
# own --help texts (once per shell session), so the completion never lags behind the tool.

_tavrel_cli_commands() {
  if [[ -z ${_tavrel_cli_command_list-} ]]; then
    _tavrel_cli_command_list=$("$1" --help 2>/dev/null |
      sed -n '/^commands:/,$ s/^  \([a-z][a-z0-9-]*\) .*/\1/p')
  fi
  printf '%s\n' "$_tavrel_cli_command_list"
}

_tavrel_cli_options() {
  local tool=$1 command=$2 cache="_tavrel_cli_options_${2//-/_}"
  if [[ -z ${!cache-} ]]; then
    printf -v "$cache" '%s' "$("$tool" "$command" --help 2>/dev/null |
      grep -o -- '--[a-z][a-z0-9-]*' | sort -u) --json --help"
  fi
  printf '%s\n' "${!cache}"
}

_tavrel_cli() {
  local current=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD - 1]}
  local tool=${COMP_WORDS[0]}
  if ((COMP_CWORD == 1)); then
    mapfile -t COMPREPLY < <(compgen -W "$(_tavrel_cli_commands "$tool") --help --version" \
      -- "$current")
    return
  fi
  if [[ $current == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_tavrel_cli_options "$tool" "${COMP_WORDS[1]}")" \
      -- "$current")
    return
  fi
  # The report's pages are named by words of their own.
  if [[ $previous == --pages ]]; then
    mapfile -t COMPREPLY < <(compgen -W "chart analysis pillars annual timeline" -- "$current")
    return
  fi
  # An option's value: file names are the common case (--out, --file, --db …).
  if [[ $previous == --* ]]; then
    mapfile -t COMPREPLY < <(compgen -f -- "$current")
  fi
}

complete -o filenames -F _tavrel_cli tavrel-cli
