// What the shell's core asks of a backend, and the program-run state both
// backends share: dispatch depth, queued continuations, how the program
// ended. Only the backends and the shell's own files include this.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/shell/program_copy.h"
#include "common/shell/shell_model.h"

// The hooks a backend installs. Each may be left empty; then nothing is
// shown and a wait returns at once.
struct ShellBackend {
  void (*windowCreated)(WindowInstance&) = nullptr;  // controls exist; before `created`
  void (*windowShown)(WindowInstance&) = nullptr;    // after `created`, centred
  void (*windowRaised)(WindowInstance&) = nullptr;   // loadWindow of an open window
  void (*windowDestroyed)(WindowInstance&) = nullptr;  // just before the model forgets it
  // A control's text, check mark or items changed (nullptr: the caption).
  void (*controlChanged)(WindowInstance&, ControlState*) = nullptr;
  // Delivers events until `done` gives true; `what` names the wait for the
  // operator or a failing script.
  void (*waitUntil)(const std::function<bool()>& done, const std::string& what) = nullptr;
  // Shows a message box and waits until it is dismissed; calls
  // `dismissed` the moment the operator dismisses it (the box blocks no
  // window from then on, even before the wait has returned). The shell
  // counts the box as open while this runs, up to `dismissed`.
  void (*showMessage)(const Text& text, const std::function<void()>& dismissed) = nullptr;
  // A destruction or a continuation was queued: make the loop turn soon.
  void (*requestTurn)() = nullptr;
  // The model changed inside a busy handler: let the screen catch up.
  void (*showProgress)() = nullptr;
  // The program's last window is gone or endProgram was called.
  void (*endLoop)() = nullptr;
  // One copy of a tool per program directory (the current directory):
  // takes `tool`'s claim on it for the rest of the process, from then on
  // answering later copies' calls with bringProgramToFront. Empty: every
  // copy runs.
  ClaimResult (*claimProgramDirectory)(const char* tool) = nullptr;
  // Asks the copy that holds `tool`'s claim to come to the front; false
  // when nothing answered (the claim is held by another program).
  bool (*callFirstCopy)(const char* tool) = nullptr;
};

// Installs `backend` for the run that follows.
void setShellBackend(const ShellBackend& backend);
const ShellBackend& shellBackend();

// Thrown by endProgram (and by a normal end inside a wait) to unwind every
// handler back to the backend's program start. Backends catch it at every
// place where their toolkit called into the shell and re-throw it after
// their own nested waits, so it never crosses toolkit code.
struct ProgramEnded {
  int exitCode;
};

// State of the program being run.
struct ShellRun {
  bool loopStarted = false;  // program start has reached the event loop
  bool ended = false;
  int exitCode = -1;
  int exitRoutineRuns = 0;
  Handler exitRoutine = nullptr;
  int dispatchDepth = 0;  // handlers now running, nested
  bool draining = false;
  std::deque<Handler> continuations;
  int messageBoxesOpen = 0;  // counted by messageBox alone; backends only read it
};

ShellRun& shellRun();

// Forgets every window (no handler runs) and resets the run state.
void resetShell();

// Runs `handler` (if any) as an event handler. When it was the outermost
// handler and the event loop runs, the queued continuations follow.
void deliver(Handler handler);

// Runs queued continuations, one after another, while none is running.
void drainContinuations();

// Ends the run with `exitCode` (the first end counts) and has the backend
// end its loop (endLoop).
void endRun(int exitCode);

// Runs `work` (a handler, a continuation) where the toolkit called into
// the shell: a program end inside it (ProgramEnded) ends the run there
// instead of crossing the toolkit's code.
//   runCatchingEnd([&] { deliver(handler); });
void runCatchingEnd(const std::function<void()>& work);

// One turn of a backend's loop: the windows pending destruction go, then
// the queued continuations run, a program end among them ending the run.
void runTurn();

// Destroys every instance pending destruction. When that leaves no window
// and the loop has started, the program ends normally (exit routine run,
// `ended` set, the backend's endLoop called).
void processPendingDestructions();

// Destroys `instance` now: the backend lets go of it, the model forgets it.
void destroyInstance(WindowInstance& instance);

// A close request (Esc, the window system's close command): destroyed as
// by destroyWindow, with no handler of the window running.
void requestClose(WindowInstance& instance);

// True when `instance` takes input now: no message box is shown and no
// other window is open modally above it.
bool takesInput(const WindowInstance& instance);

// How the windows stand, decided here for every backend. The window in
// front is the one shown last that is still shown (one pending
// destruction too, unless `closingToo` is false): a modal window opens
// over it, and it has the keyboard when no modal window or message box
// stands above it. nullptr when no window is shown.
WindowInstance* frontWindow(bool closingToo);

// The modal windows shown, in the order they opened: each stands above
// the window in front and the modal windows before it; the message boxes
// stand above them all.
std::vector<WindowInstance*> shownModalWindows();

// Runs the exit routine unless it has run.
void runExitRoutineOnce();

// What a later copy of the program asks of the first: every shown window
// raised (restored when minimised), oldest first, so a modal window ends
// above the main window and takes the keyboard.
void bringProgramToFront();

// Program start steps 2 to 5 up to the event loop: setUp, the start
// window loaded (not modal), loop marked started. A named tool first
// claims its program directory; when another copy holds it, that copy is
// called to the front and the run ends at once with exit code 0; when
// nothing answers the call, a message says so and the run ends with
// exit code 1. The
// current directory is set by the caller. ProgramEnded escapes when the
// program ends there.
void startProgram(const ProgramDescription& program);
