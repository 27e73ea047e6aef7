// The Win32 backend on real windows (under wine on a virtual display):
// label press versus release, Esc, the message box, modal blocking with a
// disabled owner, layout and fonts, the owner-data check-list box and its
// scroll after a refill, the keyboard when a window opens, the name of a
// window without a caption, typed Chinese and refused characters.
#include "tests/windows/win32_backend_support.h"

#include <commctrl.h>

namespace {

TEST_F(Win32Backend, LabelsActOnThePressNotTheRelease) {
  int code = run([] {
    // Neither of these two messages may act. If one did, its entry would stand before "press
    // start" in the log, which is compared whole.
    mouse(mainExit, WM_LBUTTONUP);
    mouse(mainStart, WM_RBUTTONDOWN);
    press(mainStart);
    eventLog().push_back("pressed");
    press(mainExit);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "pressed", "press exit", "exit"}));
}

TEST_F(Win32Backend, EscInAnyControlEndsTheProgramNormally) {
  expectEscInAnyControlEnds([this](Control focus) { return run([focus] { typeEsc(win32WindowOf(focus)); }); });
}

TEST_F(Win32Backend, MessageBoxHasTheCaptionTheTextOneButtonAndItsOwner) {
  behaviour().startPressed = [] {
    // The call blocks the handler until the box is closed, so "dismissed" in the log proves that
    // the wait has returned.
    messageBox("\xB5\xDA\xD2\xBB\r\nsecond");  // 第一 CR LF second
    eventLog().push_back("dismissed");
  };
  std::wstring caption, text;
  int buttons = 0;
  bool ownedByMain = false, mainDisabled = false, mainActiveAfter = false;
  // Starts as a non-null dummy, so the null expected at the end can only come from asking the box.
  HICON icon = reinterpret_cast<HICON>(1);
  int code = run([&] {
    // Queued before the press, because press(mainStart) does not return while the box is up; this
    // step runs from inside the box's own wait.
    runWhenIdle([&] {
      const HWND box = messageBoxWindow();
      ASSERT_NE(box, nullptr);
      caption = textOf(box);
      text = textOf(GetDlgItem(box, 0xFFFF));
      icon = reinterpret_cast<HICON>(SendDlgItemMessageW(box, 0x14, STM_GETICON, 0, 0));
      // Walks the direct children of the box and counts only visible buttons, so a hidden one
      // would not spoil the expected count of 1.
      for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (classOf(child) == L"Button" && IsWindowVisible(child)) ++buttons;
      ownedByMain = GetWindow(box, GW_OWNER) == win32WindowOf(testMain);
      mainDisabled = !IsWindowEnabled(win32WindowOf(testMain));
      // Answers the box as its OK button would. The message is posted, not sent, so this step can
      // finish before the box closes.
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      // The owner's state is read only after the handler has gone on, when the box has given
      // activation back; earlier it would still be disabled.
      whenLogged("dismissed", [&] {
        mainActiveAfter = GetActiveWindow() == win32WindowOf(testMain) &&
                          IsWindowEnabled(win32WindowOf(testMain));
        pressExit();
      });
    });
    press(mainStart);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(caption, L"\x4FE1\x606F\xFF1A");  // 信息：
  EXPECT_EQ(text, L"\x7B2C\x4E00\r\nsecond");
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(icon, nullptr);
  EXPECT_TRUE(ownedByMain);
  EXPECT_TRUE(mainDisabled);
  EXPECT_TRUE(mainActiveAfter);
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "dismissed", "press exit", "exit"}));
}

TEST_F(Win32Backend, ModalWindowDisablesItsOwnerAndEscEndsTheWait) {
  behaviour().startPressed = openPickerAndLogTheWait;
  bool ownedByMain = false, mainDisabled = false, pickerOutOfTaskbar = false;
  int code = run([&] {
    runWhenIdle([&] {
      const HWND picker = win32WindowOf(testPicker), main = win32WindowOf(testMain);
      ownedByMain = GetWindow(picker, GW_OWNER) == main;
      mainDisabled = !IsWindowEnabled(main);
      pickerOutOfTaskbar = (GetWindowLongW(picker, GWL_EXSTYLE) & WS_EX_APPWINDOW) == 0;
      press(mainStart);                  // blocked
      typeEsc(win32WindowOf(mainLog));   // blocked
      typeEsc(win32WindowOf(pickerSearch));
      whenLogged("wait over", [] {
        EXPECT_TRUE(IsWindowEnabled(win32WindowOf(testMain)));
        pressExit();
      });
    });
    press(mainStart);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(ownedByMain);
  EXPECT_TRUE(mainDisabled);
  EXPECT_TRUE(pickerOutOfTaskbar);
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "created picker", "wait over",
                             "press exit", "exit"}));
}

