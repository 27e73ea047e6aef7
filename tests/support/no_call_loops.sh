#!/usr/bin/env bash
# No call loop among the files of a library: from the object files of the
# archives given, which file calls (or takes the address of) a function or
# uses data that another file defines; those files must stand in one
# order, each using only files below it, with no two (or more) that use
# each other. Weak definitions (inline functions, templates) are left out:
# every file that uses one holds its own. Prints the files of a loop and
# exits 1 when there is one.
#   no_call_loops.sh ARCHIVE...
set -u
(($# > 0)) || { echo "usage: no_call_loops.sh ARCHIVE..." >&2; exit 2; }
for archive in "$@"; do
  [ -f "$archive" ] || { echo "no_call_loops: no archive $archive" >&2; exit 2; }
done
# "member symbol" for each strong definition, "member U symbol" for each use.
# (nm -A names each symbol's file as ARCHIVE:MEMBER:, its address after.)
uses=$(nm -A -u "$@" 2>/dev/null | awk 'NF == 3 && $2 == "U" { n = split($1, at, ":"); print at[n - 1], "U", $3 }')
defined=$(nm -A --defined-only "$@" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TDBR]$/ {
  n = split($1, at, ":"); print at[n - 1], $3 }')
edges=$(awk 'NR == FNR { owner[$2] = $1; next }
             ($3 in owner) && owner[$3] != $1 { print owner[$3], $1 }' \
  <(printf '%s\n' "$defined") <(printf '%s\n' "$uses") | sort -u)
[ -n "$defined" ] || { echo "no_call_loops: no definitions read from $*" >&2; exit 2; }
if ! order=$(printf '%s\n' "$edges" | tsort 2>&1 >/dev/null); then :; fi
if [ -n "$order" ]; then
  echo "no_call_loops: files that use each other:" >&2
  printf '%s\n' "$order" | sed -e '/input contains a loop/d' -e 's/^tsort: /  /' >&2
  exit 1
fi
echo "no_call_loops: $(printf '%s\n' "$edges" | grep -c .) uses between $(printf '%s\n' "$defined" | cut -d' ' -f1 | sort -u | wc -l) files, no loop"
