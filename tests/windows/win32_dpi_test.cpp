// The Win32 backend at the screen's scale: windows, controls, fonts and
// margins are the described pixels times DPI / 96 (the main window
// 380 x 426 at 144 DPI), nothing falls outside its window, and a window
// moved to a monitor of another scale (WM_DPICHANGED) takes the suggested
// place and lays itself out again. The DPI the run must see comes from
// EXPECTED_DPI (96 when unset; tests/windows/at_dpi.sh runs the suite at
// 144 DPI).
#include <cstdlib>

#include "tests/windows/win32_backend_support.h"

namespace {

int expectedDpi() {
  const char* dpi = std::getenv("EXPECTED_DPI");
  return dpi && *dpi ? std::atoi(dpi) : 96;
}

int at(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

// Where `window` lies in its parent's client area (a top-level window: on
// the screen).
RECT placeOf(HWND window) {
  RECT place;
  GetWindowRect(window, &place);
  if (const HWND parent = GetParent(window))
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

SIZE sizeOf(HWND window) {
  const RECT place = placeOf(window);
  return {place.right - place.left, place.bottom - place.top};
}

// The layout of the test program's two windows as the tests look at it.
struct Layout {
  SIZE main{}, picker{};
  RECT start{}, log{}, done{}, list{};
  RECT pickerClient{};
  LONG titleHeight = 0, logHeight = 0, buttonHeight = 0;
  int logTextLeft = -1;
};

Layout layoutNow() {
  Layout seen;
  seen.main = sizeOf(win32WindowOf(testMain));
  seen.picker = sizeOf(win32WindowOf(testPicker));
  seen.start = placeOf(win32WindowOf(mainStart));
  seen.log = placeOf(win32WindowOf(mainLog));
  seen.done = placeOf(win32WindowOf(pickerDone));
  seen.list = placeOf(win32WindowOf(pickerList));
  GetClientRect(win32WindowOf(testPicker), &seen.pickerClient);
  seen.titleHeight = fontOf(win32WindowOf({&testMain, "标签2"})).lfHeight;
  seen.logHeight = fontOf(win32WindowOf(mainLog)).lfHeight;
  seen.buttonHeight = fontOf(win32WindowOf(pickerDone)).lfHeight;
  seen.logTextLeft = LOWORD(SendMessageW(win32WindowOf(mainLog), EM_POSFROMCHAR, 0, 0));
  return seen;
}

// The main window's and its controls' places, fonts and margin at `dpi`.
void expectMainAt(const Layout& seen, int dpi) {
  SCOPED_TRACE("main window at " + std::to_string(dpi) + " DPI");
  EXPECT_EQ(seen.main.cx, at(253, dpi));
  EXPECT_EQ(seen.main.cy, at(284, dpi));
  EXPECT_EQ(seen.start.left, at(16, dpi));
  EXPECT_EQ(seen.start.top, at(224, dpi));
  EXPECT_EQ(seen.start.right - seen.start.left, at(88, dpi));
  EXPECT_EQ(seen.start.bottom - seen.start.top, at(40, dpi));
  EXPECT_EQ(seen.log.right - seen.log.left, at(224, dpi));
  EXPECT_EQ(seen.titleHeight, -at(14, dpi));
  // The default GUI font is 8 points: 11 pixels at 96 DPI.
  EXPECT_EQ(-seen.logHeight, at(11, dpi));
  EXPECT_EQ(seen.logTextLeft, at(4, dpi));
}

// The picker's outer size and what its frame must not cut off, at `dpi`.
void expectPickerAt(const Layout& seen, int dpi) {
  SCOPED_TRACE("picker at " + std::to_string(dpi) + " DPI");
  EXPECT_EQ(seen.picker.cx, at(183, dpi));
  EXPECT_EQ(seen.picker.cy, at(530, dpi));
  EXPECT_EQ(seen.done.top, at(472, dpi));
  EXPECT_EQ(seen.done.bottom - seen.done.top, at(24, dpi));
  EXPECT_LE(seen.done.bottom, seen.pickerClient.bottom);
  EXPECT_LE(seen.list.right, seen.pickerClient.right);
  EXPECT_EQ(seen.buttonHeight, -at(11, dpi));
}

int screenDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

TEST_F(Win32Backend, WindowsControlsFontsAndMarginsFollowTheScreensDpi) {
  behaviour().mainCreated = [] { setText(mainLog, "banner"); };
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  Layout seen;
  run([&] {
    press(mainStart);
    seen = layoutNow();
    pressExit();
  });
  ASSERT_EQ(screenDpi(), expectedDpi());
  expectMainAt(seen, expectedDpi());
  expectPickerAt(seen, expectedDpi());
}

// Sends what Windows sends when `window` has moved to a monitor of `dpi`:
// the DPI and the place it suggests, `size` a little right of where the
// window is. Gives that place.
RECT moveToDpi(HWND window, int dpi, SIZE size) {
  RECT suggested;
  GetWindowRect(window, &suggested);
  suggested.left += 8;
  suggested.right = suggested.left + size.cx;
  suggested.bottom = suggested.top + size.cy;
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  return suggested;
}

bool placedAt(HWND window, const RECT& place) {
  RECT now;
  GetWindowRect(window, &now);
  return EqualRect(&now, &place) != FALSE;
}

TEST_F(Win32Backend, AWindowMovedToAMonitorOfAnotherScaleTakesThePlaceAndTheScale) {
  behaviour().mainCreated = [] { setText(mainLog, "banner"); };
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  const int dpis[] = {144, 192, 96};
  Layout mainSeen[3], pickerSeen[2];
  bool mainPlaced[3] = {}, pickerPlaced[2] = {};
  run([&] {
    press(mainStart);
    const HWND main = win32WindowOf(testMain), picker = win32WindowOf(testPicker);
    for (int i = 0; i < 3; ++i) {
      const int dpi = dpis[i];
      mainPlaced[i] = placedAt(main, moveToDpi(main, dpi, {at(253, dpi), at(284, dpi)}));
      mainSeen[i] = layoutNow();
    }
    // The picker to a 125 % monitor and back (a taller one would not fit
    // the virtual screen).
    for (int i = 0; i < 2; ++i) {
      const int dpi = i == 0 ? 120 : 96;
      pickerPlaced[i] = placedAt(picker, moveToDpi(picker, dpi, {at(183, dpi), at(530, dpi)}));
      pickerSeen[i] = layoutNow();
    }
    pressExit();
  });
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(mainPlaced[i]) << dpis[i];
    expectMainAt(mainSeen[i], dpis[i]);
  }
  EXPECT_TRUE(pickerPlaced[0]);
  EXPECT_TRUE(pickerPlaced[1]);
  expectPickerAt(pickerSeen[0], 120);
  expectPickerAt(pickerSeen[1], 96);
}

}  // namespace
