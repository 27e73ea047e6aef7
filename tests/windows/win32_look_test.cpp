// How the Win32 backend draws what the window descriptions ask for, as the
// Linux program does: the log box black on white with its text inset.
#include "tests/windows/win32_backend_support.h"

namespace {

TEST_F(Win32Backend, TheReadOnlyLogBoxIsWhiteWithItsTextInset) {
  behaviour().mainCreated = [] { setText(mainLog, "banner\r\n"); };
  COLORREF corner = 0, inside = 0;
  POINT firstCharacter{-1, -1};
  run([&] {
    const HWND box = win32WindowOf(mainLog);
    UpdateWindow(win32WindowOf(testMain));
    RECT client;
    GetClientRect(box, &client);
    const HDC dc = GetDC(box);
    corner = GetPixel(dc, client.right - 2, client.bottom - 2);
    inside = GetPixel(dc, client.right / 2, client.bottom / 2);
    ReleaseDC(box, dc);
    const LRESULT at = SendMessageW(box, EM_POSFROMCHAR, 0, 0);
    firstCharacter = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    pressExit();
  });
  EXPECT_EQ(corner, RGB(255, 255, 255));
  EXPECT_EQ(inside, RGB(255, 255, 255));
  EXPECT_EQ(firstCharacter.x, 4);
  EXPECT_EQ(firstCharacter.y, 4);
}

}  // namespace
