#!/usr/bin/env bash
# One copy of a tool per program directory, on a virtual X display without
# a window manager. PROGRAM is copied into two fresh server directories a
# and b, OTHER (another tool) into a. PROGRAM starts in a, then in b (a
# copy elsewhere runs side by side and takes the keyboard); then PROGRAM
# starts in a a second time: it must end within 10 s with exit code 0,
# leave the directory as it was, and bring the first copy's window above
# b's and give it the keyboard, the first copy still running. OTHER in a
# then runs beside the first copy. Last, PICKER_PROGRAM (the shell's smoke
# program, named) in a directory c with its modal picker open, the
# keyboard given back to b: a second start in c brings the picker above
# its main window and b's and gives it the keyboard. Exits 0, or
#   90: a window did not appear;   91: the second start did not end in time;
#   92: its exit code was not 0;   93: a file appeared or went in a;
#   94: the first copy is gone;    95: its window is not above b's;
#   96: it has not the keyboard;   97: the other tool did not run beside it;
#   98: the picker is not on top with the keyboard.
#   one_copy.sh PROGRAM OTHER PICKER_PROGRAM
set -u
program=$1 other=$2 picker_program=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/a" "$work/b" "$work/c"
cp "$program" "$work/a/" && cp "$program" "$work/b/" && cp "$other" "$work/a/" &&
  cp "$picker_program" "$work/c/"
export SHELL_SMOKE_MARK=$work/mark SHELL_SMOKE_PICKER=1 SHELL_SMOKE_TOOL=smoke
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  a=$1/a/$(basename "$2") b=$1/b/$(basename "$2") other=$1/a/$(basename "$3")
  c=$1/c/$(basename "$4")
  pids=()
  finish() { kill "${pids[@]}" 2>/dev/null; wait; exit "$1"; }
  window() { timeout 15 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -n 1; }
  within() {  # retries the command for up to 3 s
    for attempt in $(seq 30); do "$@" && return 0; sleep 0.1; done
    return 1
  }
  focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
  # True when window $1 lies above window $2 (xwininfo lists the top first).
  above() {
    local order a b
    order=$(xwininfo -root -children | grep -o "^ *0x[0-9a-f]*" | tr -d " ")
    a=$(echo "$order" | grep -nx "$(printf "0x%x" "$1")" | cut -d: -f1)
    b=$(echo "$order" | grep -nx "$(printf "0x%x" "$2")" | cut -d: -f1)
    [ -n "$a" ] && [ -n "$b" ] && [ "$a" -lt "$b" ]
  }
  # Starts $1 a second time: it must end within 10 s with exit code 0.
  second_start() {
    timeout 10 "$1"
    local code=$?
    [ "$code" = 124 ] && finish 91
    [ "$code" = 0 ] || finish 92
  }
  "$a" & first=$!; pids+=("$first")
  first_window=$(window "$first"); [ -n "$first_window" ] || finish 90
  "$b" & elsewhere=$!; pids+=("$elsewhere")
  elsewhere_window=$(window "$elsewhere"); [ -n "$elsewhere_window" ] || finish 90
  within focused "$elsewhere_window" || finish 90
  before=$(ls -A "$1/a")
  second_start "$a"
  [ "$(ls -A "$1/a")" = "$before" ] || finish 93
  kill -0 "$first" 2>/dev/null || finish 94
  within above "$first_window" "$elsewhere_window" || finish 95
  within focused "$first_window" || finish 96
  "$other" & beside=$!; pids+=("$beside")
  [ -n "$(window "$beside")" ] || finish 97
  kill -0 "$first" 2>/dev/null || finish 94

  "$c" & modal=$!; pids+=("$modal")
  main=$(window "$modal"); [ -n "$main" ] || finish 90
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # The start label lies at 16,224 (88 x 40) in the main window.
  xdotool mousemove $((X + 60)) $((Y + 244)) mousedown 1 mouseup 1
  modal_window() { xdotool search --onlyvisible --pid "$modal" 2>/dev/null | grep -vx "$main" | grep -m 1 .; }
  picker=$(within modal_window) || finish 90
  xdotool windowraise "$elsewhere_window" windowfocus "$elsewhere_window"
  within focused "$elsewhere_window" || finish 90
  second_start "$c"
  within above "$picker" "$elsewhere_window" || finish 98
  above "$picker" "$main" || finish 98
  within focused "$picker" || finish 98
  finish 0
' one_copy "$work" "$program" "$other" "$picker_program"
