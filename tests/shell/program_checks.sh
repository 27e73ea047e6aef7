# What the scripts that check the real programs in copies of the demo
# server share; each sources it first, with its own arguments:
#   source "$(dirname "$0")/program_checks.sh" "$@"
# $bin and $demo (the programs' folder, the demo's Mir200); a work folder
# $work, removed at exit with the processes listed in $pids ended; no
# display; fail, which prints a failed check under the script's name and
# counts it in $failures; run, which runs a command for at most 20
# seconds, its output in $work/out and $work/err, its exit code in $code.
# A script ends with: exit $((failures > 0))
set -u
bin=$1 demo=$2
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "$(basename "$0" .sh): $*" >&2; failures=$((failures + 1)); }
unset DISPLAY WAYLAND_DISPLAY

run() {
  timeout 20 "$@" >"$work/out" 2>"$work/err"
  code=$?
}
