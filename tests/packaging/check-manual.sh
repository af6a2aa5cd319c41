#!/usr/bin/env bash
# The manual page keeps up with its program: every option that the program's --help names
# is described in the page's source.
# Usage: check-manual.sh PROGRAM PAGE_SOURCE
set -euo pipefail
program=$1 page=$2
fail() { echo "check-manual: $*" >&2; exit 1; }
# The help needs no display; a display the caller has is kept out of it all the same.
help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help) || fail "$program --help failed"
options=$(grep -oE '(^|[ ,])--?[a-z][a-z-]*' <<<"$help" | sed 's/^[ ,]*//' | sort -u)
[ -n "$options" ] || fail "$program --help names no option"
missing=()
for option in $options; do
    # scdoc marks an option as *--name*.
    grep -qF -- "*$option*" "$page" || missing+=("$option")
done
[ ${#missing[@]} -eq 0 ] || fail "$(basename "$page") lacks ${missing[*]}, which $(basename "$program") --help names"
echo "check-manual: $(basename "$page") names all $(wc -w <<<"$options") options of $(basename "$program") --help"
