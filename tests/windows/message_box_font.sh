#!/usr/bin/env bash
# Starts Kestrane.exe under wine in an English locale in a server directory
# without a suit file, so it shows its Chinese message box, and takes a
# screenshot of the box twice: with the prefix's Chinese font linked to the
# interface fonts (wine_link_fonts), and with the links taken away. The
# first must show glyphs where the second shows empty boxes
# (message_box_glyphs.py). Run under xvfb-run with -fbdir SCREEN_DIR.
#   message_box_font.sh BIN_DIR WORK_DIR SCREEN_DIR
# Needs WINEPREFIX (a made prefix); leaves the links in place.
set -u
bin=$1 work=$2 screen=$3
here=$(dirname "$0")
source "$here/../../scripts/wine-env"
export LANG=en_US.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE

rm -rf "$work/Mir200"
mkdir -p "$work/Mir200"
cp "$bin/Kestrane.exe" "$work/Mir200/"
trap 'wine_link_fonts' EXIT

# Shows the message box, writes the screen to $work/$1.xwd and the box's
# geometry to $work/$1.geometry ("X Y WIDTH HEIGHT"), and ends the program.
shoot() {
  "$WINE" "$work/Mir200/Kestrane.exe" & local pid=$!
  local id=
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "message_box_font: no message box ($1)" >&2; kill "$pid"; return 1; }
  xdotool mousemove 0 0
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$X $Y $WIDTH $HEIGHT" > "$work/$1.geometry"
  cp "$screen/Xvfb_screen0" "$work/$1.xwd"
  kill "$pid"
  "$WINESERVER" -k
  wait "$pid" 2>/dev/null
  return 0
}

wine_link_fonts && shoot linked || exit 1
wine_unlink_fonts && shoot unlinked || exit 1
python3 -B "$here/message_box_glyphs.py" \
  "$work/linked.xwd" $(cat "$work/linked.geometry") \
  "$work/unlinked.xwd" $(cat "$work/unlinked.geometry") "$work"
