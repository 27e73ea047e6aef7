// A message box opened by the handler that closes a modal window (Kestrane
// after the last picker): the box stands over the window below, enabled
// and visible, takes the keyboard, and afterwards that window has the
// keyboard again, so Esc ends the program.
#include "tests/windows/win32_backend_support.h"

namespace {

// Types `key` into the window that has the keyboard focus, as the system
// queues it.
void typeIntoFocus(WPARAM key) { PostMessageW(GetFocus(), WM_KEYDOWN, key, 0); }

// Runs `step` from the loop of the message box once it is shown.
void whenBoxShown(std::function<void(HWND)> step) {
  runWhenIdle([step] {
    if (const HWND box = messageBoxWindow()) {
      step(box);
    } else {
      Sleep(5);
      whenBoxShown(step);
    }
  });
}

// Runs `step` from the loop of the message box once the closing picker,
// destroyed in that loop, is gone.
void whenPickerGone(std::function<void()> step) {
  runWhenIdle([step] {
    if (!win32WindowOf(testPicker)) {
      step();
    } else {
      Sleep(5);
      whenPickerGone(step);
    }
  });
}

TEST_F(Win32Backend, MessageBoxFromAClosingModalWindowTakesTheKeyboardAndGivesItBack) {
  behaviour().startPressed = openPickerAndLogTheWait;
  behaviour().donePressed = [] {
    destroyWindow(testPicker);
    messageBox("done");
    eventLog().push_back("dismissed");
  };
  bool ownerVisible = false, boxActive = false, focusInBox = false;
  bool ownedByMain = false, pickerHidden = false, mainHasKeyboardAfter = false;
  int code = run([&] {
    runWhenIdle([&] {
      whenBoxShown([&](HWND box) {
        const HWND owner = GetWindow(box, GW_OWNER);
        ownedByMain = owner == win32WindowOf(testMain);
        ownerVisible = IsWindowVisible(owner) != FALSE;
        pickerHidden = !IsWindowVisible(win32WindowOf(testPicker));
        // The picker's end hands the keyboard to no window below the box.
        whenPickerGone([&, box] {
          boxActive = GetActiveWindow() == box && GetForegroundWindow() == box;
          focusInBox = IsChild(box, GetFocus());
          // A box without the keyboard is closed all the same: the test
          // fails, it does not wait for ever.
          if (focusInBox)
            typeIntoFocus(VK_RETURN);
          else
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
      });
      SendMessageW(win32WindowOf(pickerDone), BM_CLICK, 0, 0);
      whenLogged("wait over", [&] {
        const HWND main = win32WindowOf(testMain);
        mainHasKeyboardAfter = GetActiveWindow() == main && IsWindowEnabled(main) &&
                               GetFocus() != nullptr && GetAncestor(GetFocus(), GA_ROOT) == main;
        typeIntoFocus(VK_ESCAPE);
      });
    });
    press(mainStart);
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(ownedByMain);
  EXPECT_TRUE(ownerVisible);
  EXPECT_TRUE(boxActive);
  EXPECT_TRUE(focusInBox);
  EXPECT_TRUE(pickerHidden);
  EXPECT_TRUE(mainHasKeyboardAfter);
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "created picker", "done", "dismissed",
                             "wait over", "exit"}));
}

}  // namespace
