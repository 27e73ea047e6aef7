# What both terminal-mode tests (the Linux programs and the .exe under
# wine) expect of a Talmere --convert on the demo server, sourced by
# tests/shell/terminal_mode.sh and tests/windows/terminal_mode.sh. Each
# check calls the sourcing script's fail with what went wrong, and reads
# `sep`, the path separator of the platform's terminal output ("/" for the
# Linux programs, a backslash escaped for grep for the .exe files).

# True when the file $1 is UTF-8 text.
utf8() { iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; }

# The output $1 of `$2 --convert` over the demo's four monster files, which
# ended with exit code $3: UTF-8, the banner, Guard.txt's converted line
# and the backup line with the platform's separator, exit 0.
expect_talmere_converted() {
  [ "$3" = 0 ] || fail "$2 --convert: exit $3, not 0"
  utf8 "$1" || fail "$2 --convert: its output is not UTF-8"
  [ "$(head -n 1 "$1")" = "您当前人形怪总数为：4" ] || fail "$2 --convert: banner $(head -n 1 "$1")"
  grep -qx "Guard.txt 转换完成" "$1" || fail "$2 --convert: no line for Guard.txt"
  grep -q "^已备份到 转换备份$sep" "$1" || fail "$2 --convert: no backup line"
}
