#!/usr/bin/env bash
# Starts each Windows program under wine on a virtual X display (no window
# manager) in a fresh copy of the demo server and plays the operator with
# xdotool: checks that the main window is named after the tool (the
# taskbar's and Alt+Tab's name), presses the start label (for Kestrane, the
# done button of each suit's picker, then Return on the completion
# message, which must have the keyboard), checks the files the tool wrote,
# and ends the program, which must end with exit code 0: the exit label
# (Kestrane: Esc, which the main window must take after the message).
#   smoke.sh BIN_DIR DEMO_DIR WORK_DIR
# Needs WINEPREFIX (a made prefix); run under xvfb-run.
set -u
bin=$1 demo=$2 work=$3
source "$(dirname "$0")/../../scripts/wine-env"
failures=0

fail() { echo "smoke: $tool: $*" >&2; failures=$((failures + 1)); }

# The first visible window of the program (wine's pid) whose size is $1 x $2
# ("tall": higher than 400, the picker).
window_sized() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$1" = tall ] && [ "$HEIGHT" -gt 400 ]; then echo "$id"; return 0; fi
    if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then echo "$id"; return 0; fi
  done
  return 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
within() {
  local tenths=$1; shift
  for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# Presses the label at client position $2,$3 of window $1 (borderless: the
# client area is the window).
press() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) mousedown 1 && sleep 0.2 && xdotool mouseup 1
}

start_tool() {
  rm -rf "$work/$tool"
  mkdir -p "$work/$tool"
  cp -r "$demo/Mir200" "$work/$tool/Mir200"
  cp "$bin/$tool.exe" "$work/$tool/Mir200/"
  "$WINE" "$work/$tool/Mir200/$tool.exe" & pid=$!
  main=$(within 300 window_sized 253 284) || { fail "no main window"; kill "$pid"; return 1; }
  local name
  name=$(xdotool getwindowname "$main" 2>/dev/null)
  [ "$name" = "$tool" ] || fail "main window named '$name'"
}

# Types key $1 with the pointer on window $2: without a window manager
# the X keyboard follows the pointer, and wine hands the key to the window
# that has the keyboard on the Windows side.
type_key() {
  eval "$(xdotool getwindowgeometry --shell "$2")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) && xdotool key "$1"
}

# Presses the exit label (or with "esc" types Esc into the main window)
# and waits for the program's end and exit code.
finish_tool() {
  if [ "${1-}" = esc ]; then type_key Escape "$main"; else press "$main" 196 244; fi
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid"
  local code=$?
  [ "$code" = 0 ] || fail "exit code $code"
}

envir() { echo "$work/$tool/Mir200/Envir"; }

tool=Dovrin
if start_tool; then
  press "$main" 60 244
  changed() { ! cmp -s "$(envir)/Merchant.txt" "$demo/Mir200/Envir/Merchant.txt"; }
  within 100 changed || fail "Merchant.txt not rewritten"
  grep -q $'\t' "$(envir)/Merchant.txt" || fail "Merchant.txt has no TAB"
  finish_tool
fi

tool=Talmere
if start_tool; then
  press "$main" 60 244
  all_changed() {
    local file
    for file in "$demo/Mir200/Envir/MonUseItems"/*.txt; do
      cmp -s "$file" "$(envir)/MonUseItems/$(basename "$file")" && return 1
    done
    return 0
  }
  within 100 all_changed || fail "not every monster file was rewritten"
  finish_tool
fi

tool=Kestrane
mkdir -p "$WINEPREFIX/dosdevices"
rm -rf "$work/D" && cp -r "$demo/D" "$work/D"
ln -sfn "$work/D" "$WINEPREFIX/dosdevices/d:"
if start_tool; then
  press "$main" 60 244
  # One picker per suit: its done button lies at 0,472 (96 x 24) in the
  # client area. Without a window manager the X window is the client area
  # (wine leaves the frame to the window manager).
  suits=0
  while picker=$(within 50 window_sized tall); do
    eval "$(xdotool getwindowgeometry --shell "$picker")"
    xdotool mousemove $((X + 48)) $((Y + 484)) click 1
    suits=$((suits + 1))
    within 50 bash -c "! xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -qx $picker" \
      || { fail "the done button did nothing"; break; }
    [ $suits -lt 20 ] || break
  done
  # The completion message takes Return as the operator types it: it has
  # the keyboard after the last picker.
  written() { [ -s "$(envir)/GroupItemList.txt" ]; }
  within 100 written || fail "GroupItemList.txt not written"
  message_box() {
    local id
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$main" | head -n 1)
    [ -n "$id" ] && echo "$id"
  }
  box=$(within 50 message_box) || fail "no completion message"
  if [ -n "$box" ]; then
    type_key Return "$box"
    gone() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$box"; }
    within 50 gone || fail "the message box did not take Return"
  fi
  lines=$(wc -l < "$(envir)/GroupItemList.txt" 2>/dev/null || echo 0)
  [ "$lines" = "$suits" ] || fail "$suits suits picked, $lines lines written"
  finish_tool esc
fi
rm -f "$WINEPREFIX/dosdevices/d:"

exit $((failures > 0))
