// Window lifecycle on the run's dispatch (shell_dispatch.cpp): loadWindow,
// destroyWindow, the deferred destruction, the loop's turn, message boxes
// and program start and end (one copy of a tool per program directory; a run started as root
// that could not take its directory owner's rights is refused there).
#include <string>
#include <vector>

#include "common/text/gbk.h"
#include "common/shell/run_account.h"
#include "common/shell/shell_backend.h"
#include "common/shell/shell_texts.h"

namespace {

std::string windowName(const WindowDescription& window) {
  return window.name ? window.name : "";
}

void endNormally() {
  ShellRun& run = shellRun();
  runExitRoutineOnce();
  run.ended = true;
  run.exitCode = 0;
  if (shellBackend().endLoop) shellBackend().endLoop();
}

}  // namespace

// Drops instances without calling the windowDestroyed hook, so a backend has to let go of its
// views first.
void resetShell() {
  clearInstances();
  shellRun() = ShellRun{};
}

void runTurn() {
  processPendingDestructions();
  runCatchingEnd(drainContinuations);
}

void destroyInstance(WindowInstance& instance) {
  instance.shown = false;  // no longer in front of anything while the backend lets go
  if (shellBackend().windowDestroyed) shellBackend().windowDestroyed(instance);
  removeInstance(instance);
}

// Does not look at the dispatch depth: a turn taken inside a modal wait must be able to remove the
// window being waited for. Each removal changes the list, so the search starts over, and the
// newest marked window goes first.
void processPendingDestructions() {
  bool destroyed = false;
  for (;;) {
    WindowInstance* pending = nullptr;
    for (auto& instance : liveInstances())
      if (instance->pendingDestruction) pending = instance.get();
    if (!pending) break;
    destroyInstance(*pending);
    destroyed = true;
  }
  ShellRun& run = shellRun();
  if (destroyed && liveInstances().empty() && run.loopStarted && !run.ended) endNormally();
}

void requestClose(WindowInstance& instance) { destroyWindow(*instance.description); }

bool takesInput(const WindowInstance& instance) {
  if (shellRun().messageBoxesOpen > 0) return false;
  const WindowInstance* topModal = nullptr;
  // The list is oldest first, so the last modal found is the topmost. With a main window, then
  // modals A and B, just B takes input.
  for (auto& live : liveInstances())
    if (live->modal) topModal = live.get();
  return !topModal || topModal == &instance;
}

WindowInstance* frontWindow(bool closingToo) {
  const auto& instances = liveInstances();
  for (auto instance = instances.rbegin(); instance != instances.rend(); ++instance)
    if ((*instance)->shown && (closingToo || !(*instance)->pendingDestruction)) return instance->get();
  return nullptr;
}

std::vector<WindowInstance*> shownModalWindows() {
  std::vector<WindowInstance*> modal;
  for (auto& instance : liveInstances())
    if (instance->modal && instance->shown) modal.push_back(instance.get());
  return modal;
}

void runExitRoutineOnce() {
  ShellRun& run = shellRun();
  if (run.exitRoutineRuns > 0) return;
  // Counted before the call, so a routine that itself ends the program is not entered again.
  ++run.exitRoutineRuns;
  if (run.exitRoutine) run.exitRoutine();
}

void bringProgramToFront() {
  const ShellBackend& backend = shellBackend();
  if (!backend.windowRaised) return;
  // Serials are collected first, so a hook that changes the instance list can not upset the loop.
  std::vector<uint64_t> serials;
  for (auto& instance : liveInstances())
    if (instance->shown && !instance->pendingDestruction) serials.push_back(instance->serial);
  for (uint64_t serial : serials)
    if (WindowInstance* instance = findInstanceBySerial(serial)) backend.windowRaised(*instance);
}

