// TerminalOutput: the text waiting for its write, the time of the last
// write, and the stop asked for when a write fails.
#include "common/shell/terminal_output.h"

#include "common/shell/run_stop.h"

TerminalOutput::TerminalOutput(std::function<bool(std::string_view)> write, Clock::time_point (*now)())
    : write_(std::move(write)), now_(now) {}

TerminalOutput::~TerminalOutput() { flush(); }

void TerminalOutput::add(std::string_view text) {
  if (failed_) return;
  waiting_.append(text);
  if (!written_ || now_() - lastWrite_ >= kLongestWait) writeWaiting();
}

void TerminalOutput::flush() {
  if (!waiting_.empty()) writeWaiting();
}

void TerminalOutput::writeWaiting() {
  if (failed_) return;
  const bool wrote = waiting_.empty() || write_(waiting_);
  waiting_.clear();
  written_ = true;
  lastWrite_ = now_();
  if (!wrote) {
    failed_ = true;
    requestRunStop();
  }
}
