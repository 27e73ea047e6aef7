// Control operations through the shell API: edit box texts and their
// textChanged events, check boxes, and check-list boxes at their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "tests/shell/test_program_test.h"
#include "tests/support/play.h"

namespace {

// Each test plays a script against the test program and reads control state through the shell API
// while the windows live, copying it into locals that are checked once the play has returned.
// withPicker covers the common path: the start label's handler opens the picker, then the look
// runs as the next action. Tests with input of their own, such as typing or ticking, set the start
// handler and call play themselves. Handlers have to be set before play, because the press that
// uses them is part of the script.
class Controls : public TestProgramTest {
 protected:
  // Runs `look` inside a live main window and picker (opened not modal).
  void withPicker(const std::function<void()>& look) {
    // Passing false means no modal wait: the handler returns at once, and the look finds both
    // windows open.
    behaviour().startPressed = [] { loadWindow(testPicker, false); };
    play(dir, testProgram, {pressLabel(mainStart), inspect(look)});
  }
};

TEST_F(Controls, InitialTextsAreGbk) {
  Text start, caption;
  withPicker([&] {
    start = getText(mainStart);
    caption = windowText(testPicker);
  });
  EXPECT_EQ(start, "\xBF\xAA\xCA\xBC\xD7\xAA\xBB\xBB");  // 开始转换
  EXPECT_EQ(caption, "\xD1\xA1\xD4\xF1\xCC\xD7\xD7\xB0\xC4\xDA\xB5\xC4\xCE\xEF\xC6\xB7");
}

TEST_F(Controls, AppendingFiveHundredLinesGivesTheirConcatenation) {
  Text expected, seen;
  for (int i = 0; i < 500; ++i) expected += "line " + std::to_string(i) + "\xD6\xD0\r\n";
  withPicker([&] {
    for (int i = 0; i < 500; ++i) appendText(mainBuffer, "line " + std::to_string(i) + "\xD6\xD0\r\n");
    seen = getText(mainBuffer);
  });
  EXPECT_EQ(seen, expected);
  // One event for each append; merging several appends into one notification would make the count
  // fall short.
  EXPECT_EQ(std::count(eventLog().begin(), eventLog().end(), "buffer changed"), 500);
}

TEST_F(Controls, ReservingRoomChangesNothingAndDeliversNothing) {
  Text seen;
  withPicker([&] {
    appendText(mainBuffer, "kept");
    // Drops the entries from opening the windows and from the append above, so anything logged
    // afterwards comes from reserveText.
    eventLog().clear();
    reserveText(mainBuffer, 1 << 20);
    seen = getText(mainBuffer);
  });
  EXPECT_EQ(seen, "kept");
  EXPECT_TRUE(eventLog().empty());
}

TEST_F(Controls, EveryChangeOfAnEditBoxDeliversTextChanged) {
  Text afterTyping;
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  play(dir, testProgram,
       {pressLabel(mainStart), inspect([] { eventLog().clear(); }),
        inspect([] { setText(pickerSearch, "x"); }), inspect([] { appendText(pickerSearch, "y"); }),
        clearText(pickerSearch), typeText(pickerSearch, "a\xD6\xD0" "b"),
        inspect([&] { afterTyping = getText(pickerSearch); })});
  EXPECT_EQ(eventLog(), Log(6, "search changed"));  // set, append, clear, three keystrokes
  // The literal is split before the b because a hex escape takes in every hex digit after it, and
  // b is one.
  EXPECT_EQ(afterTyping, "a\xD6\xD0" "b");
}

TEST_F(Controls, CheckBoxClickedSeesTheToggledState) {
  behaviour().startPressed = [] { loadWindow(testPicker, false); };
  play(dir, testProgram,
       {pressLabel(mainStart), clickCheckBox(pickerAll), clickCheckBox(pickerAll)});
  // The first click logs "all on" and the second "all off", so the state has already changed when
  // the handler reads it.
  EXPECT_EQ(eventLog(), (Log{"created main", "press start", "created picker", "all on", "all off"}));
}

TEST_F(Controls, CheckListOperationsAtTheEdges) {
  // Each field starts at a value its expectation rejects, so a look that never ran would fail the
  // test.
  struct Results {
    int32_t firstIndex = -2, secondIndex = -2;
    bool deleteAtCount = true, deleteNegative = true, checkOutOfRange = true;
    Text textAtCount = "x";
    bool tickedOutOfRange = true, tickedAfterSet = false;
    int32_t countAfter = -1;
    Text order;
  } r;
  withPicker([&] {
    r.firstIndex = addItem(pickerList, "b");
    r.secondIndex = addItem(pickerList, "a");
    // With two items the valid indices are 0 and 1, so 2, the count itself, is the first one past
    // the end.
    r.deleteAtCount = deleteItem(pickerList, 2);
    r.deleteNegative = deleteItem(pickerList, -1);
    r.textAtCount = itemText(pickerList, 2);
    r.checkOutOfRange = setItemChecked(pickerList, 2, true);
    r.tickedOutOfRange = isItemChecked(pickerList, -1);
    setItemChecked(pickerList, 1, true);
    r.tickedAfterSet = isItemChecked(pickerList, 1);
    r.countAfter = itemCount(pickerList);
    // "b" was added before "a", so "ba" shows insertion order, not sorting.
    r.order = itemText(pickerList, 0) + itemText(pickerList, 1);
  });
  EXPECT_EQ(r.firstIndex, 0);
  EXPECT_EQ(r.secondIndex, 1);
  EXPECT_FALSE(r.deleteAtCount);
  EXPECT_FALSE(r.deleteNegative);
  EXPECT_EQ(r.textAtCount, "");
  EXPECT_FALSE(r.checkOutOfRange);
  EXPECT_FALSE(r.tickedOutOfRange);
  EXPECT_TRUE(r.tickedAfterSet);
  EXPECT_EQ(r.countAfter, 2);
  EXPECT_EQ(r.order, "ba");
}

TEST_F(Controls, AClearedAndRefilledListStartsUnticked) {
  bool ticked = true;
  int32_t count = 0;
  behaviour().startPressed = [] {
    loadWindow(testPicker, false);
    for (int i = 0; i < 20000; ++i) addItem(pickerList, "item");
  };
  play(dir, testProgram,
       {pressLabel(mainStart), tickItem(pickerList, 19999), inspect([&] {
          // Going from the last index down keeps the remaining indices valid while items
          // disappear.
          for (int32_t i = itemCount(pickerList) - 1; i >= 0; --i) deleteItem(pickerList, i);
          for (int i = 0; i < 20000; ++i) addItem(pickerList, "item");
          ticked = isItemChecked(pickerList, 19999);
          count = itemCount(pickerList);
        })});
  EXPECT_FALSE(ticked);
  EXPECT_EQ(count, 20000);
}

TEST_F(Controls, ControlsOfClosedWindowsGiveEmptyResults) {
  Text text = "x";
  int32_t count = -1;
  bool checked = true;
  // Nothing presses the start label, so the picker is never opened in this run.
  play(dir, testProgram, {inspect([&] {
         text = getText(pickerSearch);
         count = itemCount(pickerList);
         checked = isChecked(pickerAll);
         appendText(pickerSearch, "ignored");
       })});
  EXPECT_EQ(text, "");
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(checked);
}

}  // namespace