TEST_F(Win32Backend, LayoutStylesAndFontsFollowTheDescriptions) {
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  RECT main{}, picker{}, pickerClient{}, done{};
  LONG mainStyle = 0, mainExStyle = 0, pickerStyle = 0;
  LOGFONTW title{}, log{};
  HWND buffer = reinterpret_cast<HWND>(1), gathering = reinterpret_cast<HWND>(1);
  run([&] {
    press(mainStart);
    GetWindowRect(win32WindowOf(testMain), &main);
    GetWindowRect(win32WindowOf(testPicker), &picker);
    GetClientRect(win32WindowOf(testPicker), &pickerClient);
    GetWindowRect(win32WindowOf(pickerDone), &done);
    MapWindowPoints(nullptr, win32WindowOf(testPicker), reinterpret_cast<POINT*>(&done), 2);
    mainStyle = GetWindowLongW(win32WindowOf(testMain), GWL_STYLE);
    mainExStyle = GetWindowLongW(win32WindowOf(testMain), GWL_EXSTYLE);
    pickerStyle = GetWindowLongW(win32WindowOf(testPicker), GWL_STYLE);
    title = fontOf(win32WindowOf({&testMain, "标签2"}));
    log = fontOf(win32WindowOf(mainLog));
    buffer = win32WindowOf(mainBuffer);
    gathering = win32WindowOf({&testPicker, "编辑框1"});
    pressExit();
  });
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(main.right - main.left, 253);
  EXPECT_EQ(main.bottom - main.top, 284);
  EXPECT_EQ(main.left, (screenWidth - 253) / 2);
  EXPECT_EQ(main.top, (screenHeight - 284) / 2);
  EXPECT_TRUE(mainStyle & WS_POPUP);
  EXPECT_FALSE(mainStyle & WS_CAPTION);
  EXPECT_TRUE(mainExStyle & WS_EX_APPWINDOW);
  // The picker: framed, no close box, outer size as described, centred,
  // its controls inside the client area.
  EXPECT_EQ(picker.right - picker.left, 183);
  EXPECT_EQ(picker.bottom - picker.top, 530);
  EXPECT_EQ(picker.left, (screenWidth - 183) / 2);
  EXPECT_TRUE(pickerStyle & WS_CAPTION);
  EXPECT_FALSE(pickerStyle & WS_SYSMENU);
  EXPECT_EQ(done.left, 0);
  EXPECT_EQ(done.top, 472);
  EXPECT_LE(done.bottom, pickerClient.bottom);
  EXPECT_GE(pickerClient.right, 176);
  // Boxes placed outside their window keep their text only in the model.
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(gathering, nullptr);
  EXPECT_EQ(title.lfHeight, -14);
  EXPECT_EQ(title.lfCharSet, GB2312_CHARSET);
  LOGFONTW gui{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
  EXPECT_EQ(log.lfHeight, gui.lfHeight);
  EXPECT_EQ(log.lfCharSet, GB2312_CHARSET);
}

TEST_F(Win32Backend, TwentyThousandItemsFillTheListAndTicksGoIntoTheModel) {
  behaviour().pickerCreated = [] {
    for (int i = 0; i < 20000; ++i) addItem(pickerList, "\xC4\xBE\xBD\xA3" + std::to_string(i));  // 木剑
  };
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  int count = 0;
  std::wstring last;
  bool tickedFirst = false, tickedAll = false;
  run([&] {
    press(mainStart);
    const HWND list = win32WindowOf(pickerList);
    count = ListView_GetItemCount(list);
    wchar_t text[64] = {};
    ListView_GetItemText(list, 19999, 0, text, 64);
    last = text;
    ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
    SendMessageW(list, WM_KEYUP, VK_SPACE, 0);
    tickedFirst = isItemChecked(pickerList, 0) && !isItemChecked(pickerList, 1);
    SendMessageW(win32WindowOf(pickerAll), BM_CLICK, 0, 0);
    tickedAll = isChecked(pickerAll) &&
                SendMessageW(win32WindowOf(pickerAll), BM_GETCHECK, 0, 0) == BST_CHECKED;
    pressExit();
  });
  EXPECT_EQ(count, 20000);
  EXPECT_EQ(last, L"\x6728\x5251" L"19999");
  EXPECT_TRUE(tickedFirst);
  EXPECT_TRUE(tickedAll);
}

// A list scrolled down and refilled (a new search text) shows its first
// item at the top; ticks alone leave it where it was scrolled.
TEST_F(Win32Backend, ARefilledListShowsItsTopAndTicksKeepItsScroll) {
  behaviour().startPressed = [] {
    loadWindow(testPicker, false);
    fillPickerList(300);
  };
  int scrolled = 0, afterTicks = -1, afterRefill = -1;
  run([&] {
    press(mainStart);
    ListView_EnsureVisible(win32WindowOf(pickerList), 299, FALSE);
    scrolled = ListView_GetTopIndex(win32WindowOf(pickerList));
    for (int32_t i = 0; i < itemCount(pickerList); ++i) setItemChecked(pickerList, i, true);
    afterTicks = ListView_GetTopIndex(win32WindowOf(pickerList));
    fillPickerList(200);
    afterRefill = ListView_GetTopIndex(win32WindowOf(pickerList));
    pressExit();
  });
  EXPECT_GT(scrolled, 0);
  EXPECT_EQ(afterTicks, scrolled);
  EXPECT_EQ(afterRefill, 0);
}

// Types `text` (ASCII) as the keyboard does: the keys go to the window with
// the keyboard focus of the foreground window, and are handled here.
void typeKeys(const char* text) {
  std::vector<INPUT> keys;
  for (const char* c = text; *c; ++c)
    for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT key{};
      key.type = INPUT_KEYBOARD;
      key.ki.wVk = static_cast<WORD>(VkKeyScanW(static_cast<wchar_t>(*c)) & 0xFF);
      key.ki.dwFlags = up;
      keys.push_back(key);
    }
  SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
  for (int tries = 0; tries < 100; ++tries) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  }
}

