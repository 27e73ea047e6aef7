#!/usr/bin/env bash
# The report, --check and the failures that name their cause, in the
# terminal mode of the real Talmere and Dovrin with no display, in copies
# of the demo server: --check says for each file what --convert would do
# and leaves the server's tree as it was, entry for entry and byte for
# byte, with no backup folder; --convert ends Talmere's log with the count
# of each kind of file and Dovrin's with the lines written or that the list
# held them already; a file with a byte-order mark is left alone; a backup
# folder that can not be made (".\转换备份" a regular file) is named in each
# failure; the exit code follows the counts. Prints each failed check and
# exits 1 if any failed.
#   terminal_report.sh BIN_DIR DEMO_MIR200
source "$(dirname "$0")/program_checks.sh" "$@"

# A fresh server copy $1: the demo with a file holding a zero byte and a
# UTF-8 file with a byte-order mark among the monster files.
server() {
  rm -rf "$work/$1"; cp -r "$demo" "$work/$1"
  printf '[BaseInfo]\0\r\n' >"$work/$1/Envir/MonUseItems/Zero.txt"
  printf '\xEF\xBB\xBF[Info]\r\nDropItem=1\r\n' >"$work/$1/Envir/MonUseItems/Bom.txt"
}

# Every entry below $1 with its kind, size, time and mode, and every
# file's bytes; not the tool's claim file in $1 (".Talmere.lock", which a
# check run makes where it is missing) nor, for that, $1's own time.
snapshot() {
  (cd "$1" && find . -mindepth 1 ! -path './.*.lock' -printf '%p %y %s %T@ %m\n' | sort && contents "$1")
}
# The entries below $1 and every file's bytes, without the times (a
# replacement that fails still changes its directory's time).
contents() {
  (cd "$1" && find . ! -path './.*.lock' | sort && find . -type f ! -path './.*.lock' -print0 | sort -z | xargs -0 md5sum)
}
# The claim file the run $2 left in $1: the tool's own, owner-only.
claim_file() {
  [ "$(stat -c '%F %a' "$1/.$2.lock" 2>/dev/null)" = "regular file 600" ] ||
    fail "$2: no owner-only claim file in $1: $(ls -la "$1")"
}

expect_line() { grep -qxF "$2" "$work/out" || fail "$1: no line \"$2\" in: $(cat "$work/out")"; }

# Talmere --check: each file's line, the check's report, exit 1 for the
# two files that would fail, nothing written.
server check
before=$(snapshot "$work/check")
run "$bin/Talmere" --check "$work/check"
[ "$code" = 1 ] || fail "Talmere --check: exit $code, not 1"
expect_line "Talmere --check" "Guard.txt 将转换"
expect_line "Talmere --check" "Zero.txt 转换失败，含有空字符"
expect_line "Talmere --check" "Bom.txt 不是GBK编码（带字节顺序标记），未改动"
expect_line "Talmere --check" \
  "只检查，未写入任何文件。共 6 个文件：将转换 4 个，已是转换后的格式 0 个，转换期间被修改 0 个，失败 2 个"
[ "$before" = "$(snapshot "$work/check")" ] || fail "Talmere --check changed the server's tree"
claim_file "$work/check" Talmere
grep -q "已备份到" "$work/out" && fail "Talmere --check: a backup line"

# The same server converted: the report counts what the check foresaw.
run "$bin/Talmere" --convert "$work/check"
[ "$code" = 1 ] || fail "Talmere --convert with failed files: exit $code, not 1"
expect_line "Talmere --convert" "Guard.txt 转换完成"
expect_line "Talmere --convert" "共 6 个文件：转换 4 个，已是转换后的格式 0 个，转换期间被修改 0 个，失败 2 个"
tail -n 1 "$work/out" | grep -q '^已备份到 转换备份/' || fail "Talmere --convert: the backup line is not last"
[ "$(od -An -tx1 -N3 "$work/check/Envir/MonUseItems/Bom.txt" | tr -d ' ')" = efbbbf ] &&
  grep -q "DropItem=1" "$work/check/Envir/MonUseItems/Bom.txt" || fail "Talmere --convert changed Bom.txt"

# A second check of the converted server: all in the target form but the two.
run "$bin/Talmere" --check "$work/check"
expect_line "Talmere --check after --convert" \
  "只检查，未写入任何文件。共 6 个文件：将转换 0 个，已是转换后的格式 4 个，转换期间被修改 0 个，失败 2 个"

# A clean demo checks with exit 0.
rm -rf "$work/clean"; cp -r "$demo" "$work/clean"
run "$bin/Talmere" --check "$work/clean"
[ "$code" = 0 ] || fail "Talmere --check of the demo: exit $code, not 0"