namespace {

// Says in the start window's log box whose rights the run acts with, when
// they are not the ones it was started with, on a line of its own.
void logRunAccount(const ProgramDescription& program) {
  const Text line = runAccountLogLine();
  if (line.empty() || !program.logBox) return;
  const Control logBox{program.startWindow, program.logBox};
  const Text shown = getText(logBox);
  appendText(logBox, shown.empty() || shown.ends_with("\r\n") ? line : "\r\n" + line);
}

}  // namespace

void startProgram(const ProgramDescription& program) {
  const ShellBackend& backend = shellBackend();
  if (runAccount().outcome == RunAccount::Outcome::Refused) {
    messageBox(runAccountRefusal());
    endRun(1);
    return;
  }
  const ClaimResult claim = program.tool && backend.claimProgramDirectory
                                ? backend.claimProgramDirectory(program.tool)
                                : ClaimResult::Held;
  if (claim == ClaimResult::NotMade) {
    messageBox(shellTexts().claimNotMadeHead + gbkText(claimFileName(program.tool)) +
               shellTexts().claimNotMadeTail);
    endRun(1);
    return;
  }
  if (claim == ClaimResult::HeldByAnother) {
    // A claim that no copy answers for is held by another program: the
    // operator is told why no window comes.
    const bool answered = !backend.callFirstCopy || backend.callFirstCopy(program.tool);
    if (!answered) messageBox(shellTexts().claimNotAnswered);
    endRun(answered ? 0 : 1);
    return;
  }
  if (program.setUp) program.setUp();
  loadWindow(*program.startWindow, false);
  if (findInstance(*program.startWindow)) logRunAccount(program);
  ShellRun& run = shellRun();
  run.loopStarted = true;
  if (liveInstances().empty()) {
    endNormally();
    return;
  }
  drainContinuations();
}

bool loadWindow(const WindowDescription& window, bool modal) {
  const ShellBackend& backend = shellBackend();
  if (WindowInstance* open = findInstance(window)) {
    if (!open->pendingDestruction) {
      if (backend.windowRaised) backend.windowRaised(*open);
      return true;
    }
    destroyInstance(*open);
  }
  WindowInstance& fresh = addInstance(window);
  const uint64_t serial = fresh.serial;
  fresh.modal = modal;
  if (backend.windowCreated) backend.windowCreated(fresh);
  deliver(window.created);
  WindowInstance* instance = findInstanceBySerial(serial);
  if (!instance) return false;
  instance->shown = true;
  if (backend.windowShown) backend.windowShown(*instance);
  if (!modal) return true;
  if (backend.waitUntil)
    backend.waitUntil([serial] { return findInstanceBySerial(serial) == nullptr; },
                      "window " + windowName(window) + " to close");
  return true;
}

void destroyWindow(const WindowDescription& window) {
  WindowInstance* instance = findInstance(window);
  if (!instance || instance->pendingDestruction) return;
  // Just a mark, so the running handler can still read the window's controls.
  instance->pendingDestruction = true;
  if (shellBackend().requestTurn) shellBackend().requestTurn();
}

void messageBox(std::string_view text) {
  if (!shellBackend().showMessage) return;
  // Every window is blocked from the moment the box is shown until the
  // operator dismisses it, or the program ends through its wait.
  ++shellRun().messageBoxesOpen;
  bool open = true;
  const std::function<void()> dismissed = [&open] {
    if (!open) return;
    open = false;
    --shellRun().messageBoxesOpen;
  };
  struct DismissOnReturn {
    const std::function<void()>& dismissed;
    ~DismissOnReturn() { dismissed(); }
  } dismissOnReturn{dismissed};
  shellBackend().showMessage(Text(text), dismissed);
}

void endProgram(int exitCode) {
  runExitRoutineOnce();
  ShellRun& run = shellRun();
  run.ended = true;
  run.exitCode = exitCode;
  if (shellBackend().endLoop) shellBackend().endLoop();
  throw ProgramEnded{exitCode};
}

void setExitRoutine(Handler routine) { shellRun().exitRoutine = routine; }

void showProgress() {
  if (shellBackend().showProgress) shellBackend().showProgress();
}