// The picker opens with the keyboard in its search box: keys typed at once
// land there.
TEST_F(Win32Backend, AWindowOpensWithTheKeyboardInItsSearchBox) {
  behaviour().startPressed = openPickerAndLogTheWait;
  bool focusInSearch = false;
  Text typed;
  int code = run([&] {
    runWhenIdle([&] {
      focusInSearch = GetFocus() == win32WindowOf(pickerSearch);
      typeKeys("ab");
      typed = getText(pickerSearch);
      typeEsc(win32WindowOf(testPicker));
      whenLogged("wait over", pressExit);
    });
    press(mainStart);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(focusInSearch);
  EXPECT_EQ(typed, "ab");
}

// A window without a caption (the borderless main window) is named after
// the program in the taskbar and Alt+Tab, as on Linux; a caption stays.
TEST_F(Win32Backend, AWindowWithoutCaptionIsNamedAfterTheProgram) {
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  std::wstring main, picker;
  run([&] {
    press(mainStart);
    main = textOf(win32WindowOf(testMain));
    picker = textOf(win32WindowOf(testPicker));
    pressExit();
  });
  EXPECT_EQ(main, L"shell_win32_tests");
  EXPECT_EQ(picker, L"\x9009\x62E9\x5957\x88C5\x5185\x7684\x7269\x54C1");  // 选择套装内的物品
}

TEST_F(Win32Backend, TypedChineseReachesTheModelAsGbkAndEmojiIsRefused) {
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  Text typed, afterEmoji;
  std::wstring shownAfterEmoji;
  run([&] {
    press(mainStart);
    const HWND search = win32WindowOf(pickerSearch);
    SetWindowTextW(search, L"\x6728");  // 木
    typed = getText(pickerSearch);
    SetWindowTextW(search, L"\x6728\xD83D\xDE00");  // 木 and an emoji
    afterEmoji = getText(pickerSearch);
    shownAfterEmoji = textOf(search);
    pressExit();
  });
  EXPECT_EQ(typed, "\xC4\xBE");
  EXPECT_EQ(afterEmoji, "\xC4\xBE");
  EXPECT_EQ(shownAfterEmoji, L"\x6728");
}

}  // namespace
