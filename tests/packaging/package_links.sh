#!/usr/bin/env bash
# What the two Linux packages hold besides the programs: in the tarball
# (scripts/make-tarball) and in the .deb's documentation folder
# (scripts/make-deb), every relative link of every Markdown file names a
# file the package holds, and every package of the tarball's
# runtime-packages.txt is one the .deb depends on. Prints each failed check
# and exits 1 if any failed.
#   package_links.sh SOURCE_DIR BIN_DIR
set -u
src=$1 bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "package_links: $*" >&2; failures=$((failures + 1)); }

tarball=$("$src/scripts/make-tarball" "$bin" "$work/out") || { echo "package_links: make-tarball failed" >&2; exit 1; }
deb=$("$src/scripts/make-deb" "$bin" "$work/out") || { echo "package_links: make-deb failed" >&2; exit 1; }
mkdir -p "$work/tarball" "$work/deb"
tar -C "$work/tarball" -xzf "$tarball"
dpkg-deb -x "$deb" "$work/deb"

# Every link target of the Markdown files under $1 ($2 names the package)
# that is not a web address exists beside the file that names it.
links_resolve() {
  local file target found=0
  while IFS= read -r -d '' file; do
    found=1
    while IFS= read -r target; do
      target=${target%%#*}
      case "$target" in '' | http://* | https://* | mailto:*) continue ;; esac
      [ -e "$(dirname "$file")/$target" ] || fail "$2: ${file#"$1"/} links $target, which it does not hold"
    done < <(grep -o '](\([^)]*\))' "$file" | sed 's/^](\(.*\))$/\1/')
  done < <(find "$1" -name '*.md' -print0)
  [ $found -eq 1 ] || fail "$2 holds no Markdown file"
}
links_resolve "$work/tarball/server-data-tools" "the tarball"
links_resolve "$work/deb/usr/share/doc/server-data-tools" "the .deb"

named=$(dpkg-deb -f "$deb" Depends | sed -E 's/ *\([^)]*\)//g; s/ *[,|] */\n/g')
while read -r package; do
  grep -Fqx "$package" <<<"$named" || fail "runtime-packages.txt names $package, which the .deb does not depend on"
done <"$work/tarball/server-data-tools/runtime-packages.txt"
[ -s "$work/tarball/server-data-tools/runtime-packages.txt" ] || fail "the tarball's runtime-packages.txt is empty"
for tool in Kestrane Dovrin Talmere; do
  cmp -s "$bin/$tool" "$work/tarball/server-data-tools/$tool" || fail "the tarball's $tool is not the built one"
done

exit $((failures > 0))