# ".\转换备份" a regular file: no backup, no file replaced, each line says where.
rm -rf "$work/nobackup"; cp -r "$demo" "$work/nobackup"; echo x >"$work/nobackup/转换备份"
before=$(snapshot "$work/nobackup")
run "$bin/Talmere" --check "$work/nobackup"
[ "$code" = 1 ] || fail "Talmere --check without a backup folder: exit $code, not 1"
expect_line "Talmere --check without a backup folder" "Guard.txt 转换失败，无法备份到 转换备份"
[ "$before" = "$(snapshot "$work/nobackup")" ] || fail "Talmere --check without a backup folder changed the tree"
before=$(contents "$work/nobackup")
run "$bin/Talmere" --convert "$work/nobackup"
[ "$code" = 1 ] || fail "Talmere --convert without a backup folder: exit $code, not 1"
grep -qx "Guard.txt 转换失败，无法备份到 转换备份/[0-9]\{8\}-[0-9]\{6\} Talmere" "$work/out" ||
  fail "Talmere --convert without a backup folder: $(cat "$work/out")"
expect_line "Talmere --convert without a backup folder" \
  "共 4 个文件：转换 0 个，已是转换后的格式 0 个，转换期间被修改 0 个，失败 4 个"
[ "$before" = "$(contents "$work/nobackup")" ] || fail "Talmere --convert without a backup folder changed a file"

# Dovrin --check: the number of lines a write would give, and of those that
# lose fields past the eighth (counted on the list decoded, so that no
# second byte of a GBK character is taken for a "|"), nothing written.
lines=$(grep -c $'\r$' "$demo/Envir/Merchant.txt")
cut=$(iconv -f GBK -t UTF-8 "$demo/Envir/Merchant.txt" | tr -d '\r' |
  LC_ALL=C awk -F'[ \t|]+' '{ n = 0; for (i = 1; i <= NF; i++) if ($i != "") n++; if (n > 8) c++ } END { print c + 0 }')
[ "$cut" -gt 0 ] || fail "the demo's list has no line of more than eight fields"
rm -rf "$work/dovrin"; cp -r "$demo" "$work/dovrin"
before=$(snapshot "$work/dovrin")
run "$bin/Dovrin" --check "$work/dovrin"
[ "$code" = 0 ] || fail "Dovrin --check: exit $code, not 0"
expect_line "Dovrin --check" "只检查：[/Envir/Merchant.txt]将写入 $lines 行，其中 $cut 行多于八个字段，多余的将去掉，未写入任何文件"
[ "$before" = "$(snapshot "$work/dovrin")" ] || fail "Dovrin --check changed the server's tree"
claim_file "$work/dovrin" Dovrin

# Dovrin --convert: the written line, then the backup line.
run "$bin/Dovrin" --convert "$work/dovrin"
[ "$code" = 0 ] || fail "Dovrin --convert: exit $code, not 0"
[ "$(tail -n 2 "$work/out" | head -n 1)" = "已写入[/Envir/Merchant.txt]，共 $lines 行，其中 $cut 行多于八个字段，多余的已去掉" ] ||
  fail "Dovrin --convert: no written line before the backup line: $(cat "$work/out")"

# A list that converts to its own bytes: said so, no backup.
rm -rf "$work/same"; cp -r "$demo" "$work/same"; printf 'a\tb\t\r\nc\t\r\n' >"$work/same/Envir/Merchant.txt"
run "$bin/Dovrin" --convert "$work/same"
[ "$code" = 0 ] || fail "Dovrin --convert of a converted list: exit $code, not 0"
[ "$(tail -n 1 "$work/out")" = "[/Envir/Merchant.txt]已是转换后的内容（2 行），未改动" ] ||
  fail "Dovrin --convert of a converted list: $(cat "$work/out")"
[ -e "$work/same/转换备份" ] && fail "Dovrin --convert of a converted list made a backup"

# ".\转换备份" a regular file: the message names the folder, exit 1.
rm -rf "$work/dovrin_nobackup"; cp -r "$demo" "$work/dovrin_nobackup"; echo x >"$work/dovrin_nobackup/转换备份"
run "$bin/Dovrin" --convert "$work/dovrin_nobackup"
[ "$code" = 1 ] || fail "Dovrin --convert without a backup folder: exit $code, not 1"
grep -q "^无法把\[/Envir/Merchant.txt\]备份到\[转换备份/[0-9]\{8\}-[0-9]\{6\} Dovrin\]$" "$work/out" ||
  fail "Dovrin --convert without a backup folder: $(cat "$work/out")"
cmp -s "$demo/Envir/Merchant.txt" "$work/dovrin_nobackup/Envir/Merchant.txt" ||
  fail "Dovrin --convert without a backup folder changed the list"

# --help names --check.
run "$bin/Talmere" --help
grep -q -- "--check \[MIR200\]" "$work/out" || fail "Talmere --help does not name --check"

exit $((failures > 0))
