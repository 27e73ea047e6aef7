# Sourced by the desktop tests that start programs and wait for their
# windows: a bounded wait for a condition, a program's main window, and
# the end of such a test. The test keeps the programs it started in
# `pids`; fail prints a failed check under the script's name and counts it
# in `failures`.

failures=0
pids=()
fail() { echo "$(basename "$0" .sh): $*" >&2; failures=$((failures + 1)); }

# Waits up to $1 tenths of a second for the command after it to succeed.
within() {
  local tenths=$1; shift
  for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# The visible main window (253 x 284) of the program whose pid is $1.
main_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$WIDTH" = 253 ] && [ "$HEIGHT" = 284 ]; then echo "$id"; return 0; fi
  done
  return 1
}

# Ends the programs the test started, waits for wine's server to end (so
# the next test's programs come on its own display) and exits with the
# test's result.
finish() {
  kill "${pids[@]}" 2>/dev/null
  wait "${pids[@]}" 2>/dev/null
  wine_server_ended
  exit $((failures > 0))
}
