# bash completion for orbilane(1): the flags, the chart styles, today's date
# where a date goes, and files where a path goes.

_orbilane_today() {
  date +%Y-%m-%d
}

_orbilane() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD-1]}
  local before=""
  ((COMP_CWORD >= 2)) && before=${COMP_WORDS[COMP_CWORD-2]}
  local third=""
  ((COMP_CWORD >= 3)) && third=${COMP_WORDS[COMP_CWORD-3]}
  local flags="--print-now --print-date --social-post --pine-script --print-panchang
    --print-positions --share-card --chart --ics --output --ics-events --find-location --location
    --watch --watch-json --show --json --precise --version -V --help -h"
  COMPREPLY=()

  case $prev in
    --print-date)
      COMPREPLY=($(compgen -W "$(_orbilane_today)" -- "$cur"))
      return
      ;;
    --chart)
      COMPREPLY=($(compgen -W "north south east west" -- "$cur"))
      return
      ;;
    --share-card | --output)
      _orbilane_files
      return
      ;;
    --ics-events)
      COMPREPLY=($(compgen -W "horas periods" -- "$cur"))
      return
      ;;
    --find-location | --location)
      # A place's name: nothing to offer.
      return
      ;;
  esac
  if [[ $before == --chart ]]; then
    _orbilane_files
    return
  fi
  # An optional date: today's, or another flag.
  case $prev in
    --pine-script | --print-panchang | --print-positions | --ics)
      COMPREPLY=($(compgen -W "$(_orbilane_today) $flags" -- "$cur"))
      return
      ;;
  esac
  # The end of an --ics range.
  if [[ $before == --ics && $prev =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]]; then
    COMPREPLY=($(compgen -W "$(_orbilane_today) $flags" -- "$cur"))
    return
  fi
  if [[ $third == --chart ]]; then
    COMPREPLY=($(compgen -W "$(_orbilane_today) $flags" -- "$cur"))
    return
  fi
  COMPREPLY=($(compgen -W "$flags" -- "$cur"))
}

# Paths, with bash-completion's own helper when it is loaded ("-" is
# standard output).
_orbilane_files() {
  if declare -F _filedir >/dev/null; then
    _filedir
  else
    local IFS=$'\n'
    COMPREPLY=($(compgen -f -- "$cur"))
  fi
  [[ -z $cur ]] && COMPREPLY+=(-)
}

complete -F _orbilane orbilane
