#!/usr/bin/env bash
# The terminal mode of the Windows programs under wine, their output read
# from standard output redirected to a file (text for a file in the
# console's code page; with no console, as here, UTF-8): Talmere.exe
# --convert converts the demo's monster files and exits 0; a failed file
# gives exit 1 and its line; Dovrin.exe --convert writes the list, a
# refused list gives exit 1 and its message; usage errors exit 2 with the
# usage line on standard error; --version answers; a second copy (the
# window run holding the directory) makes --convert fail at once. The
# report: --check of both tools says what --convert would do and leaves
# every file and directory as it was, with no backup folder; a monster
# file with a byte-order mark is left alone; the counts end Talmere's log,
# the lines written (and those cut to eight fields) Dovrin's; ".\转换备份" a
# regular file is named in each failure. A directory that is no server's
# Mir200 is refused, nothing created; a usage error names the argument;
# standard output on a full disk gives exit 1; in a console (cmd) the
# redirected output is in the console's code page, and Ctrl-C stops a run
# after the batch under way with everything done in place.
# Kestrane.exe --convert --picks writes the set list from a picks file and
# keeps its log beside the run.
#   terminal_mode.sh BIN_DIR DEMO_MIR200 WORK_DIR
# Needs WINEPREFIX (a made prefix); run under xvfb-run.
set -u
bin=$1 demo=$2 work=$3
source "$(dirname "$0")/../../scripts/wine-env"
failures=0
holder=
fail() { echo "terminal_mode: $*" >&2; failures=$((failures + 1)); }
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null' EXIT
rm -rf "$work"; mkdir -p "$work"

# A fresh server copy $1 with the program $2 in it.
server() { rm -rf "$work/$1"; cp -r "$demo" "$work/$1"; cp "$bin/$2" "$work/$1/"; }

# Runs the program file $1 in its directory with the arguments after it;
# standard output (CR LF taken out) lands in $work/out, standard error in
# $work/err, the exit code in $code.
run() {
  local program=$1; shift
  (cd "$(dirname "$program")" && timeout 60 "$WINE" "./$(basename "$program")" "$@" \
     >"$work/raw" 2>"$work/err")
  code=$?
  tr -d '\r' <"$work/raw" >"$work/out"
}

sep='\\'  # the .exe files' path separator, as a grep pattern (a backslash)
source "$(dirname "$0")/../shell/terminal_expect.sh"

server talmere Talmere.exe
run "$work/talmere/Talmere.exe" --convert
expect_talmere_converted "$work/out" Talmere.exe "$code"
for file in "$work/talmere/Envir/MonUseItems/"*.txt; do
  grep -q '^\[BaseInfo\]' "$file" && fail "Talmere.exe --convert: $(basename "$file") not converted"
done

server failed Talmere.exe
printf '[BaseInfo]\0\r\n' >"$work/failed/Envir/MonUseItems/Zero.txt"
run "$work/failed/Talmere.exe" --convert 'Z:'"$work/failed"
[ "$code" = 1 ] || fail "Talmere.exe --convert with a failed file: exit $code, not 1"
grep -qx "Zero.txt 转换失败，含有空字符" "$work/out" || fail "Talmere.exe --convert: no failure line for Zero.txt"

server dovrin Dovrin.exe
run "$work/dovrin/Dovrin.exe" --convert
[ "$code" = 0 ] || fail "Dovrin.exe --convert: exit $code, not 0"
grep -q "^已备份到 转换备份\\\\" "$work/out" || fail "Dovrin.exe --convert: no backup line"
printf 'a b\nc\r\n' >"$work/dovrin/Envir/Merchant.txt"
run "$work/dovrin/Dovrin.exe" --convert
[ "$code" = 1 ] || fail "Dovrin.exe --convert with a refused list: exit $code, not 1"
[ "$(wc -l <"$work/out")" -gt 2 ] || fail "Dovrin.exe --convert: no message after the banner"

while read -r expected program arguments; do
  # shellcheck disable=SC2086
  run "$work/dovrin/$program" $arguments
  [ "$code" = "$expected" ] || fail "$program $arguments: exit $code, not $expected"
  tr -d '\r' <"$work/err" | grep -q "^用法：${program%.exe} " ||
    fail "$program $arguments: no usage line on standard error"
done <<'TABLE'
2 Dovrin.exe --bogus
2 Dovrin.exe --convert Z:\nosuch
TABLE
run "$work/dovrin/Dovrin.exe" --version
grep -qx "Dovrin [0-9.]*" "$work/out" || fail "Dovrin.exe --version: $(cat "$work/out")"

