// The run's dispatch: the installed backend, the state of the program
// being run, handlers delivered with their dispatch depth, the queued
// continuations and the end of a run. The lifecycle and the controls'
// operations both build on it; it calls neither.
#include "common/shell/shell_backend.h"

namespace {

ShellBackend& installedBackend() {
  static ShellBackend backend;
  return backend;
}

// Leaves the dispatch depth as it was, also when a handler ends the program.
struct DepthScope {
  DepthScope() { ++shellRun().dispatchDepth; }
  ~DepthScope() { --shellRun().dispatchDepth; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;
};

}  // namespace

void setShellBackend(const ShellBackend& backend) { installedBackend() = backend; }
const ShellBackend& shellBackend() { return installedBackend(); }

ShellRun& shellRun() {
  static ShellRun run;
  return run;
}

void deliver(Handler handler) {
  if (!handler) return;
  {
    DepthScope scope;
    handler();
  }
  ShellRun& run = shellRun();
  if (run.dispatchDepth == 0 && run.loopStarted) drainContinuations();
}

void drainContinuations() {
  ShellRun& run = shellRun();
  if (run.draining || run.dispatchDepth > 0) return;
  run.draining = true;
  struct Reset {
    ~Reset() { shellRun().draining = false; }
  } reset;
  while (!run.continuations.empty() && !run.ended) {
    Handler next = run.continuations.front();
    run.continuations.pop_front();
    DepthScope scope;
    next();
  }
}

void endRun(int exitCode) {
  ShellRun& run = shellRun();
  if (!run.ended) {
    run.ended = true;
    run.exitCode = exitCode;
  }
  if (shellBackend().endLoop) shellBackend().endLoop();
}

void runCatchingEnd(const std::function<void()>& work) {
  try {
    work();
  } catch (const ProgramEnded& ended) {
    endRun(ended.exitCode);
  }
}

void runAfterHandlers(Handler continuation) {
  if (!continuation) return;
  shellRun().continuations.push_back(continuation);
  if (shellBackend().requestTurn) shellBackend().requestTurn();
}
