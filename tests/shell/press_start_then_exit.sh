#!/usr/bin/env bash
# A tool's window run driven on the display it was started on (Talmere's
# and Dovrin's windows have their start label and exit label in the same
# places): waits for the window of process $1, clicks the start label,
# waits for the backup folder the run makes in its Mir200 ($2), then clicks
# the exit label. Exits 0 once both are clicked, 90 when no window came;
# the caller waits for the program's end.
#   press_start_then_exit.sh PID MIR200
set -u
pid=$1 mir200=$2
id=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
[ -n "$id" ] || exit 90
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove $((X + 60)) $((Y + 244)) mousedown 1 mouseup 1
for _ in $(seq 100); do [ -d "$mir200/转换备份" ] && break; sleep 0.1; done
sleep 0.5
xdotool mousemove $((X + 196)) $((Y + 244)) mousedown 1 mouseup 1