# --check, then --convert, with a zero byte and a byte-order mark among the files.
# Not the tool's claim file in $1 (".Talmere.lock", which a check run
# makes where it is missing) nor, for that, $1's own time.
snapshot() {
  (cd "$1" && find . -mindepth 1 ! -path './.*.lock' -printf '%p %y %s %T@\n' | sort &&
    find . -type f ! -path './.*.lock' -print0 | sort -z | xargs -0 md5sum)
}
contents() {
  (cd "$1" && find . ! -path './.*.lock' | sort && find . -type f ! -path './.*.lock' -print0 | sort -z | xargs -0 md5sum)
}
# The claim file the run $2 left in $1: a regular file no other account
# can write.
claim_file() {
  [ -f "$1/.$2.lock" ] && [ $(( $(stat -c '0%a' "$1/.$2.lock") & 022 )) = 0 ] ||
    fail "$2: no claim file in $1 that only its owner can write: $(ls -la "$1")"
}
expect_line() { grep -qxF "$2" "$work/out" || fail "$1: no line \"$2\" in: $(cat "$work/out")"; }
server check Talmere.exe
printf '[BaseInfo]\0\r\n' >"$work/check/Envir/MonUseItems/Zero.txt"
printf '\xEF\xBB\xBF[Info]\r\nDropItem=1\r\n' >"$work/check/Envir/MonUseItems/Bom.txt"
before=$(snapshot "$work/check")
run "$work/check/Talmere.exe" --check
[ "$code" = 1 ] || fail "Talmere.exe --check: exit $code, not 1"
expect_line "Talmere.exe --check" "Guard.txt 将转换"
expect_line "Talmere.exe --check" "Bom.txt 不是GBK编码（带字节顺序标记），未改动"
expect_line "Talmere.exe --check" \
  "只检查，未写入任何文件。共 6 个文件：将转换 4 个，已是转换后的格式 0 个，转换期间被修改 0 个，失败 2 个"
[ "$before" = "$(snapshot "$work/check")" ] || fail "Talmere.exe --check changed the server's tree"
claim_file "$work/check" Talmere
run "$work/check/Talmere.exe" --convert
[ "$code" = 1 ] || fail "Talmere.exe --convert with failed files: exit $code, not 1"
expect_line "Talmere.exe --convert" "共 6 个文件：转换 4 个，已是转换后的格式 0 个，转换期间被修改 0 个，失败 2 个"
cmp -s "$work/check/Envir/MonUseItems/Bom.txt" <(printf '\xEF\xBB\xBF[Info]\r\nDropItem=1\r\n') ||
  fail "Talmere.exe --convert changed Bom.txt"

server nobackup Talmere.exe
echo x >"$work/nobackup/转换备份"
before=$(snapshot "$work/nobackup")
run "$work/nobackup/Talmere.exe" --check
[ "$code" = 1 ] || fail "Talmere.exe --check without a backup folder: exit $code, not 1"
expect_line "Talmere.exe --check without a backup folder" "Guard.txt 转换失败，无法备份到 转换备份"
[ "$before" = "$(snapshot "$work/nobackup")" ] || fail "Talmere.exe --check without a backup folder changed the tree"
before=$(contents "$work/nobackup")
run "$work/nobackup/Talmere.exe" --convert
[ "$code" = 1 ] || fail "Talmere.exe --convert without a backup folder: exit $code, not 1"
grep -qx "Guard.txt 转换失败，无法备份到 转换备份\\\\[0-9]\{8\}-[0-9]\{6\} Talmere" "$work/out" ||
  fail "Talmere.exe --convert without a backup folder: $(cat "$work/out")"
[ "$before" = "$(contents "$work/nobackup")" ] || fail "Talmere.exe --convert without a backup folder changed a file"

server dovrin_check Dovrin.exe
lines=$(grep -c $'\r$' "$demo/Envir/Merchant.txt")
# The lines of more than eight fields, counted on the list decoded.
cut=$(iconv -f GBK -t UTF-8 "$demo/Envir/Merchant.txt" | tr -d '\r' |
  LC_ALL=C awk -F'[ \t|]+' '{ n = 0; for (i = 1; i <= NF; i++) if ($i != "") n++; if (n > 8) c++ } END { print c + 0 }')
