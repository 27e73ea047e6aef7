#!/usr/bin/env bash
# Starts PROGRAM on a virtual X display without a window manager, presses
# its start label and, with SHELL_SMOKE_PICKER set, the picker's done
# button; a message box then opens (SHELL_SMOKE_MESSAGE says where). Checks
# the X server's own stacking order and keyboard focus: the picker above
# the main window while it is open, the box above every window of the
# program and holding the keyboard; after Return dismissed it, the
# keyboard back on the main window, so Esc ends the program. Exits with
# the program's exit code, or
#   90: no window appeared;     91: the press did nothing;
#   92: no picker or it took no click;  93: the picker is not on top;
#   94: no message box;         95: the box is not on top;
#   96: the box has not the keyboard;   97: the keyboard did not come back.
#   stacking.sh PROGRAM MARKFILE
set -u
program=$1 mark=$2
rm -f "$mark"
export SHELL_SMOKE_MARK=$mark
export SHELL_DESKTOP_PLAY=$(cd "$(dirname "$0")" && pwd)/desktop_play.sh
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  source "$SHELL_DESKTOP_PLAY"
  # True when window $1 lies above window $2 (xwininfo lists the top first).
  above() {
    local order
    order=$(xwininfo -root -children | grep -o "^ *0x[0-9a-f]*" | tr -d " ")
    local a b
    a=$(echo "$order" | grep -nx "$(printf "0x%x" "$1")" | cut -d: -f1)
    b=$(echo "$order" | grep -nx "$(printf "0x%x" "$2")" | cut -d: -f1)
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ]
  }
  # Retries the command for up to 3 s.
  within() {
    for attempt in $(seq 30); do "$@" && return 0; sleep 0.1; done
    return 1
  }
  focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
  fail() { kill "$pid" 2>/dev/null; exit "$1"; }
  "$1" & pid=$!
  main=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$main" ] || fail 90
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # The start label lies at 16,224 (88 x 40) in the main window.
  xdotool mousemove $((X + 60)) $((Y + 244)) mousedown 1
  marked pressed || fail 91
  xdotool mouseup 1
  picker=$main
  if [ -n "${SHELL_SMOKE_PICKER:-}" ]; then
    picker=$(another "$main") || fail 92
    within above "$picker" "$main" || fail 93
    eval "$(xdotool getwindowgeometry --shell "$picker")"
    # The done button lies at 0,472 (96 x 24) in the picker.
    xdotool mousemove $((X + 48)) $((Y + 484)) click 1
    marked done || fail 92
  fi
  box=$(another "$main" "$picker") || fail 94
  within above "$box" "$main" || fail 95
  [ "$picker" = "$main" ] || above "$box" "$picker" || fail 95
  within focused "$box" || fail 96
  xdotool key Return
  within focused "$main" || fail 97
  xdotool key Escape
  for attempt in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid"
' stacking "$program"
