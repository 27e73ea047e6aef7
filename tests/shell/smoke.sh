#!/usr/bin/env bash
# Starts PROGRAM on a virtual X display, presses its start label with the
# mouse (checking the label acted before the button went up), sends Esc
# and exits with the program's exit code. 90: no window appeared; 91: the
# press did nothing.
#   smoke.sh PROGRAM MARKFILE
set -u
program=$1 mark=$2
rm -f "$mark"
export SHELL_SMOKE_MARK=$mark
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" & pid=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  if [ -z "$window" ]; then kill "$pid" 2>/dev/null; exit 90; fi
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # The start label lies at 16,224 (88 x 40) in the window.
  xdotool mousemove $((X + 60)) $((Y + 244)) mousedown 1
  for attempt in $(seq 50); do [ -f "$SHELL_SMOKE_MARK" ] && break; sleep 0.1; done
  pressedBeforeRelease=$([ -f "$SHELL_SMOKE_MARK" ] && echo yes)
  xdotool mouseup 1
  sleep 0.2
  xdotool key Escape
  wait "$pid"
  code=$?
  [ "$pressedBeforeRelease" = yes ] || exit 91
  exit "$code"
' smoke "$program"
