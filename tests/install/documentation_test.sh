#!/usr/bin/env bash
# The manual page, the README and the shell completions against the program
# itself: every flag of --help and every key of the default settings file is
# documented, the completions offer exactly the program's flags and the right
# operands, and groff finds nothing to warn about. So a flag or a key added
# later without its documentation fails here.
set -euo pipefail
program=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
man_page="$source/packaging/orbilane.1"

passed=0
failed=0
check() {
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $*"; fi
}

# The flags the program knows, from its help (the examples left out).
flags=$(HOME="$work" "$program" --help | sed '/^Examples:/,$d' | grep -oE '(^|[ ,])--?[A-Za-z][a-z-]*' | tr -d ' ,' | sort -u)
check test "$(echo "$flags" | wc -l)" -ge 15
# The keys it writes into a new settings file (windows_floating_pos is
# written only once the strip has been dragged).
HOME="$work" XDG_CONFIG_HOME="$work/config" "$program" --version >/dev/null
keys=$( (sed -n 's/^\([a-z_0-9]*\) = .*/\1/p' "$work/config/orbilane/settings.toml"; echo windows_floating_pos) | sort -u)
check test "$(echo "$keys" | wc -l)" -ge 20

in_man() { grep -qF -- "$1" "$man_page"; }
for flag in $flags; do
  check in_man "$(echo "$flag" | sed 's/-/\\-/g')"
done
for key in $keys; do
  check in_man ".BR $key "
  check grep -qF "| \`$key\` |" "$source/README.md"
done

groff_out=$(groff -ww -z -man "$man_page" 2>&1)
check test -z "$groff_out"
[ -n "$groff_out" ] && echo "$groff_out"

# bash: what Tab offers after a given command line (the word being completed
# last, possibly empty).
complete_bash() {
  (
    cd "$work"
    # shellcheck disable=SC1091
    source "$source/packaging/completions/orbilane.bash"
    COMP_WORDS=(orbilane "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    _orbilane
    printf '%s\n' "${COMPREPLY[@]}" | sort -u
  )
}
today=$(date +%Y-%m-%d)
touch "$work/chart.png" "$work/card.png"
check test "$(complete_bash '')" = "$flags"
check test "$(complete_bash --print-date '')" = "$today"
check test "$(complete_bash --chart '')" = "$(printf '%s\n' east north south west)"
check test "$(complete_bash --chart no)" = north
check test "$(complete_bash --chart north ch)" = chart.png
check test "$(complete_bash --share-card ca)" = card.png
check test "$(complete_bash --print-now --print-panchang 20)" = "$today"
check test "$(complete_bash --print-positions --js)" = --json
check test "$(complete_bash --chart west out.png 20)" = "$today"
check test "$(complete_bash --ics 20)" = "$today"
check test "$(complete_bash --ics 2026-03-01 20)" = "$today"
check test "$(complete_bash --ics-events '')" = "$(printf '%s\n' horas periods)"
check test "$(complete_bash --ics --output ca)" = card.png

# fish and zsh when installed (they are not needed to build or test).
if command -v fish >/dev/null; then
  complete_fish() {
    (cd "$work" && fish --no-config -c "source '$source/packaging/completions/orbilane.fish'; complete -C '$1'" |
      cut -f1 | sort -u)
  }
  check test "$(complete_fish 'orbilane -' | grep -- '^--')" = "$(echo "$flags" | grep -- '^--')"
  check test "$(complete_fish 'orbilane --chart ')" = "$(printf '%s\n' east north south west)"
  check test "$(complete_fish 'orbilane --print-date ')" = "$today"
  check test "$(complete_fish 'orbilane --chart north ch')" = chart.png
  check test "$(complete_fish 'orbilane --ics-events ')" = "$(printf '%s\n' horas periods)"
else
  echo "fish not installed: its completion not checked"
fi
if command -v zsh >/dev/null; then
  check zsh -n "$source/packaging/completions/_orbilane"
  zsh_flags=$(grep -oE "'(\(- \*\)')?\{?--?[a-zA-Z][a-z-]*" "$source/packaging/completions/_orbilane" |
    grep -oE -- '--?[a-zA-Z][a-z-]*' | sort -u)
  zsh_flags=$( (echo "$zsh_flags"; grep -oE '\{-[A-Z],--[a-z]+\}|\{-[a-z],--[a-z]+\}' \
    "$source/packaging/completions/_orbilane" | tr -d '{}' | tr ',' '\n') | sort -u)
  check test "$zsh_flags" = "$flags"
else
  echo "zsh not installed: its completion not checked"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