before=$(snapshot "$work/dovrin_check")
run "$work/dovrin_check/Dovrin.exe" --check
[ "$code" = 0 ] || fail "Dovrin.exe --check: exit $code, not 0"
expect_line "Dovrin.exe --check" "只检查：[\\Envir\\Merchant.txt]将写入 $lines 行，其中 $cut 行多于八个字段，多余的将去掉，未写入任何文件"
[ "$before" = "$(snapshot "$work/dovrin_check")" ] || fail "Dovrin.exe --check changed the server's tree"
claim_file "$work/dovrin_check" Dovrin
run "$work/dovrin_check/Dovrin.exe" --convert
expect_line "Dovrin.exe --convert" "已写入[\\Envir\\Merchant.txt]，共 $lines 行，其中 $cut 行多于八个字段，多余的已去掉"
server dovrin_nobackup Dovrin.exe
echo x >"$work/dovrin_nobackup/转换备份"
run "$work/dovrin_nobackup/Dovrin.exe" --convert
[ "$code" = 1 ] || fail "Dovrin.exe --convert without a backup folder: exit $code, not 1"
grep -q "^无法把\[\\\\Envir\\\\Merchant.txt\]备份到\[转换备份\\\\[0-9]\{8\}-[0-9]\{6\} Dovrin\]$" "$work/out" ||
  fail "Dovrin.exe --convert without a backup folder: $(cat "$work/out")"
cmp -s "$demo/Envir/Merchant.txt" "$work/dovrin_nobackup/Envir/Merchant.txt" ||
  fail "Dovrin.exe --convert without a backup folder changed the list"

# Kestrane.exe --convert --picks: every suit's items from a picks file
# (named from the directory it was started in), the old list kept, the
# run's log beside its folder, exit 0.
server kestrane Kestrane.exe
LC_ALL=C awk -F '|' '{ sub(/\r$/, ""); name = $1; sub(/=.*/, "", name); printf "%d\t%s\titem%d|\r\n", NR, name, NR }' \
  "$work/kestrane/Envir/UserData/套装.txt" >"$work/kestrane/all.picks"
echo old >"$work/kestrane/Envir/GroupItemList.txt"
run "$work/kestrane/Kestrane.exe" --convert --picks all.picks
[ "$code" = 0 ] || fail "Kestrane.exe --convert --picks: exit $code, not 0: $(cat "$work/out" "$work/err")"
[ "$(tr -d '\r' <"$work/kestrane/Envir/GroupItemList.txt" | LC_ALL=C awk -F '\t' '{ print $4 }' | tr '\n' ' ')" = \
  "$(tr -d '\r' <"$work/kestrane/all.picks" | LC_ALL=C awk -F '\t' '{ print $3 }' | tr '\n' ' ')" ] ||
  fail "Kestrane.exe --convert --picks: the items are not the picks"
ls "$work/kestrane/转换备份/"*Kestrane.log >/dev/null 2>&1 || fail "Kestrane.exe --convert --picks: no log beside the run"
cmp -s "$work/kestrane/转换备份/"*Kestrane/Envir/GroupItemList.txt <(echo old) ||
  fail "Kestrane.exe --convert --picks: the old list not kept"

# A directory that is no server's Mir200: one line naming the path looked
# for, exit 1, nothing created.
while IFS='|' read -r program make missing; do
  rm -rf "$work/wrong"; mkdir -p "$work/wrong"; (cd "$work/wrong" && eval "$make")
  before=$(cd "$work/wrong" && find . | sort)
  run "$bin/$program" --convert 'Z:'"$work/wrong"
  [ "$code" = 1 ] || fail "$program --convert in a directory without $missing: exit $code, not 1"
  tr -d '\r' <"$work/err" | grep -qF "${work//\//\\}\\wrong\\$missing" ||
    fail "$program --convert does not name $missing: $(cat "$work/err")"
  [ "$before" = "$(cd "$work/wrong" && find . | sort)" ] || fail "$program --convert without $missing created something"
done <<'TABLE'
Talmere.exe|:|Envir
Talmere.exe|mkdir Envir|Envir\MonUseItems
Dovrin.exe|mkdir -p Envir/MonUseItems|Envir\Merchant.txt
TABLE

# A usage error names the argument it did not take.
run "$work/dovrin/Dovrin.exe" --check 'Z:'"$work/dovrin" extra
[ "$code" = 2 ] && tr -d '\r' <"$work/err" | head -n 1 | grep -q "extra" ||
  fail "Dovrin.exe --check DIR extra: exit $code, the error does not name extra: $(cat "$work/err")"

# Standard output on a full disk: exit 1, said on standard error.
server full Talmere.exe
(cd "$work/full" && timeout 60 "$WINE" ./Talmere.exe --convert >/dev/full 2>"$work/err"); code=$?
[ "$code" = 1 ] || fail "Talmere.exe --convert >/dev/full: exit $code, not 1"
tr -d '\r' <"$work/err" | grep -q "标准输出" || fail "Talmere.exe --convert >/dev/full: nothing on standard error"

