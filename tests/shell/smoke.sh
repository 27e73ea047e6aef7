#!/usr/bin/env bash
# Starts PROGRAM on a virtual X display without a window manager and plays
# an operator: presses the start label with the mouse (it must act before
# the button goes up), which opens the picker modally; clicks the picker's
# done button, which closes it; then sends Esc, which must reach the main
# window again and end the program. Exits with the program's exit code, or
# 90: no window appeared; 91: the press did nothing; 92: the picker did
# not take the click.
#   smoke.sh PROGRAM MARKFILE
set -u
program=$1 mark=$2
rm -f "$mark"
export SHELL_SMOKE_MARK=$mark SHELL_SMOKE_PICKER=1
export SHELL_DESKTOP_PLAY=$(cd "$(dirname "$0")" && pwd)/desktop_play.sh
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  source "$SHELL_DESKTOP_PLAY"
  "$1" & pid=$!
  main=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  if [ -z "$main" ]; then kill "$pid" 2>/dev/null; exit 90; fi
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # The start label lies at 16,224 (88 x 40) in the main window.
  xdotool mousemove $((X + 60)) $((Y + 244)) mousedown 1
  if ! marked pressed; then kill "$pid"; exit 91; fi
  xdotool mouseup 1
  picker=$(another "$main")
  if [ -z "$picker" ]; then kill "$pid"; exit 92; fi
  eval "$(xdotool getwindowgeometry --shell "$picker")"
  # The done button lies at 0,472 (96 x 24) in the picker.
  xdotool mousemove $((X + 48)) $((Y + 484)) click 1
  if ! marked done; then kill "$pid"; exit 92; fi
  sleep 0.3
  xdotool key Escape
  for attempt in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null
  wait "$pid"
' smoke "$program"
