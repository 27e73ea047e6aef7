#!/usr/bin/env bash
# Runs a command under wine with the prefix's screen at DPI dots per inch
# (LogPixels: 144 is 150 %), with EXPECTED_DPI set for the tests to check
# against, and puts the prefix back at 96 DPI afterwards. Run it alone:
# every wine program of the prefix sees the DPI meanwhile.
#   at_dpi.sh DPI PROGRAM.exe [ARGUMENTS...]
# Needs WINEPREFIX (a made prefix); run under xvfb-run.
set -u
dpi=$1; shift
source "$(dirname "$0")/../../scripts/wine-env"

set_dpi() {
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null &&
  "$WINE" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
  # The programs read it at start: let the next one start a new wine server.
  "$WINESERVER" -w
}

trap 'set_dpi 96' EXIT
set_dpi "$dpi" || exit 1
EXPECTED_DPI=$dpi "$WINE" "$@"
