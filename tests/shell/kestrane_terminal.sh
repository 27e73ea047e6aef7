#!/usr/bin/env bash
# Kestrane's terminal mode, the real program with no display, in copies of
# the demo server: --convert --picks with an earlier set list gives back
# its item column for every suit it names, exits 0 and keeps the old list
# and the run's log beside its folder; a picks file that lacks a suit
# lists that suit and exits 1 with the list written all the same; the
# option's usage errors exit 2; --resume needs a display as the window run
# does. Prints each failed check and exits 1 if any failed.
#   kestrane_terminal.sh BIN_DIR DEMO_MIR200
source "$(dirname "$0")/program_checks.sh" "$@"

# Column 4 (the item text) of every line of the set list $1, by suit name.
items() { tr -d '\r' <"$1" | LC_ALL=C awk -F '\t' '{ print $3 "\t" $4 }'; }

# An earlier set list: the demo's suits with items of their own.
rm -rf "$work/a"; cp -r "$demo" "$work/a"
suits=$(tr -d '\r' <"$work/a/Envir/UserData/套装.txt" | wc -l)
# The suit name is field 0 up to its first "=": GBK bytes, taken as bytes.
LC_ALL=C awk -F '|' '{
  sub(/\r$/, ""); name = $1; sub(/=.*/, "", name)
  zeros = "0"; for (i = 1; i < 40; i++) zeros = zeros "|0"
  printf "%d\tf\t%s\titem%d|x|\t%s %s\t\r\n", NR, name, NR, zeros, zeros
}' "$work/a/Envir/UserData/套装.txt" >"$work/earlier.txt"
cp "$work/earlier.txt" "$work/a/Envir/GroupItemList.txt"
run "$bin/Kestrane" --convert "$work/a" --picks "$work/earlier.txt"
[ "$code" = 0 ] || fail "--convert --picks of a whole set list: exit $code, not 0: $(cat "$work/err")"
[ "$(items "$work/earlier.txt")" = "$(items "$work/a/Envir/GroupItemList.txt")" ] ||
  fail "--convert --picks: the item column is not the earlier list's"
[ "$(tr -d '\r' <"$work/a/Envir/GroupItemList.txt" | wc -l)" = "$suits" ] || fail "--convert --picks: not one line per suit"
folders=("$work"/a/转换备份/*Kestrane)
[ "${#folders[@]}" = 1 ] && [ -d "${folders[0]}" ] || fail "--convert --picks: no run folder"
cmp -s "${folders[0]}/Envir/GroupItemList.txt" "$work/earlier.txt" || fail "--convert --picks: the old list not kept"
[ -f "${folders[0]}.log" ] || fail "--convert --picks: no log beside the run's folder"
iconv -f GBK -t UTF-8 "${folders[0]}.log" | grep -q "已备份到" || fail "--convert --picks: the log lacks the backup line"
[ -e "${folders[0]}/../.$(basename "${folders[0]}").unfinished" ] && fail "--convert --picks: the run is left unfinished"

# A picks file with suit 2 only: the others are listed, exit 1, written.
rm -rf "$work/b"; cp -r "$demo" "$work/b"
sed -n 2p "$work/earlier.txt" | LC_ALL=C awk -F '\t' '{ printf "%s\t%s\t%s\r\n", $1, $3, $4 }' >"$work/two.picks"
run "$bin/Kestrane" --convert "$work/b" --picks "$work/two.picks"
[ "$code" = 1 ] || fail "--convert --picks with suits missing: exit $code, not 1"
grep -q "没有找到" "$work/out" || fail "--convert --picks with suits missing: they are not listed"
grep -q "^  第1个 " "$work/out" || fail "--convert --picks: suit 1 not listed"
grep -q "^  第2个 " "$work/out" && fail "--convert --picks: suit 2, which has a pick, listed"
[ "$(tr -d '\r' <"$work/b/Envir/GroupItemList.txt" | LC_ALL=C awk -F '\t' 'NR == 2 { print $4 }')" = "item2|x|" ] ||
  fail "--convert --picks: suit 2's pick not written"
[ -e "$work/b/转换备份" ] && fail "--convert --picks of a first set list made a backup folder"

# Usage errors.
while read -r arguments; do
  # shellcheck disable=SC2086
  run "$bin/Kestrane" $arguments
  [ "$code" = 2 ] || fail "Kestrane $arguments: exit $code, not 2"
  grep -q "^用法：Kestrane " "$work/err" || fail "Kestrane $arguments: no usage line"
done <<TABLE
--convert $work/b
--check $work/b --picks $work/two.picks
--convert $work/b --picks
--picks $work/two.picks
--convert $work/b --picks $work/nosuch
--resume extra
TABLE
run "$bin/Kestrane" --help
grep -q -- "--picks FILE" "$work/out" && grep -q -- "--resume" "$work/out" || fail "--help names neither --picks nor --resume"

exit $((failures > 0))
