// What the desktop backends share through the shell's views, on a
// recording backend: which native steps a change of the model asks for,
// the typed-text rule, where the keyboard is when a window opens, and the
// graveyard of views whose window went while a handler of it still ran.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/shell/shell_view.h"
#include "tests/shell/test_windows.h"

namespace {

// Every native step the shell asks for, in order, e.g. "append 编辑框1 b".
std::vector<std::string>& steps() {
  static std::vector<std::string> recorded;
  return recorded;
}

std::string nameOf(ShellView& view, size_t control) {
  return view.instance ? view.instance->controls[control].description->name : "?";
}

void record(std::string step) { steps().push_back(std::move(step)); }

void recordText(ShellView& view, size_t control, std::string_view gbk) {
  record("text " + nameOf(view, control) + " " + std::string(gbk));
}
void recordAppend(ShellView& view, size_t control, std::string_view gbk) {
  record("append " + nameOf(view, control) + " " + std::string(gbk));
}
void recordEnd(ShellView& view, size_t control) { record("end " + nameOf(view, control)); }
void recordChecked(ShellView& view, size_t control, bool on) {
  record("checked " + nameOf(view, control) + (on ? " on" : " off"));
}
void recordRefill(ShellView& view, size_t control, bool fromTop) {
  record("refill " + nameOf(view, control) + (fromTop ? " from top" : ""));
}
void recordRestore(ShellView& view, size_t control, std::string_view gbk) {
  record("restore " + nameOf(view, control) + " " + std::string(gbk));
}
void recordDestroy(ShellView* view) {
  record("destroy");
  delete view;
}

// Makes a view as a backend does: every control inside the window mirrored.
void buildView(WindowInstance& instance) {
  auto* view = new ShellView;
  addView(*view, instance);
  const ClientArea client = clientArea(*instance.description, ClientArea{});
  for (size_t i = 0; i < instance.controls.size(); ++i)
    if (!outsideClientArea(*instance.controls[i].description, client)) mirrorControl(*view, i);
}

// `lineBreak`: how the recorded controls break lines, "\n" as Qt's
// widgets, "\r\n" as Win32 edit controls.
ViewBackend recordingBackend(std::string_view lineBreak = "\r\n") {
  const ControlSteps controls{.lineBreak = lineBreak, .setText = recordText, .appendLines = recordAppend,
                              .showEnd = recordEnd, .setChecked = recordChecked,
                              .refillList = recordRefill,
                              .setCaption = [](ShellView&, std::string_view) {},
                              .restoreTyped = recordRestore};
  return {.controls = controls, .windowCreated = buildView, .postRefresh = [] {},
          .postTurn = [] {}, .paintNow = [](ShellView&) {},
          .hide = [](ShellView&) { record("hide"); }, .destroy = recordDestroy,
          .wakeLoops = [] {}};
}

class ShellViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    behaviour() = TestBehaviour{};
    ASSERT_TRUE(startProgramOnViews(recordingBackend(), testProgram));
    refreshViews();
    steps().clear();
  }
  void TearDown() override { finishProgramOnViews(); }

  // The steps of one refresh after `change`.
  std::vector<std::string> refreshAfter(const std::function<void()>& change) {
    steps().clear();
    change();
    refreshViews();
    return steps();
  }
};

