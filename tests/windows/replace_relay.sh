#!/usr/bin/env bash
# Every replacement of a Talmere.exe run under wine is made by ReplaceFileW:
# with WINEDEBUG=+relay, the program's thread calls ReplaceFileW once per
# monster file and each call returns TRUE, with no MoveFileExW and no
# access list read or given by hand; the files are converted and the run's
# backup holds each old file byte for byte.
#   replace_relay.sh BIN_DIR DEMO_MIR200 WORK_DIR
# Needs WINEPREFIX (a made prefix).
source "$(dirname "$0")/wine_checks.sh" "$@"
talmere_server "$work/server"
monsters="$work/server/Envir/MonUseItems"
for i in 1 2 3 4 5 6 7 8; do cp "$monsters/Guard.txt" "$monsters/m$i.txt"; done
touch -d '2 hours ago' "$monsters/"*.txt
count=$(ls "$monsters" | wc -l)
mkdir -p "$work/before"; cp -a "$monsters/." "$work/before/"

(cd "$work/server" && WINEDEBUG=+relay timeout 120 "$WINE" ./Talmere.exe --convert >"$work/out" 2>"$work/relay")
code=$?
[ "$code" = 0 ] || fail "Talmere.exe --convert: exit $code, not 0"
thread=$(grep -m1 -oE '^[0-9a-f]+:Call KERNEL32\.CreateFileW\([0-9a-f]+ L"[^"]*MonUseItems' "$work/relay" | cut -d: -f1)
[ -n "$thread" ] || fail "no open of a monster file in the relay log"
grep "^$thread:" "$work/relay" >"$work/program"
# The monster files' replacements (the run's log beside its folder is a
# new file, which the move makes).
calls=$(grep -cE 'Call KERNEL32\.ReplaceFileW\([0-9a-f]+ L"[^"]*MonUseItems' "$work/program")
succeeded=$(awk '/Call KERNEL32\.ReplaceFileW\(/ { monster = /MonUseItems/ }
  /Ret  KERNEL32\.ReplaceFileW\(.*retval=00000001/ && monster { n++ } END { print n + 0 }' "$work/program")
[ "$calls" = "$count" ] || fail "$calls calls of ReplaceFileW for $count files"
[ "$succeeded" = "$count" ] || fail "$succeeded of $count ReplaceFileW calls returned TRUE"
grep -qE 'Call [A-Za-z0-9]+\.MoveFileExW\([^)]*MonUseItems' "$work/program" && fail "MoveFileExW called for a monster file"
for call in GetFileSecurityW SetFileSecurityW; do
  grep -qE "Call [A-Za-z0-9]+\.$call\(" "$work/program" && fail "$call called"
done

run=$(cd "$work/server/转换备份" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n')
for file in "$work/before/"*; do
  name=$(basename "$file")
  cmp -s "$file" "$monsters/$name" && fail "$name not converted"
  cmp -s "$file" "$work/server/转换备份/$run/Envir/MonUseItems/$name" || fail "$name: backup not its old bytes"
done
ls -A "$monsters" | grep -q '\.tmp$' && fail "a temporary file left"

[ "$failures" = 0 ] && echo "replace_relay: all checks passed ($count files, $succeeded by ReplaceFileW)"
exit $((failures > 0))
