// What the Win32 backend's tests share: a fixture that runs the shell
// tests' program on the real windows, and the operator's and the reader's
// side of those windows (presses, Esc, texts, classes, fonts).
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/win32/shell_win32_testing.h"
#include "tests/shell/test_program_test.h"

class Win32Backend : public TestProgramTest {
 protected:
  int run(const std::function<void()>& whenShown) {
    return runProgramWithWin32ForTest(dir, testProgram, whenShown, 20000);
  }
};

// Presses (or releases) a mouse button on `control` as the system would.
inline void mouse(Control control, UINT message) { SendMessageW(win32WindowOf(control), message, MK_LBUTTON, 0); }
inline void press(Control control) { mouse(control, WM_LBUTTONDOWN); }
inline void pressExit() { press(mainExit); }

// Esc typed into `window`: queued, so it goes through the message loop.
inline void typeEsc(HWND window) { PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0); }

// Runs `step` once the log ends with `entry`: a wait has returned into its
// handler, so the next input is not delivered inside that wait.
inline void whenLogged(std::string entry, std::function<void()> step) {
  runWhenIdle([entry, step] {
    if (!eventLog().empty() && eventLog().back() == entry) {
      step();
    } else {
      Sleep(5);
      whenLogged(entry, step);
    }
  });
}

inline std::wstring textOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

inline std::wstring classOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

inline HWND messageBoxWindow() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM result) -> BOOL {
        if (classOf(window) == L"#32770" && IsWindowVisible(window)) {
          *reinterpret_cast<HWND*>(result) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

inline LOGFONTW fontOf(HWND window) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}
