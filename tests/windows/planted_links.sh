#!/usr/bin/env bash
# Talmere.exe under wine where links were planted in the server directory
# (made on the host: wine makes none): a run folder planted as a link (to
# Mir200 itself, and to a folder outside it) with its marker is left
# alone, nothing outside the backups folder changes and the log says so;
# forged markers (not the exact run-name form) remove nothing;
# a folder on the way to the monster files that is a link is refused, and
# nothing it leads to changes; a directory link among the monster files is
# logged as a link left alone.
#   planted_links.sh BIN_DIR DEMO_MIR200 WORK_DIR
# Needs WINEPREFIX (a made prefix).
source "$(dirname "$0")/wine_checks.sh" "$@"

# Every entry below $1 (but $2) with its kind, mode and link, and every
# file's bytes.
tree() {
  (cd "$1" && find . -path "$2" -prune -o -printf '%p %y %m %l\n' | sort &&
    find . -path "$2" -prune -o -type f -print0 | sort -z | xargs -0 md5sum)
}

run() {
  (cd "$1" && timeout 60 "$WINE" ./Talmere.exe --convert >"$work/raw" 2>"$work/err")
  code=$?
  tr -d '\r' <"$work/raw" >"$work/out"
}

server="$work/server"
talmere_server "$server"
run "$server"
[ "$code" = 0 ] || fail "the first run: exit $code, not 0"
mkdir -p "$work/outside/data"; echo "root only" >"$work/outside/data/secret"
ln -s "$work/outside/data" "$server/data"
ln -s .. "$server/转换备份/20260101-000000 Talmere"
ln -s "$work/outside" "$server/转换备份/20260101-000001 Talmere"
touch "$server/转换备份/.20260101-000000 Talmere.unfinished" "$server/转换备份/.20260101-000001 Talmere.unfinished"
before=$(tree "$server" ./转换备份)
backups=$(tree "$server/转换备份" ./none)
outside=$(tree "$work/outside" ./none)
run "$server"
[ "$before" = "$(tree "$server" ./转换备份)" ] || fail "the planted run folders: Mir200 changed"
[ "$backups" = "$(tree "$server/转换备份" ./none)" ] || fail "the planted run folders: the backups folder changed"
[ "$outside" = "$(tree "$work/outside" ./none)" ] || fail "the planted run folders: the folder outside changed"
for run in "20260101-000000 Talmere" "20260101-000001 Talmere"; do
  grep -qxF "转换备份\\$run 是链接，未清理" "$work/out" || fail "no line for the link $run: $(cat "$work/out")"
done

# Forged markers beside folders that hold a hard link to a live file and
# a temporary name: nothing in them goes.
for forged in "AAAAAAAAAAAAAAA Talmere (zz)" "20261399-000000 Talmere" "20260101-000000 Talmere (1)"; do
  mkdir -p "$server/转换备份/$forged/Envir/MonUseItems"
  ln "$server/Envir/MonUseItems/Guard.txt" "$server/转换备份/$forged/Envir/MonUseItems/Guard.txt"
  echo keep >"$server/转换备份/$forged/.keep.tmp"
  touch "$server/转换备份/.$forged.unfinished"
done
backups=$(tree "$server/转换备份" ./none)
run "$server"
[ "$backups" = "$(tree "$server/转换备份" ./none)" ] ||
  fail "forged markers: the backups folder changed"

# MonUseItems a link to a folder outside: refused, the folder untouched.
linked="$work/linked"
talmere_server "$linked"
mv "$linked/Envir/MonUseItems" "$work/items"; ln -s "$work/items" "$linked/Envir/MonUseItems"
items=$(tree "$work/items" ./none)
run "$linked"
[ "$items" = "$(tree "$work/items" ./none)" ] || fail "MonUseItems a link: the folder it names changed"
[ -e "$linked/转换备份" ] && fail "MonUseItems a link: a backup folder was made"

# A directory link among the monster files: logged and counted as a link.
among="$work/among"
talmere_server "$among"
mkdir "$work/folder.txt"; ln -s "$work/folder.txt" "$among/Envir/MonUseItems/folder.txt"
run "$among"
grep -qxF "folder.txt 是链接，未改动" "$work/out" || fail "a directory link among the monster files: $(cat "$work/out")"
grep -q "，链接未改动 1 个$" "$work/out" || fail "a directory link among the monster files is not counted"

[ "$failures" = 0 ] && echo "planted_links: all checks passed"
exit $((failures > 0))
