#!/usr/bin/env bash
# The terminal mode's refusals and conventions in the real programs: a
# directory that is no server's Mir200 (no Envir; no Envir/MonUseItems
# for Talmere; no Envir/Merchant.txt for Dovrin; a program started outside
# Mir200) is refused with one line naming the path looked for, exit 1,
# nothing created; with no argument and no display each program prints one
# line (Talmere and Dovrin naming --convert and --check) and exits 2; the
# output is in the locale's encoding (GBK, GB18030, else UTF-8; the code
# set of a locale the system holds, else the one its name gives) with the
# platform's path separator, a name whose GBK second byte is 0x5C intact;
# a usage error names the argument it did not take. Prints each failed
# check and exits 1 if any failed.
#   terminal_conventions.sh BIN_DIR DEMO_MIR200
source "$(dirname "$0")/program_checks.sh" "$@"
unset QT_QPA_PLATFORM LC_ALL LC_CTYPE LANG

listing() { (cd "$1" && find . -printf '%p %y %s %m\n' | sort); }

# A directory that is no server's Mir200: $1 names the case, $2 the
# program, $3 what the directory holds (made by a command run in it), $4
# the path looked for, relative to it.
while IFS='|' read -r what program make missing; do
  dir="$work/wrong_$what"; mkdir -p "$dir"
  (cd "$dir" && eval "$make")
  before=$(listing "$dir")
  run "$bin/$program" --convert "$dir"
  [ "$code" = 1 ] || fail "$what: $program --convert: exit $code, not 1"
  [ "$(wc -l <"$work/err")" = 1 ] && grep -qF "$dir/$missing" "$work/err" ||
    fail "$what: $program --convert does not name $dir/$missing: $(cat "$work/err")"
  [ -s "$work/out" ] && fail "$what: $program --convert printed: $(cat "$work/out")"
  [ "$before" = "$(listing "$dir")" ] || fail "$what: $program --convert changed the directory"
  run "$bin/$program" --check "$dir"
  [ "$code" = 1 ] && grep -qF "$dir/$missing" "$work/err" || fail "$what: $program --check: exit $code"
done <<'TABLE'
talmere_empty|Talmere|:|Envir
talmere_no_monsters|Talmere|mkdir Envir; touch Envir/Merchant.txt|Envir/MonUseItems
talmere_monsters_a_file|Talmere|mkdir Envir; touch Envir/MonUseItems|Envir/MonUseItems
dovrin_empty|Dovrin|mkdir -p x/MonUseItems|Envir
dovrin_no_list|Dovrin|mkdir -p Envir/MonUseItems|Envir/Merchant.txt
TABLE

# The program started outside Mir200, with its own directory as the default.
mkdir -p "$work/outside"; cp "$bin/Talmere" "$work/outside/"
run "$work/outside/Talmere" --convert
[ "$code" = 1 ] && grep -qF "$work/outside/Envir" "$work/err" ||
  fail "Talmere --convert outside Mir200: exit $code: $(cat "$work/err")"
[ "$(ls -A "$work/outside")" = Talmere ] || fail "Talmere --convert outside Mir200 created: $(ls -A "$work/outside")"

# No argument and no display: one line, exit 2, no abort of Qt.
for program in Talmere Dovrin Kestrane; do
  run "$bin/$program"
  [ "$code" = 2 ] || fail "$program with no display: exit $code, not 2"
  [ "$(wc -l <"$work/err")" = 1 ] || fail "$program with no display: $(cat "$work/err")"
  grep -q "显示" "$work/err" || fail "$program with no display does not say it needs one"
  grep -q "Reinstalling" "$work/err" && fail "$program with no display: Qt's abort"
  [ "$program" = Kestrane ] && continue
  grep -q -- "--convert" "$work/err" && grep -q -- "--check" "$work/err" ||
    fail "$program with no display does not name --convert and --check"
done

# The locale's encoding; a name whose second GBK byte is 0x5C ("昞", 95 5C)
# stays whole; the backup line has the platform's separator.
rm -rf "$work/server"; cp -r "$demo" "$work/server"
printf '[BaseInfo]\r\n' >"$work/server/Envir/MonUseItems/昞.txt"
while read -r encoding variables; do
  # shellcheck disable=SC2086
  run env $variables "$bin/Talmere" --check "$work/server"
  iconv -f "$encoding" -t UTF-8 "$work/out" >"$work/decoded" 2>/dev/null || fail "$variables: the output is not $encoding"
  [ "$(head -n 1 "$work/decoded")" = "您当前人形怪总数为：5" ] || fail "$variables: banner $(head -n 1 "$work/decoded")"
  grep -qx "昞.txt 将转换" "$work/decoded" || fail "$variables: no whole line for 昞.txt"
  if [ "$encoding" != UTF-8 ]; then
    iconv -f UTF-8 -t UTF-8 "$work/out" >/dev/null 2>&1 && fail "$variables: the output is UTF-8, not $encoding"
  fi
done <<'TABLE'
GBK LANG=zh_CN.GBK
GBK LC_CTYPE=zh_CN.GBK LANG=C.UTF-8
GB18030 LC_ALL=zh_CN.GB18030
UTF-8 LC_ALL=C.UTF-8 LANG=zh_CN.GBK
UTF-8 LANG=
TABLE
# A locale the system holds is asked for its code set: one named
# "operator" with the GBK character set (made with localedef where it is
# there) gives GBK though its name says nothing.
mkdir -p "$work/locales"
if command -v localedef >/dev/null && localedef -i zh_CN -f GBK "$work/locales/operator" 2>/dev/null; then
  run env LOCPATH="$work/locales" LANG=operator "$bin/Talmere" --check "$work/server"
  iconv -f GBK -t UTF-8 "$work/out" 2>/dev/null | grep -qx "昞.txt 将转换" && ! iconv -f UTF-8 -t UTF-8 "$work/out" >/dev/null 2>&1 ||
    fail "LANG=operator (GBK): the output is not GBK"
else
  echo "terminal_conventions: no localedef or zh_CN sources; the installed locale is left out" >&2
fi

# Decoded, the output holds no backslash: the 0x5C of 昞 is no separator.
run env LANG=zh_CN.GBK "$bin/Talmere" --convert "$work/server"
iconv -f GBK -t UTF-8 "$work/out" >"$work/decoded"
grep -q "^已备份到 转换备份/[0-9]\{8\}-[0-9]\{6\} Talmere$" "$work/decoded" ||
  fail "Talmere --convert under zh_CN.GBK: no backup line with a /"
grep -qx "昞.txt 转换完成" "$work/decoded" || fail "Talmere --convert under zh_CN.GBK: no whole line for 昞.txt"
grep -q '\\' "$work/decoded" && fail "Talmere --convert: a backslash in the output: $(cat "$work/decoded")"

# A usage error names the argument it did not take.
while read -r argument program arguments; do
  # shellcheck disable=SC2086
  run "$bin/$program" $arguments
  [ "$code" = 2 ] || fail "$program $arguments: exit $code, not 2"
  grep -qF -- "$argument" <(head -n 1 "$work/err") || fail "$program $arguments: the error does not name $argument"
done <<TABLE
--bogus Talmere --bogus
-x Dovrin -x
extra Talmere --check $work/server extra
more Dovrin --version more
TABLE

exit $((failures > 0))
