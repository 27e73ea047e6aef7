// The log box of a main window on the Win32 backend: lines appended after
// the text was set land after it, press after press, and the newest line
// is in view with the caret after it.
#include "tests/windows/win32_backend_support.h"

namespace {

// The log as the box shows it and where its end is.
struct LogSeen {
  std::wstring text;
  DWORD caret = 0;
  bool lastLineInView = false;
  bool firstLineInView = true;
};

LogSeen seeLog() {
  const HWND box = win32WindowOf(mainLog);
  LogSeen seen;
  seen.text = textOf(box);
  DWORD start = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&seen.caret));
  RECT client;
  GetClientRect(box, &client);
  // The last character before the final line break, and the first one.
  const LRESULT last = SendMessageW(box, EM_POSFROMCHAR, seen.text.size() - 3, 0);
  const LRESULT first = SendMessageW(box, EM_POSFROMCHAR, 0, 0);
  const int lastY = static_cast<short>(HIWORD(last)), firstY = static_cast<short>(HIWORD(first));
  seen.lastLineInView = last != -1 && lastY >= 0 && lastY < client.bottom;
  seen.firstLineInView = first != -1 && firstY >= 0 && firstY < client.bottom;
  return seen;
}

std::string lines(const std::string& pass, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += pass + " line " + std::to_string(i) + "\r\n";
  return text;
}

std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

TEST_F(Win32Backend, LinesAppendedAfterTheBannerFollowItAndTheNewestIsInView) {
  static int passes;
  passes = 0;
  behaviour().mainCreated = [] { setText(mainLog, "banner\r\n"); };
  behaviour().startPressed = [] {
    ++passes;
    appendText(mainLog, lines("pass " + std::to_string(passes), 20));
  };
  LogSeen afterFirst, afterSecond;
  run([&] {
    win32WindowOf(mainLog);  // the banner shown first
    press(mainStart);
    afterFirst = seeLog();
    press(mainStart);
    afterSecond = seeLog();
    pressExit();
  });
  const std::wstring first = wide("banner\r\n" + lines("pass 1", 20));
  EXPECT_EQ(afterFirst.text, first);
  EXPECT_EQ(afterSecond.text, first + wide(lines("pass 2", 20)));
  for (const LogSeen& seen : {afterFirst, afterSecond}) {
    EXPECT_EQ(seen.caret, seen.text.size());
    EXPECT_TRUE(seen.lastLineInView);
    EXPECT_FALSE(seen.firstLineInView);
  }
}

}  // namespace
