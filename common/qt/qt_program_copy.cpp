// One copy of a tool per program directory, the Qt backend's part: the
// platform code takes the claim (common/posix/posix_program_copy.cpp); a
// notifier on the descriptor it hands over answers each later copy's call
// by bringing the program to the front.
#include <QCoreApplication>
#include <QSocketNotifier>

#include "common/posix/posix_program.h"
#include "common/qt/qt_state.h"
#include "common/shell/program_copy.h"

namespace {

// A later copy has called: answer it and come to the front, the keyboard
// on the topmost window.
void answerCalls(int calls) {
  answerCopyCalls(calls);
  bringProgramToFront();
  if (QWidget* top = restack()) activateAtOnce(top);
}

}  // namespace

ClaimResult claimProgramDirectoryQt(const char* tool) {
  const CopyClaim claim = claimProgramDirectory(tool, CopyCalls::Answered);
  if (!claim.held() || claim.calls < 0) return claim.result;
  // Held until the process ends; the notifier goes with the application.
  auto* calls = new QSocketNotifier(claim.calls, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(calls, &QSocketNotifier::activated, [fd = claim.calls] { answerCalls(fd); });
  return ClaimResult::Held;
}
