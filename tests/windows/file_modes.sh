#!/usr/bin/env bash
# What Talmere.exe under wine leaves of the host files it replaces, and
# what the README's Windows restore gives back: a monster file of mode
# 0644 keeps that mode (the mode wine gives the new file under umask 022:
# no access list is read or set by hand, which wine would map onto
# another mode), and `xcopy /e /y /h /k` from the run's folder gives every
# replaced file its old bytes back, a hidden one (a dot-file under wine)
# too.
#   file_modes.sh BIN_DIR DEMO_MIR200 WORK_DIR
# Needs WINEPREFIX (a made prefix).
source "$(dirname "$0")/wine_checks.sh" "$@"
talmere_server "$work/server"
monsters="$work/server/Envir/MonUseItems"
printf '[BaseInfo]\r\nDressName=a\r\n' >"$monsters/.hidden.txt"
chmod 0644 "$monsters/"*.txt "$monsters/.hidden.txt"
mkdir -p "$work/before"; cp -a "$monsters/." "$work/before/"

(cd "$work/server" && timeout 60 "$WINE" ./Talmere.exe --convert >"$work/out" 2>"$work/err")
code=$?
[ "$code" = 0 ] || fail "Talmere.exe --convert: exit $code, not 0"
for file in "$monsters/"*.txt "$monsters/.hidden.txt"; do
  mode=$(stat -c %a "$file")
  [ "$mode" = 644 ] || fail "$(basename "$file"): mode $mode after the rewrite, not 644"
  cmp -s "$file" "$work/before/$(basename "$file")" && fail "$(basename "$file") not converted"
done

# The run's folder; its log lies beside it.
run=$(cd "$work/server/转换备份" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n')
[ "$(echo "$run" | wc -l)" = 1 ] || fail "not one run folder: $run"
[ -f "$work/server/转换备份/$run.log" ] || fail "no log beside the run folder $run"
(cd "$work/server" && timeout 60 "$WINE" xcopy /e /y /h /k "转换备份\\$run" . >/dev/null 2>&1) ||
  fail "xcopy of the run folder failed"
for file in "$work/before/"* "$work/before/.hidden.txt"; do
  cmp -s "$file" "$monsters/$(basename "$file")" || fail "$(basename "$file") not restored by xcopy"
done

[ "$failures" = 0 ] && echo "file_modes: all checks passed"
exit $((failures > 0))