# In a console (cmd, whose console the program has already), redirected
# output is in the console's code page: 936 under a Chinese locale. The
# files have ASCII names (Wine reaches no Chinese host name without that
# locale on the host).
server console Talmere.exe
rm -f "$work/console/Envir/MonUseItems/"*
printf '[BaseInfo]\r\n' >"$work/console/Envir/MonUseItems/a.txt"
(cd "$work/console" && LC_ALL=zh_CN.UTF-8 timeout 60 "$WINE" cmd /c "Talmere.exe --check > out.txt")
iconv -f GBK -t UTF-8 "$work/console/out.txt" 2>/dev/null | tr -d '\r' | head -n 1 | grep -qx "您当前人形怪总数为：1" ||
  fail "Talmere.exe --check > out.txt in a console: not in code page 936: $(head -c 80 "$work/console/out.txt" | od -An -tx1)"
# Wine under another locale rewrites the prefix's keys that depend on it,
# the font links among them: a start in the suites' locale puts those
# back, then the links are made again for the tests that follow.
"$WINE" cmd /c exit 0 >/dev/null 2>&1
"$WINESERVER" -w
wine_unlink_fonts
wine_link_fonts || fail "the prefix's font links could not be made again"

# Ctrl-C in a console (SIGINT to the program, which Wine hands on as
# CTRL_C_EVENT): the run stops after the batch under way, exit 1, every
# file replaced has its backup, no marker is left, the report counts the
# files done and those left. The program is found as the process working
# in this server. The console's code page is the default one here, which
# shows the Chinese words as "?": the checks read the names and numbers.
server stop Talmere.exe
rm -f "$work/stop/Envir/MonUseItems/"*
for ((i = 0; i < 2000; i++)); do printf '[BaseInfo]\r\nDropItem=1\r\n' >"$work/stop/Envir/MonUseItems/m$i.txt"; done
(cd "$work/stop" && timeout 300 "$WINE" cmd /c "Talmere.exe --convert > out.txt 2> err.txt"
 echo $? >"$work/stop/code") &
for _ in $(seq 1200); do grep -q '^m[0-9]*\.txt ' "$work/stop/out.txt" 2>/dev/null && break; sleep 0.1; done
program_pid=
for proc in /proc/[0-9]*; do
  [ "$(readlink "$proc/cwd" 2>/dev/null)" = "$work/stop" ] || continue
  tr '\0' ' ' <"$proc/cmdline" 2>/dev/null | grep -q '^Talmere.exe --convert' && program_pid=${proc#/proc/}
done
if [ -n "$program_pid" ]; then
  kill -INT "$program_pid"
  wait
  [ "$(cat "$work/stop/code")" = 1 ] || fail "Talmere.exe stopped by Ctrl-C: exit $(cat "$work/stop/code"), not 1"
  done_files=$(grep -l '^\[Info\]' "$work/stop/Envir/MonUseItems/"*.txt | wc -l)
  report=$(tr -d '\r' <"$work/stop/out.txt" | grep -c "^? $done_files .* $done_files .* 0 .* 0 .* 0 .* $((2000 - done_files)) ")
  backups=$(ls "$work/stop/转换备份/"*/Envir/MonUseItems/ 2>/dev/null | wc -l)
  [ "$done_files" -lt 2000 ] || fail "Talmere.exe stopped by Ctrl-C: the run was not stopped part way"
  [ "$backups" = "$done_files" ] || fail "Talmere.exe stopped by Ctrl-C: $backups backups of $done_files files converted"
  [ "$report" = 1 ] || fail "Talmere.exe stopped by Ctrl-C: no report of $done_files done: $(tail -n 2 "$work/stop/out.txt")"
  ls -A "$work/stop/转换备份" | grep -q unfinished && fail "Talmere.exe stopped by Ctrl-C: a marker left"
else
  fail "Talmere.exe --convert in a console: its process was not found"
  wait
fi

# A second copy: the window run holds the directory.
server held Talmere.exe
(cd "$work/held" && exec "$WINE" ./Talmere.exe) & holder=$!
for _ in $(seq 150); do xdotool search --onlyvisible --name . >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1
run "$work/held/Talmere.exe" --convert
[ "$code" = 1 ] || fail "Talmere.exe --convert beside a running copy: exit $code, not 1"
tr -d '\r' <"$work/err" | grep -q "在运行" || fail "Talmere.exe --convert beside a running copy: no message"
[ -d "$work/held/转换备份" ] && fail "Talmere.exe --convert beside a running copy converted"

exit $((failures > 0))
