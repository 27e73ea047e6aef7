#!/usr/bin/env bash
# The Linux package as a Debian user installs it: the .deb made from the
# built programs (scripts/make-deb) names its dependencies, is installed
# with apt and without recommended packages into a minimal Debian 12 root
# (debootstrap --variant=minbase, kept in CACHE_DIR between runs), brings
# nothing of the build, and there each program answers --help and
# --version as its manual page says, Talmere and Dovrin --convert a copy of
# the demo server as the programs of the build do, and Talmere, copied into
# that server as the README says, runs its window on a virtual display;
# purging the package leaves that copy and its backups.
# Needs root (debootstrap, chroot) and Debian's package mirror. Prints each
# failed check and exits 1 if any failed; 77 (skipped) when not root.
#   deb_install.sh SOURCE_DIR BIN_DIR DEMO_MIR200 CACHE_DIR
set -u
src=$1 bin=$2 demo=$3 cache=$4
if [ "$(id -u)" -ne 0 ]; then
  echo "deb_install: needs root (debootstrap, chroot); skipped" >&2
  exit 77
fi
for command in debootstrap dpkg-shlibdeps dpkg-gencontrol chroot man xvfb-run xdotool iconv; do
  command -v "$command" >/dev/null ||
    { echo "deb_install: no $command (scripts/setup --tests installs it)" >&2; exit 1; }
done
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
base=$cache/bookworm
root=$cache/installed
work=$(mktemp -d)
trap 'rm -rf "$work" "$root"' EXIT
failures=0
fail() { echo "deb_install: $*" >&2; failures=$((failures + 1)); }
started=$SECONDS
phase() { echo "deb_install: $1 ($((SECONDS - started)) s)"; }

# A command inside the installed root, with the environment of a login
# there and nothing of this one.
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

