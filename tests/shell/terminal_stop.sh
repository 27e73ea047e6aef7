#!/usr/bin/env bash
# The terminal mode's log as a run goes, and the run stopped, in the real
# Talmere and Dovrin with no display: over 5,000 monster files the first
# file line comes while the run is still going (SIGINT or SIGTERM sent the
# moment it is read stops the run part way); a stopped run leaves every
# replaced file with its backup and every other one untouched, no marker
# of an unfinished run, a report line that counts the files done and says
# that the run was stopped, a line on standard error, exit 1; standard
# output on a full disk (/dev/full) or a closed pipe stops it the same way.
# Prints each failed check and exits 1 if any failed.
#   terminal_stop.sh BIN_DIR DEMO_MIR200
source "$(dirname "$0")/program_checks.sh" "$@"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM

files=5000
source_form=$'[BaseInfo]\r\nDropItem=1\r\n'

printf '%s' "$source_form" >"$work/source.txt"
printf '[Info]\r\nDropUseItem=1\r\n' >"$work/target.txt"
source_sum=$(md5sum <"$work/source.txt") target_sum=$(md5sum <"$work/target.txt")

# The demo with $files monster files in the source form in place of its own.
cp -r "$demo" "$work/template"
rm -f "$work/template/Envir/MonUseItems"/*
for ((i = 0; i < files; i++)); do printf '%s' "$source_form" >"$work/template/Envir/MonUseItems/m$i.txt"; done

# A fresh server copy $1 of that.
server() { rm -rf "$work/$1"; cp -r "$work/template" "$work/$1"; }

# The names of the files of directory $1 whose content has the md5 sum $2.
names_with_sum() { (cd "$1" && md5sum -- *.txt | awk -v sum="${2%% *}" '$1 == sum { print $2 }' | sort); }

# What a stopped run of server $1 left, its output in $work/out, its exit
# code $2 and what it was stopped by, $3: exit 1; every file converted has
# its backup and its line, every other is untouched; no marker; the report
# counts the files done and names the ones left; the stop said on standard
# error.
expect_stopped() {
  local dir="$work/$1" code=$2 what=$3
  [ "$code" = 1 ] || fail "$what: exit $code, not 1"
  local runs=("$dir/转换备份"/*/)
  [ "${#runs[@]}" = 1 ] && [ -d "${runs[0]}" ] || { fail "$what: not one backup folder"; return; }
  local monsters="$dir/Envir/MonUseItems"
  local converted untouched backed
  converted=$(names_with_sum "$monsters" "$target_sum")
  untouched=$(names_with_sum "$monsters" "$source_sum")
  backed=$(names_with_sum "${runs[0]}Envir/MonUseItems" "$source_sum")
  local done left
  done=$(printf '%s' "$converted" | grep -c .) left=$(printf '%s' "$untouched" | grep -c .)
  [ $((done + left)) = "$files" ] || fail "$what: $((files - done - left)) files neither converted nor untouched"
  [ "$converted" = "$backed" ] || fail "$what: the backups are not those of the files converted"
  [ "$left" -gt 0 ] || fail "$what: the run was not stopped part way ($done converted)"
  [ "$(grep ' 转换完成$' "$work/out" | sed 's/ 转换完成$//' | sort)" = "$converted" ] ||
    fail "$what: the lines of the files converted are not those of the $done files converted"
  grep -qx "共 $done 个文件：转换 $done 个，已是转换后的格式 0 个，转换期间被修改 0 个，失败 0 个，运行已中止，其余 $left 个文件未处理" "$work/out" ||
    fail "$what: report $(grep '^共' "$work/out")"
  ls -A "$dir/转换备份" | grep -q 'unfinished' && fail "$what: a marker of an unfinished run is left"
  grep -q "中止" "$work/err" || fail "$what: nothing on standard error"
}

# Talmere --convert of server $1 with standard output a pipe read line by
# line; the signal $2 is sent when the first file's line is read.
signal_at_first_line() {
  rm -f "$work/fifo"; mkfifo "$work/fifo"
  "$bin/Talmere" --convert "$work/$1" >"$work/fifo" 2>"$work/err" & pid=$!
  local line
  : >"$work/out"
  {
    while IFS= read -r line; do
      printf '%s\n' "$line" >>"$work/out"
      case $line in *" 转换完成") kill "-$2" "$pid"; break ;; esac
    done
    cat >>"$work/out"
  } <"$work/fifo"
  wait "$pid"; code=$?; pid=
}

for signal in INT TERM; do
  server "$signal"
  signal_at_first_line "$signal" "$signal"
  expect_stopped "$signal" "$code" "Talmere --convert stopped by SIG$signal at the first line"
done

# Standard output on a full disk: the first write fails, the run stops
# before any file; said on standard error.
server full
"$bin/Talmere" --convert "$work/full" >/dev/full 2>"$work/err"; code=$?
[ "$code" = 1 ] || fail "Talmere --convert >/dev/full: exit $code, not 1"
grep -q "标准输出" "$work/err" || fail "Talmere --convert >/dev/full: nothing on standard error"
ls -A "$work/full/转换备份" 2>/dev/null | grep -q 'unfinished' && fail "Talmere --convert >/dev/full: a marker left"
[ "$(names_with_sum "$work/full/Envir/MonUseItems" "$source_sum" | wc -l)" = "$files" ] ||
  fail "Talmere --convert >/dev/full: files converted though nothing could be printed"
"$bin/Dovrin" --convert "$work/full" >/dev/full 2>"$work/err"; code=$?
[ "$code" = 1 ] || fail "Dovrin --convert >/dev/full: exit $code, not 1"
grep -q "标准输出" "$work/err" || fail "Dovrin --convert >/dev/full: nothing on standard error"

# A pipe closed after the first line: the run stops part way, exit 1.
server closed
"$bin/Talmere" --convert "$work/closed" 2>"$work/err" | head -n 1 >"$work/out"
code=${PIPESTATUS[0]}
[ "$code" = 1 ] || fail "Talmere --convert | head -n 1: exit $code, not 1"
[ "$(cat "$work/out")" = "您当前人形怪总数为：$files" ] || fail "Talmere --convert | head -n 1: $(cat "$work/out")"
ls -A "$work/closed/转换备份" 2>/dev/null | grep -q 'unfinished' && fail "Talmere --convert | head: a marker left"
[ "$(names_with_sum "$work/closed/Envir/MonUseItems" "$source_sum" | wc -l)" -gt 0 ] ||
  fail "Talmere --convert | head -n 1: the run was not stopped"

exit $((failures > 0))
