#!/usr/bin/env bash
# The terminal mode of the real programs, with no display: in copies of
# the demo server, `Talmere --convert` and `Dovrin --convert` leave the
# same files as the window run (started on a virtual X display, its start
# and exit labels clicked), print the log in UTF-8 and exit 0; a failed
# file or a refused list gives exit 1 and its line or message; usage errors
# exit 2 with the usage line on standard error; --help and --version
# answer; a second copy (a window run holding the directory) makes
# --convert fail at once, and a claim held by a program that does not
# answer gives a window start a message box and exit 1. Prints each
# failed check and exits 1 if any failed.
#   terminal_mode.sh BIN_DIR DEMO_MIR200
source "$(dirname "$0")/program_checks.sh" "$@"

# A fresh server copy $1 with the program $2 in it.
server() { rm -rf "$work/$1"; cp -r "$demo" "$work/$1"; cp "$bin/$2" "$work/$1/"; }

# Runs the command; its standard output lands in $work/out, standard
# error in $work/err, the exit code in $code.
# The window run of $2 in server $1 on a virtual display: the start
# label clicked, then the exit label, the program ended.
window_run() {
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" & pid=$!
    "$3" "$pid" "$2" || { kill "$pid"; exit 90; }
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.1; done
    kill "$pid"; exit 91
  ' window_run "$work/$1/$2" "$work/$1" "$(dirname "$0")/press_start_then_exit.sh" ||
    fail "the window run of $2 did not run to its end ($?)"
}

# Both runs leave the same Envir files and a backup of each replaced file.
same_result() {
  diff -r "$work/$1/Envir" "$work/$2/Envir" >/dev/null || fail "$3: Envir differs from the window run's"
  [ "$(cd "$work/$1/转换备份"/* && find . -type f | sort)" = \
    "$(cd "$work/$2/转换备份"/* && find . -type f | sort)" ] || fail "$3: the backups differ"
}

sep=/  # the Linux programs' path separator
source "$(dirname "$0")/terminal_expect.sh"

if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  desktop=1
else
  desktop=
  echo "terminal_mode: no xvfb-run or xdotool; the window runs are left out" >&2
fi

# Talmere: the demo's four monster files converted, as the window does.
server talmere_window Talmere; server talmere Talmere
[ -n "$desktop" ] && window_run talmere_window Talmere
run "$work/talmere/Talmere" --convert
expect_talmere_converted "$work/out" "Talmere (in its own directory)" "$code"
[ -n "$desktop" ] && same_result talmere_window talmere "Talmere --convert"

# A failed monster file: exit 1 with its line; the others converted. The
# directory is given, the program lies elsewhere.
server talmere_failed Talmere
printf '[BaseInfo]\0\r\n' >"$work/talmere_failed/Envir/MonUseItems/Zero.txt"
run "$bin/Talmere" --convert "$work/talmere_failed"
[ "$code" = 1 ] || fail "Talmere --convert with a failed file: exit $code, not 1"
grep -qx "Zero.txt 转换失败，含有空字符" "$work/out" || fail "Talmere --convert: no failure line for Zero.txt"
grep -qx "Guard.txt 转换完成" "$work/out" || fail "Talmere --convert DIR: Guard.txt not converted"

# Dovrin: the merchant list written as the window writes it.
server dovrin_window Dovrin; server dovrin Dovrin
[ -n "$desktop" ] && window_run dovrin_window Dovrin
run "$bin/Dovrin" --convert "$work/dovrin"
[ "$code" = 0 ] || fail "Dovrin --convert: exit $code, not 0"
utf8 "$work/out" || fail "Dovrin --convert: its output is not UTF-8"
grep -q "^已备份到 转换备份/" "$work/out" || fail "Dovrin --convert: no backup line"
# The marker lines take random letters: the lines are compared without them.
if [ -n "$desktop" ]; then
  strip() { iconv -f GBK -t UTF-8 "$1" | sed 's/^;去NPC变色程序[A-Za-z]*自动生成[A-Za-z]*\r$/marker/'; }
  [ "$(strip "$work/dovrin_window/Envir/Merchant.txt")" = "$(strip "$work/dovrin/Envir/Merchant.txt")" ] ||
    fail "Dovrin --convert: Merchant.txt differs from the window run's"
