#!/usr/bin/env bash
# --check says what --convert would say of the folder of all backups, in
# the terminal mode of the real Talmere in copies of the demo server:
# where .\转换备份 is a link that names nothing, a link to a directory, a
# regular file, a directory without a write bit, or (as an account other
# than root) a directory that account may not write in, --check fails
# each file for its backup as --convert does, and neither changes a file.
# Prints each failed check and exits 1 if any failed.
#   terminal_backups_folder.sh BIN_DIR DEMO_MIR200
source "$(dirname "$0")/program_checks.sh" "$@"
chmod 755 "$work"

# The files outside 转换备份, but for the tool's claim file (".Talmere.lock",
# which a first run makes, a check run too).
contents() { (cd "$1" && find . -path ./转换备份 -prune -o -type f ! -path './.*.lock' -print0 | sort -z | xargs -0 md5sum); }

# run AS TOOL ARGS...: the tool as the account AS ("" for this one).
run() {
  local as=$1
  shift
  if [ -n "$as" ]; then
    timeout 20 setpriv --reuid="$as" --regid="$(id -g "$as")" --clear-groups "$@" >"$work/out" 2>"$work/err"
  else
    timeout 20 "$@" >"$work/out" 2>"$work/err"
  fi
  code=$?
}

# check_case WHAT AS SETUP: a fresh copy, SETUP run in it, then --check
# and --convert as AS.
check_case() {
  local what=$1 as=$2 setup=$3 dir="$work/$1"
  rm -rf "$dir"; cp -r "$demo" "$dir"
  (cd "$dir" && eval "$setup")
  [ -n "$as" ] && chown -R "$as" "$dir" && (cd "$dir" && eval "$setup")
  local before
  before=$(contents "$dir")
  run "$as" "$bin/Talmere" --check "$dir"
  [ "$code" = 1 ] || fail "$what: --check exit $code, not 1"
  grep -qxF "Guard.txt 转换失败，无法备份到 转换备份" "$work/out" ||
    fail "$what: --check does not say the backup fails: $(cat "$work/out")"
  run "$as" "$bin/Talmere" --convert "$dir"
  [ "$code" = 1 ] || fail "$what: --convert exit $code, not 1"
  grep -qx "Guard.txt 转换失败，无法备份到 转换备份/[0-9]\{8\}-[0-9]\{6\} Talmere" "$work/out" ||
    fail "$what: --convert: $(cat "$work/out")"
  [ "$before" = "$(contents "$dir")" ] || fail "$what: a file changed"
}

check_case dangling "" 'ln -s nowhere 转换备份'
check_case linked "" 'mkdir ../elsewhere && ln -s ../elsewhere 转换备份'
check_case file "" 'echo x >转换备份'
check_case readonly "" 'mkdir -m 0555 转换备份'
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
  # Made by a root run before: root's, 0755, after the copy is nobody's.
  check_case notwritable nobody 'mkdir -p 转换备份 && chown root:root 转换备份 && chmod 0755 转换备份'
fi

exit $((failures > 0))
