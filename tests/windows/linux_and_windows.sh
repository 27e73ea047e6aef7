#!/usr/bin/env bash
# One claim for the Linux program and the Windows program under wine on
# one server directory (copies of the demo server), on a virtual X display:
#  - Talmere.exe's window run holds the directory: the Linux
#    `Talmere --convert` refuses at once (exit 1, "在运行"), makes nothing;
#  - the Linux window run holds it: `Talmere.exe --convert` refuses the
#    same way;
#  - both terminal runs on 3,000 monster files, started at once, and the
#    Linux run started once the Windows run holds the claim: each ends
#    with exit 0 or refuses with exit 1; every file ends converted, and the
#    old bytes of every file are in exactly one run folder; no run is left
#    marked as under way.
# Prints each failed check and exits 1 if any failed; 77 (skipped) when
# the Linux programs are not built.
#   linux_and_windows.sh WINDOWS_BIN_DIR LINUX_BIN_DIR DEMO_MIR200 WORK_DIR
# Needs WINEPREFIX (a made prefix); run under xvfb-run.
set -u
windows=$(cd "$1" && pwd) linux=$(cd "$2" && pwd) demo=$(cd "$3" && pwd) work=$4
[ -x "$linux/Talmere" ] || { echo "linux_and_windows: no $linux/Talmere" >&2; exit 77; }
source "$(dirname "$0")/../../scripts/wine-env"

source "$(dirname "$0")/program_windows.sh"

# A fresh server copy $1 with both programs in it.
server() {
  rm -rf "$work/$1"; cp -r "$demo" "$work/$1"
  cp "$linux/Talmere" "$windows/Talmere.exe" "$work/$1/"
}

# Runs the command in the background of its own; its output lands in
# $work/$1.out and .err, its exit code in $work/$1.code.
run_named() {
  local name=$1; shift
  timeout 120 "$@" >"$work/$name.out" 2>"$work/$name.err"
  echo $? >"$work/$name.code"
}

wine_server_ended
rm -rf "$work"
mkdir -p "$work"

# The Windows window run holds the directory.
server exe_holds
(cd "$work/exe_holds" && exec "$WINE" ./Talmere.exe) & holder=$!; pids+=("$holder")
within 300 main_window "$holder" >/dev/null || { fail "no window of Talmere.exe"; finish; }
run_named linux_beside "$work/exe_holds/Talmere" --convert
[ "$(cat "$work/linux_beside.code")" = 1 ] ||
  fail "Talmere --convert beside Talmere.exe's window: exit $(cat "$work/linux_beside.code"), not 1"
grep -q "在运行" "$work/linux_beside.err" || fail "Talmere --convert beside Talmere.exe's window: no message"
[ -e "$work/exe_holds/转换备份" ] && fail "Talmere --convert beside Talmere.exe's window converted"
kill "$holder"; wait "$holder" 2>/dev/null

# The Linux window run holds the directory.
server linux_holds
"$work/linux_holds/Talmere" 2>/dev/null & holder=$!; pids+=("$holder")
within 300 main_window "$holder" >/dev/null || { fail "no window of the Linux Talmere"; finish; }
run_named exe_beside "$WINE" "$work/linux_holds/Talmere.exe" --convert
[ "$(cat "$work/exe_beside.code")" = 1 ] ||
  fail "Talmere.exe --convert beside the Linux window: exit $(cat "$work/exe_beside.code"), not 1"
tr -d '\r' <"$work/exe_beside.err" | grep -q "在运行" || fail "Talmere.exe --convert beside the Linux window: no message"
[ -e "$work/linux_holds/转换备份" ] && fail "Talmere.exe --convert beside the Linux window converted"
kill "$holder"; wait "$holder" 2>/dev/null

# The converted form of the demo's Guard.txt.
converted=$(mktemp -d)
cp -r "$demo" "$converted/Mir200" && "$linux/Talmere" --convert "$converted/Mir200" >/dev/null
cp "$converted/Mir200/Envir/MonUseItems/Guard.txt" "$work/Guard.converted"
rm -rf "$converted"

# True once a process holds the claim in server $1 (its lock in /proc/locks).
claimed() {
  [ -e "$work/$1/.Talmere.lock" ] &&
    grep -q ":$(stat -c %i "$work/$1/.Talmere.lock") 1073741824 " /proc/locks
}

# Both terminal runs on 3,000 files of a fresh server $1: started at once,
# or ("after") the Linux run once the Windows run holds the claim. Each
# ends with exit 0 or refuses; every file ends converted, with its old
# bytes in exactly one run folder; no run stays marked as under way.
at_once() {
  local name=$1 files n kept copy unconverted=0 backups=0
  server "$name"
  files="$work/$name/Envir/MonUseItems"
  rm -rf "$work/old"; mkdir -p "$work/old"
  for n in $(seq 3000); do
    cp "$demo/Envir/MonUseItems/Guard.txt" "$files/m$n.txt"
    printf 'Name=m%d\r\n' "$n" >>"$files/m$n.txt"
    cp "$files/m$n.txt" "$work/old/m$n.txt"
  done
  (cd "$work/$name" && run_named exe "$WINE" ./Talmere.exe --convert) & exe=$!; pids+=("$exe")
  [ "${2-}" = after ] && { within 300 claimed "$name" || fail "$name: Talmere.exe --convert took no claim"; }
  (cd "$work/$name" && run_named linux ./Talmere --convert) & native=$!; pids+=("$native")
  wait "$exe" "$native"
  local codes="$(cat "$work/linux.code") $(cat "$work/exe.code")"
  case "$codes" in
    "0 0" | "0 1" | "1 0") ;;
    *) fail "$name: the runs ended with exit codes $codes (Linux, Windows)" ;;
  esac
  local side
  for side in linux exe; do
    if [ "$(cat "$work/$side.code")" = 1 ]; then
      tr -d '\r' <"$work/$side.err" | grep -q "在运行" || fail "$name: the $side run: exit 1 without refusing: $(cat "$work/$side.err")"
    fi
  done
  for n in $(seq 3000); do
    { cat "$work/Guard.converted"; printf 'Name=m%d\r\n' "$n"; } | cmp -s - "$files/m$n.txt" ||
      unconverted=$((unconverted + 1))
    kept=0
    for copy in "$work/$name/转换备份/"*/Envir/MonUseItems/"m$n.txt"; do
      cmp -s "$copy" "$work/old/m$n.txt" && kept=$((kept + 1))
    done
    [ "$kept" = 1 ] || backups=$((backups + 1))
  done
  [ "$unconverted" = 0 ] || fail "$name: $unconverted of 3,000 files not converted"
  [ "$backups" = 0 ] || fail "$name: $backups of 3,000 files without exactly one backup of their old bytes"
  local marked
  marked=$(find "$work/$name/转换备份" -maxdepth 1 -name '.*.unfinished')
  [ -z "$marked" ] || fail "$name: runs left marked as under way: $marked"
  echo "$name: exit codes $codes (Linux, Windows)"
}
at_once both
at_once after after
finish