# --- The package.
deb=$("$src/scripts/make-deb" "$bin" "$work/deb") || { echo "deb_install: make-deb failed" >&2; exit 1; }
version=$("$bin/Talmere" --version)
version=${version##* }
depends=$(dpkg-deb -f "$deb" Depends)
# The package names of Depends, one a line, without versions.
named=$(sed -E 's/ *\([^)]*\)//g; s/ *[,|] */\n/g' <<<"$depends")
for package in libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libc6 \
  qt6-translations-l10n fonts-wqy-microhei; do
  grep -Fqx "$package" <<<"$named" || fail "Depends has no $package: $depends"
done
grep -q -- '-dev$' <<<"$named" && fail "Depends names a development package: $depends"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not the programs' $version"
contents=$(dpkg-deb -c "$deb")
for tool in Kestrane Dovrin Talmere; do
  for entry in "-rwxr-xr-x root/root .* ./usr/lib/server-data-tools/$tool\$" \
    " ./usr/bin/$tool -> ../lib/server-data-tools/$tool\$" \
    " ./usr/share/man/man1/$tool.1.gz\$"; do
    grep -Eq -- "$entry" <<<"$contents" || fail "the package holds no ${entry#* ./}"
  done
done
for doc in README.md docs/DEVELOPING.md docs/rewrite-steps.md docs/Kestrane-picker.png copyright; do
  grep -q " ./usr/share/doc/server-data-tools/$doc\$" <<<"$contents" || fail "the package holds no $doc"
done
phase "package made"

# --- The minimal root: made once, its package lists brought up to date on
# each run, the packages it downloaded kept for the next.
if [ ! -e "$base/.complete" ]; then
  rm -rf "$base" "$base.new"
  if ! debootstrap --variant=minbase bookworm "$base.new" "$mirror" >"$work/debootstrap.log" 2>&1; then
    tail -n 20 "$work/debootstrap.log" >&2
    echo "deb_install: debootstrap failed" >&2
    exit 1
  fi
  cat >"$base.new/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
SOURCES
  touch "$base.new/.complete"
  mv "$base.new" "$base"
  phase "minimal root made"
fi
if ! chroot "$base" apt-get update -q >"$work/update.log" 2>&1; then
  tail -n 20 "$work/update.log" >&2
  echo "deb_install: apt-get update in the minimal root failed" >&2
  exit 1
fi
chroot "$base" apt-get autoclean -q >/dev/null 2>&1
rm -rf "$root"
cp -a "$base" "$root"
cp "$deb" "$root/tmp/"
if ! DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get install -y -q --no-install-recommends \
  "/tmp/${deb##*/}" >"$work/install.log" 2>&1; then
  tail -n 30 "$work/install.log" >&2
  echo "deb_install: apt-get install of the package failed" >&2
  exit 1
fi
cp -n "$root"/var/cache/apt/archives/*.deb "$base/var/cache/apt/archives/" 2>/dev/null
phase "package installed ($(grep -o '[0-9]* newly installed' "$work/install.log"))"

# Nothing of the build came with it.
build_packages=$(chroot "$root" dpkg-query -W -f='${Package}\n' |
  grep -E -- '-dev$|^(gcc|g\+\+|cpp|clang|cmake|make|binutils|pkg-config|pkgconf|qt6-base-dev-tools|googletest)(-[0-9.]+)?$|^binutils-|^libgtest')
[ -z "$build_packages" ] || fail "installed with the package: $(tr '\n' ' ' <<<"$build_packages")"

# What the programs load without linking it: the Chinese font they set
# (through fontconfig) and Qt's zh_CN translation where this machine's Qt
# has it. The platform plugin is tried by the window run below.
in_root fc-list : family | grep -q '^WenQuanYi Micro Hei' ||
  fail "fontconfig in the root knows no WenQuanYi Micro Hei"
translation=$(dpkg -L qt6-translations-l10n | grep '/qtbase_zh_CN\.qm$')
[ -n "$translation" ] && [ -f "$root$translation" ] || fail "the root has no Qt zh_CN translation ($translation)"

# --- Each program's --help and --version, and its manual page, which
# renders without a warning and names every option --help names.
for tool in Kestrane Dovrin Talmere; do
  help=$(in_root "$tool" --help 2>&1)
  code=$?
  [ $code -eq 0 ] || fail "$tool --help exited $code: $help"
  grep -q "^用法：$tool " <<<"$help" || fail "$tool --help gave no usage line: $help"
  answer=$(in_root "$tool" --version 2>&1)
  [ "$answer" = "$tool $version" ] || fail "$tool --version gave '$answer'"
  page=$(zcat "$root/usr/share/man/man1/$tool.1.gz" |
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l - 2>"$work/man.err")
  [ -s "$work/man.err" ] && fail "$tool's manual page: $(cat "$work/man.err")"
  grep -q "^NAME" <<<"$page" || fail "$tool's manual page did not render: $page"
  for option in $(grep -o -- '--[a-z]\+' <<<"$help" | sort -u); do
    grep -q -- "$option" <<<"$page" || fail "$tool's manual page does not name $option"
  done
done
phase "--help, --version, manual pages"

# --- --convert in the root on copies of the demo server, against the
# build's programs on copies of their own: the same files, the same log
# but for the run's time, both in the same environment. Dovrin's marker
# lines carry random letters.
server() { rm -rf "$1"; mkdir -p "$(dirname "$1")"; cp -r "$demo" "$1"; }
same_envir() {
  local a=$work/compare/a b=$work/compare/b
  rm -rf "$work/compare"
  mkdir -p "$work/compare"
  cp -r "$1/Envir" "$a"
  cp -r "$2/Envir" "$b"
  for list in "$a/Merchant.txt" "$b/Merchant.txt"; do
    iconv -f GBK -t UTF-8 "$list" | sed -E 's/^;去NPC变色程序[A-Za-z]自动生成[A-Za-z]/;去NPC变色程序?自动生成?/' >"$list.marked" &&
      mv "$list.marked" "$list"
  done
  diff -r "$a" "$b" >/dev/null || fail "$3: Envir differs from the build's run: $(diff -r "$a" "$b" | head -n 5)"
}
without_time() { sed -E 's/[0-9]{8}-[0-9]{6}/<run>/g'; }
for tool in Talmere Dovrin; do
  server "$root/srv/$tool/Mir200"
  server "$work/$tool/Mir200"
  in_root "$tool" --convert "/srv/$tool/Mir200" >"$work/packaged.out" 2>&1
  code=$?
  /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 \
    "$bin/$tool" --convert "$work/$tool/Mir200" >"$work/built.out" 2>&1
  [ $code -eq 0 ] || fail "$tool --convert exited $code: $(cat "$work/packaged.out")"
  [ "$(without_time <"$work/packaged.out")" = "$(without_time <"$work/built.out")" ] ||
    fail "$tool --convert printed $(cat "$work/packaged.out") where the build's printed $(cat "$work/built.out")"
  [ -d "$root/srv/$tool/Mir200/转换备份" ] || fail "$tool --convert made no backup folder"
  same_envir "$root/srv/$tool/Mir200" "$work/$tool/Mir200" "$tool --convert"
done
phase "--convert"

# --- Talmere's window from a copy of the installed program in Mir200, on a
# virtual display of this machine (reached through its abstract socket):
# the start label, then the exit label.
mir200=$root/srv/window/Mir200
server "$mir200"
cp "$root/usr/lib/server-data-tools/Talmere" "$mir200/"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  root=$1 mir200=$2
  cp "$XAUTHORITY" "$root/tmp/xauthority"
  chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    XAUTHORITY=/tmp/xauthority /srv/window/Mir200/Talmere & pid=$!
  "$3" "$pid" "$mir200" || { kill "$pid"; exit 90; }
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || { wait "$pid"; exit $?; }; sleep 0.1; done
  kill "$pid"; exit 91
' window_run "$root" "$mir200" "$src/tests/shell/press_start_then_exit.sh"
code=$?
[ $code -eq 0 ] || fail "Talmere's window in the installed root did not run to its end ($code)"
same_envir "$mir200" "$work/Talmere/Mir200" "Talmere's window"
phase "Talmere's window"

# --- Removing the package takes what it installed and nothing of the
# server: the copy in Mir200 still runs, the backups stay.
if ! DEBIAN_FRONTEND=noninteractive chroot "$root" apt-get purge -y -q server-data-tools \
  >"$work/purge.log" 2>&1; then
  fail "apt-get purge failed: $(tail -n 5 "$work/purge.log")"
fi
for gone in /usr/bin/Talmere /usr/lib/server-data-tools /usr/share/man/man1/Talmere.1.gz \
  /usr/share/doc/server-data-tools; do
  [ -e "$root$gone" ] || [ -L "$root$gone" ] && fail "$gone is left after the purge"
done
[ "$(in_root /srv/window/Mir200/Talmere --version 2>&1)" = "Talmere $version" ] ||
  fail "the copy of Talmere in Mir200 does not run after the purge"
[ -n "$(ls -A "$mir200/转换备份" 2>/dev/null)" ] || fail "the purge took the window run's backups"
phase "package purged"

exit $((failures > 0))
