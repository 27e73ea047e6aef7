#!/usr/bin/env bash
# One copy of a tool per program directory, with the Windows programs
# under wine on a virtual X display (no window manager). Dovrin.exe is
# copied into two fresh server directories a and b, Talmere.exe into a.
# Dovrin starts in a, then in b (a copy elsewhere runs side by side and
# takes the keyboard); then Dovrin starts in a a second time, named in
# upper case: it must end within 20 s with exit code 0, leave the
# directory as it was, and make the first copy's window the foreground
# window, the first copy still running with its window shown. Talmere in
# a then runs beside the first copy. The foreground window is read on the
# Windows side (FOREGROUND_PROGRAM prints its program file): without a
# window manager, wine shows neither the stacking nor the focus on X.
#   one_copy.sh BIN_DIR FOREGROUND_PROGRAM WORK_DIR
# The test starts and ends with no wine server of the prefix running, so
# its programs' windows come on its own display (wine_server_ended).
# Needs WINEPREFIX (a made prefix); run under xvfb-run.
set -u
bin=$1 probe=$2 work=$3
source "$(dirname "$0")/../../scripts/wine-env"

source "$(dirname "$0")/program_windows.sh"

# True when the foreground window belongs to the program file $1 (letter
# case and the separators ignored).
foreground() {
  local shown
  shown=$("$WINE" "$probe" | tr -d '\r' | tr '\\A-Z' '/a-z')
  [ "$shown" = "z:$(echo "$1" | tr 'A-Z' 'a-z')" ]
}

wine_server_ended
rm -rf "$work"
mkdir -p "$work/a" "$work/b"
cp "$bin/Dovrin.exe" "$work/a/" && cp "$bin/Dovrin.exe" "$work/b/" && cp "$bin/Talmere.exe" "$work/a/"

"$WINE" "$work/a/Dovrin.exe" & first=$!; pids+=("$first")
first_window=$(within 300 main_window "$first") || { fail "no window in a"; finish; }
"$WINE" "$work/b/Dovrin.exe" & elsewhere=$!; pids+=("$elsewhere")
within 300 main_window "$elsewhere" >/dev/null || { fail "no window in b"; finish; }
within 30 foreground "$work/b/Dovrin.exe" || fail "the copy in b is not in the foreground"

before=$(ls -A "$work/a")
timeout 20 "$WINE" "Z:$(echo "$work/a/Dovrin.exe" | tr '/a-z' '\\A-Z')"
code=$?
if [ "$code" = 124 ]; then fail "the second start in a did not end"
elif [ "$code" != 0 ]; then fail "the second start in a ended with $code"; fi
[ "$(ls -A "$work/a")" = "$before" ] || fail "the directory a changed"
kill -0 "$first" 2>/dev/null || fail "the first copy in a is gone"
within 30 foreground "$work/a/Dovrin.exe" || fail "the first copy is not in the foreground"
xdotool search --onlyvisible --pid "$first" 2>/dev/null | grep -qx "$first_window" ||
  fail "the first copy's window is gone"

"$WINE" "$work/a/Talmere.exe" & beside=$!; pids+=("$beside")
within 300 main_window "$beside" >/dev/null || fail "Talmere did not run beside Dovrin in a"
kill -0 "$first" 2>/dev/null || fail "the first copy in a is gone"
finish
