#!/usr/bin/env bash
# The real Talmere and Dovrin started as root in copies of the demo server
# that belong to the account nobody, with no display:
#  - a run acts with nobody's rights and says so in its log: every path
#    the runs made is nobody's (user and group), the run folders have the
#    modes of the server directories they stand for, the replaced files
#    keep theirs, the claim files are nobody's and owner-only (their group
#    may also use them where it may write in the directory); a window
#    run keeps root's real and saved ids, so nobody can not signal it;
#  - later runs as nobody itself convert;
#  - where nobody's rights can not be taken (root without the right to
#    change its ids), the run is refused naming nobody, exit 1, nothing
#    made or changed;
#  - a Merchant.txt that is a link to a file only root may read is read
#    with nobody's rights: refused, the file untouched, none of its bytes
#    in the server directory;
#  - a claim nobody tries to squat in a root-owned server directory (the
#    claim file, a read lock, the old socket name) blocks no run.
# Prints each failed check and exits 1 if any failed; 77 (skipped) when
# not run as root or without nobody, setpriv or python3.
#   owner_rights.sh BIN_DIR DEMO_MIR200
source "$(dirname "$0")/program_checks.sh" "$@"
# The system's python, which nobody can run (not one under root's home).
python=/usr/bin/python3
if [ "$(id -u)" != 0 ] || ! id nobody >/dev/null 2>&1 || ! command -v setpriv >/dev/null ||
  [ ! -x "$python" ]; then
  echo "owner_rights: needs root, the account nobody, setpriv and $python" >&2
  exit 77
fi
chmod 0711 "$work"
# In the sanitizer build: LeakSanitizer stops the process's threads with
# ptrace when it ends, which a process that changed its effective ids (so
# no longer dumpable) does not allow it; these runs go without the leak
# check, which every other test of the same programs makes.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
group=$(id -gn nobody)
as_nobody=(setpriv --reuid nobody --regid "$group" --clear-groups)

# A fresh server copy $1, with the two programs, that nobody owns; its
# directories 0750, its files 0640.
server() {
  rm -rf "$work/$1"; cp -r "$demo" "$work/$1"; cp "$bin/Talmere" "$bin/Dovrin" "$work/$1/"
  find "$work/$1" -type d -exec chmod 0750 {} + && find "$work/$1/Envir" -type f -exec chmod 0640 {} +
  chown -R nobody:"$group" "$work/$1"
}

# The entries below $1 and every file's bytes.
contents() { (cd "$1" && find . | sort && find . -type f -print0 | sort -z | xargs -0 md5sum); }

# Root's runs act as nobody.
server owned
run "$work/owned/Talmere" --convert
[ "$code" = 0 ] || fail "Talmere --convert as root: exit $code: $(cat "$work/err")"
grep -qxF "本程序以 root 启动，以服务器目录所有者 nobody 的身份读写文件" "$work/out" ||
  fail "Talmere --convert as root: no line naming nobody in: $(cat "$work/out")"
grep -q "转换 4 个" "$work/out" || fail "Talmere --convert as root converted: $(cat "$work/out")"
run "$work/owned/Dovrin" --convert
[ "$code" = 0 ] || fail "Dovrin --convert as root: exit $code: $(cat "$work/err")"
grep -qxF "本程序以 root 启动，以服务器目录所有者 nobody 的身份读写文件" "$work/out" ||
  fail "Dovrin --convert as root: no line naming nobody in: $(cat "$work/out")"
others=$(find "$work/owned" ! -user nobody -o ! -group "$group")
[ -z "$others" ] || fail "paths the runs made that are not nobody's: $others"
for tool in Talmere Dovrin; do
  [ "$(stat -c '%U %a %F' "$work/owned/.$tool.lock" 2>/dev/null)" = "nobody 600 regular file" ] ||
    fail "$tool's claim file: $(stat -c '%U %a %F' "$work/owned/.$tool.lock" 2>&1)"
  runs=("$work/owned/转换备份/"*" $tool")
  [ -d "${runs[0]}" ] || { fail "no run folder of $tool"; continue; }
  for place in . Envir Envir/MonUseItems; do
    [ "$tool" = Dovrin ] && [ "$place" = Envir/MonUseItems ] && continue
    [ "$(stat -c %a "${runs[0]}/$place")" = 750 ] ||
      fail "$tool's run folder $place has mode $(stat -c %a "${runs[0]}/$place"), not the server's 750"
  done
done
modes=$(find "$work/owned/Envir" -type f ! -perm 0640)
[ -z "$modes" ] || fail "replaced files whose mode changed: $modes"

# A window run keeps root's real and saved ids: nobody can not signal it.
QT_QPA_PLATFORM=offscreen "$work/owned/Dovrin" 2>/dev/null & window=$!; pids+=("$window")
for _ in $(seq 50); do [ -s "$work/owned/.Dovrin.lock" ] && grep -q "^Uid:.*65534" "/proc/$window/status" && break
  sleep 0.1; done
ids=$(awk '/^Uid:/ { print $2, $3, $4 }' "/proc/$window/status")
[ "$ids" = "0 $(id -u nobody) 0" ] || fail "the window run's real, effective and saved ids: $ids"
"${as_nobody[@]}" kill -0 "$window" 2>/dev/null && fail "nobody can signal root's window run"
kill "$window"; wait "$window" 2>/dev/null