fi

# A list that Dovrin refuses: exit 1, its message printed, the list kept.
server dovrin_refused Dovrin
printf 'a b\nc\r\n' >"$work/dovrin_refused/Envir/Merchant.txt"
run "$bin/Dovrin" --convert "$work/dovrin_refused"
[ "$code" = 1 ] || fail "Dovrin --convert with a refused list: exit $code, not 1"
[ "$(wc -l <"$work/out")" -gt 2 ] || fail "Dovrin --convert: no message after the banner"
[ "$(printf 'a b\nc\r\n')" = "$(cat "$work/dovrin_refused/Envir/Merchant.txt")" ] ||
  fail "Dovrin --convert: the refused list changed"

# Usage errors, --help and --version.
while read -r expected program arguments; do
  # shellcheck disable=SC2086
  run "$bin/$program" $arguments
  [ "$code" = "$expected" ] || fail "$program $arguments: exit $code, not $expected"
  if [ "$expected" = 2 ]; then
    grep -q "^用法：$program " "$work/err" || fail "$program $arguments: no usage line on standard error"
    [ -s "$work/out" ] && fail "$program $arguments: wrote to standard output"
  fi
done <<TABLE
2 Talmere --bogus
2 Dovrin --convert $work/nosuch
2 Talmere --convert $work/talmere extra
2 Kestrane --convert
2 Kestrane --bogus
0 Kestrane --help
0 Dovrin --help
TABLE
run "$bin/Talmere" --version
[ "$code" = 0 ] && grep -qx "Talmere [0-9.]*" "$work/out" || fail "Talmere --version: $(cat "$work/out")"
run "$bin/Kestrane" --convert
grep -q "窗口" "$work/err" || fail "Kestrane --convert does not say that it needs its window"

# A second copy: a window run (offscreen) holds the directory.
server held Talmere
QT_QPA_PLATFORM=offscreen "$work/held/Talmere" & holder=$!; pids+=("$holder")
# The window run has its claim once it has written where it takes calls.
for _ in $(seq 50); do [ -s "$work/held/.Talmere.lock" ] && break; sleep 0.1; done
run "$bin/Talmere" --convert "$work/held"
[ "$code" = 1 ] || fail "Talmere --convert beside a running copy: exit $code, not 1"
grep -q "在运行" "$work/err" || fail "Talmere --convert beside a running copy: no message"
[ -d "$work/held/转换备份" ] && fail "Talmere --convert beside a running copy converted"
kill "$holder"; wait "$holder" 2>/dev/null

# A claim held by a program that never answers: the window start shows a
# message box and ends with exit 1 once it is dismissed.
if [ -n "$desktop" ] && command -v python3 >/dev/null; then
  server silent Dovrin
  # It locks the claim's byte of the claim file and names no call.
  python3 -c '
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o600)
fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 1 << 30)
open(sys.argv[2], "w").close()
time.sleep(60)' "$work/silent/.Dovrin.lock" "$work/silent-ready" & squatter=$!; pids+=("$squatter")
  for _ in $(seq 50); do [ -e "$work/silent-ready" ] && break; sleep 0.1; done
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" & pid=$!
    id=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$id" ] || { kill "$pid"; exit 90; }
    sleep 0.3
    xdotool key Return
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || { wait "$pid"; exit $?; }; sleep 0.1; done
    kill "$pid"; exit 91
  ' silent "$work/silent/Dovrin"
  code=$?
  [ "$code" = 1 ] || fail "Dovrin beside a claim that does not answer: exit $code, not 1 (90: no message box)"
  kill "$squatter"; wait "$squatter" 2>/dev/null
fi

exit $((failures > 0))