// A log box that only grew since the last refresh gets the new part
// appended; anything else replaces its text, with the end in view.
TEST_F(ShellViewTest, LogBoxAppendsWhatWasAddedAndReplacesOtherwise) {
  struct Case {
    const char* name;
    const char* before;  // the log's text at the last refresh
    std::function<void()> change;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"grew", "a\r\n", [] { appendText(mainLog, "b\r\n"); }, {"append 编辑框1 b\r\n"}},
      {"line break split over two refreshes", "a\r", [] { appendText(mainLog, "\nb"); },
       {"append 编辑框1 b"}},
      {"replaced", "a\r\n", [] { setText(mainLog, "c"); }, {"text 编辑框1 c", "end 编辑框1"}},
      {"emptied", "a\r\n", [] { setText(mainLog, ""); }, {"text 编辑框1 "}},
      {"set to what it shows", "a\r\n", [] { setText(mainLog, "a\r\n"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    refreshAfter([&] { setText(mainLog, c.before); });
    EXPECT_EQ(refreshAfter(c.change), c.steps);
  }
}

// Changes of several controls reach them in the order they were made, one
// step each however often a control changed; a box outside the window has
// no native control to refresh.
TEST_F(ShellViewTest, RefreshFollowsTheOrderOfChangesOncePerControl) {
  const std::vector<std::string> expected = {"text 标签3 x", "append 编辑框1 2", "text 标签1 y"};
  EXPECT_EQ(refreshAfter([] {
              setText(mainStart, "w");
              setText(mainLog, "1");
              refreshViews();
              steps().clear();
              setText(mainStart, "x");
              appendText(mainLog, "2");
              appendText(mainBuffer, "never shown");
              setText(mainExit, "y");
            }),
            expected);
}

// What the operator types reaches the model only when GBK holds it; text
// GBK can not hold (or a zero byte) is refused: the box shows the model's
// text again and no handler runs.
TEST_F(ShellViewTest, TypedTextGbkCanNotHoldIsRefused) {
  loadWindow(testPicker, true);
  WindowInstance* picker = findInstance(testPicker);
  ASSERT_NE(picker, nullptr);
  ShellView& view = *shellViewOf(*picker);
  const size_t search = 2;  // 编辑框2
  setText(pickerSearch, "ab");
  refreshViews();
  struct Case {
    const char* name;
    std::optional<Text> typed;
    std::string model;  // the box's text afterwards
    std::vector<std::string> steps;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"not GBK", std::nullopt, "ab", {"restore 编辑框2 ab"}, {}},
      {"zero byte", Text("a\0b", 3), "ab", {"restore 编辑框2 ab"}, {}},
      {"unchanged", Text("ab"), "ab", {}, {}},
      {"GBK", Text("ab\xC1\xFA"), "ab\xC1\xFA", {}, {"search changed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setText(pickerSearch, "ab");
    refreshViews();
    steps().clear();
    eventLog().clear();
    takeTypedText(view, search, c.typed);
    refreshViews();  // what was typed is shown already: nothing to do
    EXPECT_EQ(getText(pickerSearch), c.model);
    EXPECT_EQ(steps(), c.steps);
    EXPECT_EQ(eventLog(), c.events);
  }
}

// A label and the log box show every line break (CR LF, a lone CR, a lone
// LF) as the backend's controls break lines; a button shows its text as it
// is; what the operator types into a multi-line box reaches the model with
// CR LF breaks, and a refused text is shown again with the backend's.
TEST_F(ShellViewTest, LineBreaksAreShownAsTheBackendBreaksLines) {
  struct Case {
    const char* name;
    const char* lineBreak;
    std::function<void()> change;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"label, LF", "\n", [] { setText(mainStart, "a\r\nb\rc\nd"); }, {"text 标签3 a\nb\nc\nd"}},
      {"label, CR LF", "\r\n", [] { setText(mainStart, "a\rb\nc\r\nd"); },
       {"text 标签3 a\r\nb\r\nc\r\nd"}},
      {"log replaced, LF", "\n", [] { setText(mainLog, "x\r\r\ny\r"); },
       {"text 编辑框1 x\n\ny\n", "end 编辑框1"}},
      {"log grew, LF", "\n",
       [] {
         setText(mainLog, "a\r");
         refreshViews();
         steps().clear();
         appendText(mainLog, "\nb\rc\r\n");
       },
       {"append 编辑框1 b\nc\n"}},
      {"log grew, CR LF", "\r\n",
       [] {
         setText(mainLog, "a\n");
         refreshViews();
         steps().clear();
         appendText(mainLog, "b\nc");
       },
       {"append 编辑框1 b\r\nc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finishProgramOnViews();
    ASSERT_TRUE(startProgramOnViews(recordingBackend(c.lineBreak), testProgram));
    refreshViews();
    EXPECT_EQ(refreshAfter(c.change), c.steps);
  }
  loadWindow(testPicker, true);
  refreshViews();
  EXPECT_EQ(refreshAfter([] { setText(pickerDone, "a\rb"); }), std::vector<std::string>{"text 按钮1 a\rb"});
}

// The operator's line breaks in a multi-line box, as its control holds
// them, reach the model as CR LF.
TEST_F(ShellViewTest, TypedLineBreaksReachTheModelAsCrLf) {
  struct Case {
    const char* name;
    const char* lineBreak;
    std::optional<Text> typed;
    std::string model;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"LF control", "\n", Text("a\nb\n"), "a\r\nb\r\n", {}},
      {"CR LF control", "\r\n", Text("a\r\nb"), "a\r\nb", {}},
      {"refused, LF control", "\n", std::nullopt, "x\r\ny", {"restore 编辑框2 x\ny"}},
      {"refused, CR LF control", "\r\n", std::nullopt, "x\r\ny", {"restore 编辑框2 x\r\ny"}},
  };
  const size_t buffer = 4;  // 编辑框2 of the main window, multi-line
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finishProgramOnViews();
    ASSERT_TRUE(startProgramOnViews(recordingBackend(c.lineBreak), testProgram));
    WindowInstance* main = findInstance(testMain);
    ASSERT_NE(main, nullptr);
    setText(mainBuffer, "x\r\ny");
    refreshViews();
    steps().clear();
    takeTypedText(*shellViewOf(*main), buffer, c.typed);
    EXPECT_EQ(getText(mainBuffer), c.model);
    EXPECT_EQ(steps(), c.steps);
  }
}

// A check-list box whose items were added or removed (a new search text
// refills the picker's list) shows its first item at the top; ticks alone
// leave it scrolled where it was.
TEST_F(ShellViewTest, ListShowsItsTopAfterItsItemsChangedNotAfterTicks) {
  loadWindow(testPicker, true);
  refreshViews();
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"filled", [] { addItem(pickerList, "a"); addItem(pickerList, "b"); },
       {"refill 选择列表框1 from top"}},
      {"ticked", [] { setItemChecked(pickerList, 1, true); }, {"refill 选择列表框1"}},
      {"emptied and filled again",
       [] {
         deleteItem(pickerList, 1);
         deleteItem(pickerList, 0);
         addItem(pickerList, "a");
         addItem(pickerList, "b");
       },
       {"refill 选择列表框1 from top"}},
      {"one removed", [] { deleteItem(pickerList, 0); }, {"refill 选择列表框1 from top"}},
      {"nothing to remove", [] { deleteItem(pickerList, 5); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refreshAfter(c.change), c.steps);
  }
}

// A window opens with the keyboard in its first edit box the operator can
// type into: the picker's search box, not the check box before it nor the
// gathering box outside the window. The main window has none (its log box
// is read-only, its buffer box outside).
TEST_F(ShellViewTest, KeyboardGoesToTheFirstBoxTheOperatorCanTypeInto) {
  loadWindow(testPicker, true);
  const ShellView* main = shellViewOf(*findInstance(testMain));
  const ShellView* picker = shellViewOf(*findInstance(testPicker));
  ASSERT_NE(main, nullptr);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(keyboardOnOpen(*main), std::nullopt);
  EXPECT_EQ(keyboardOnOpen(*picker), std::optional<size_t>(2));  // 编辑框2
}

// A window destroyed while one of its handlers runs keeps its view (the
// native window) until that handler has returned.
TEST_F(ShellViewTest, ViewOfAWindowGoneInItsHandlerIsDeletedAfterTheHandler) {
  behaviour().donePressed = [] {
    destroyWindow(testPicker);
    viewTurn();  // a nested wait turns the loop: the window goes
    record(findInstance(testPicker) ? "still open" : "gone");
  };
  loadWindow(testPicker, true);
  WindowInstance* picker = findInstance(testPicker);
  ASSERT_NE(picker, nullptr);
  steps().clear();
  const size_t done = 4;  // 按钮1
  dispatchFromView(shellViewOf(*picker), picker->controls[done].description->clicked);
  EXPECT_EQ(steps(), (std::vector<std::string>{"hide", "gone"}));
  viewTurn();
  EXPECT_EQ(steps(), (std::vector<std::string>{"hide", "gone", "destroy"}));
}

}  // namespace
