# What the scripts that check a Windows program under wine in a work
# folder of their own share; each sources it first, with its arguments:
#   source "$(dirname "$0")/wine_checks.sh" "$@"
# $bin, $demo and $work (BIN_DIR DEMO_MIR200 WORK_DIR, the work folder
# made anew), the wine environment (scripts/wine-env: $WINE, ...), and
# fail, which prints a failed check under the script's name and counts it
# in $failures. Needs WINEPREFIX (a made prefix). A script ends with:
#   exit $((failures > 0))
set -u
bin=$1 demo=$2 work=$3
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env"
failures=0
fail() { echo "$(basename "$0" .sh): $*" >&2; failures=$((failures + 1)); }
rm -rf "$work"; mkdir -p "$work"

# A copy of the demo server at $1 with Talmere.exe in it.
talmere_server() { cp -r "$demo" "$1"; cp "$bin/Talmere.exe" "$1/"; }