# Later runs as nobody convert.
cp "$demo/Envir/MonUseItems/Guard.txt" "$work/owned/Envir/MonUseItems/Guard.txt"
chown nobody:"$group" "$work/owned/Envir/MonUseItems/Guard.txt"
run "${as_nobody[@]}" "$work/owned/Talmere" --convert
[ "$code" = 0 ] || fail "Talmere --convert as nobody after root: exit $code: $(cat "$work/err")"
grep -q "转换 1 个" "$work/out" || fail "Talmere --convert as nobody after root: $(cat "$work/out")"
grep -q "root 启动" "$work/out" && fail "Talmere --convert as nobody says it was started as root"
run "${as_nobody[@]}" "$work/owned/Dovrin" --convert
[ "$code" = 0 ] || fail "Dovrin --convert as nobody after root: exit $code: $(cat "$work/err")"

# Where the directory's group may write in it, its members may hold the
# claim too: the claim file is 0660; others still can not open it.
server grouped
chmod 0770 "$work/grouped"
run "$work/grouped/Talmere" --check
[ "$(stat -c '%U %a' "$work/grouped/.Talmere.lock" 2>&1)" = "nobody 660" ] ||
  fail "the claim file in a group-writable directory: $(stat -c '%U %a' "$work/grouped/.Talmere.lock" 2>&1)"

# Rights that can not be taken: refused, nothing made or changed.
server refused
before=$(contents "$work/refused")
for tool in Talmere Dovrin; do
  run setpriv --bounding-set=-setuid,-setgid "$work/refused/$tool" --convert
  [ "$code" = 1 ] || fail "$tool --convert without the right to change its ids: exit $code, not 1"
  grep -q "服务器目录属于 nobody.*无法取得 nobody 的权限" "$work/err" ||
    fail "$tool --convert without the right to change its ids: no refusal naming nobody: $(cat "$work/err")"
done
[ "$before" = "$(contents "$work/refused")" ] || fail "a refused run changed the server directory"

# A link planted by nobody to a file only root may read.
server linked
mkdir -m 0700 "$work/secret" && printf 'ROOT-ONLY-BYTES\r\n' >"$work/secret/list" && chmod 0600 "$work/secret/list"
rm "$work/linked/Envir/Merchant.txt"
ln -s "$work/secret/list" "$work/linked/Envir/Merchant.txt" && chown -h nobody:"$group" "$work/linked/Envir/Merchant.txt"
run "$work/linked/Dovrin" --convert
[ "$code" = 1 ] || fail "Dovrin --convert on a link to a root-only file: exit $code, not 1"
[ "$(cat "$work/secret/list")" = $'ROOT-ONLY-BYTES\r' ] && [ "$(stat -c '%U %a' "$work/secret/list")" = "root 600" ] ||
  fail "the root-only file changed: $(stat -c '%U %a' "$work/secret/list")"
grep -rqs "ROOT-ONLY" "$work/linked" && fail "the root-only file's bytes reached the server directory"

# nobody squats a root-owned server directory: neither the claim file nor
# the old socket name blocks root's run.
rm -rf "$work/held"; cp -r "$demo" "$work/held"; cp "$bin/Talmere" "$work/held/"
chmod 0755 "$work/held"
mkdir "$work/squatter" && chown nobody "$work/squatter"
"${as_nobody[@]}" "$python" -c '
import fcntl, os, socket, sys, time
directory, ready = sys.argv[1], sys.argv[2]
st = os.stat(directory)
held = []
for flags in (os.O_RDWR | os.O_CREAT, os.O_RDONLY):
    try:
        fd = os.open(os.path.join(directory, ".Talmere.lock"), flags, 0o644)
        fcntl.lockf(fd, fcntl.LOCK_SH | fcntl.LOCK_NB, 1, 1 << 30)
        held.append(fd)
    except OSError:
        pass
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind("\0server-data-tools/Talmere/%x:%x" % (st.st_dev, st.st_ino))
s.listen(1)
open(ready, "w").write("%d" % len(held))
time.sleep(60)' "$work/held" "$work/squatter/ready" & squatter=$!; pids+=("$squatter")
for _ in $(seq 50); do [ -s "$work/squatter/ready" ] && break; sleep 0.1; done
[ "$(cat "$work/squatter/ready" 2>/dev/null)" = 0 ] || fail "nobody took hold of the claim file of a root-owned directory"
run "$work/held/Talmere" --convert
[ "$code" = 0 ] || fail "Talmere --convert beside nobody's squatter: exit $code: $(cat "$work/err")"
grep -q "转换 4 个" "$work/out" || fail "Talmere --convert beside nobody's squatter: $(cat "$work/out")"
# The claim file now exists: nobody still can not open it.
"${as_nobody[@]}" "$python" -c 'import os, sys; os.open(sys.argv[1], os.O_RDONLY)' "$work/held/.Talmere.lock" 2>/dev/null &&
  fail "nobody opens root's claim file"
kill "$squatter"; wait "$squatter" 2>/dev/null

exit $((failures > 0))
