// The terminal mode's standard output while a run goes on: text gathered
// and written in one piece when a tenth of a second has passed since the
// last write, or when told to, so a long run shows its progress without
// one system call per line. A write that fails (a full disk, a closed
// pipe) asks the run to stop (run_stop.h) and ends the writing.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

class TerminalOutput {
 public:
  using Clock = std::chrono::steady_clock;
  // `write` puts its whole text out and says whether it could; `now`
  // tells the time (the steady clock unless a test gives another).
  explicit TerminalOutput(std::function<bool(std::string_view)> write,
                          Clock::time_point (*now)() = &Clock::now);
  ~TerminalOutput();  // writes what is left
  TerminalOutput(const TerminalOutput&) = delete;
  TerminalOutput& operator=(const TerminalOutput&) = delete;

  // Adds `text`; writes all that waits when the last write is a tenth of
  // a second ago or more (the first text at once).
  //   output.add("a\n"); output.add("b\n");  // "a\n" written, "b\n" waits
  void add(std::string_view text);
  // Writes all that waits, at once.
  void flush();
  // A write failed: nothing more is written.
  bool failed() const { return failed_; }

  static constexpr Clock::duration kLongestWait = std::chrono::milliseconds(100);

 private:
  void writeWaiting();

  std::function<bool(std::string_view)> write_;
  Clock::time_point (*now_)();
  std::string waiting_;
  Clock::time_point lastWrite_{};
  bool written_ = false;
  bool failed_ = false;
};
