# The waits that the desktop scripts (smoke.sh, stacking.sh) share, sourced
# inside their xvfb-run shell; $SHELL_SMOKE_MARK names the file the program
# marks its steps in, $pid is the program's process.

marked() {  # waits up to 5 s for the mark file to hold $1
  for attempt in $(seq 50); do
    [ "$(cat "$SHELL_SMOKE_MARK" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to 5 s for a visible window of the program other than $1, $2.
another() {
  for attempt in $(seq 50); do
    found=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx -e "$1" -e "${2:-$1}" | head -n 1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}
