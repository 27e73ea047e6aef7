// Kestrane's main window: its description and its handlers.
#include "setconv/kestrane_window.h"

#include "setconv/conversion_run.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"
#include "setconv/suit_records.h"

namespace {

constexpr Rgb windowColour{37, 37, 37};
constexpr Rgb labelColour{0, 106, 193};
constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

// Loads the suit file and shows the number of suits; without suits, tells
// the operator where the program belongs and ends it.
void startUp() {
  const int32_t count = loadSuitFile();
  if (count == 0) {
    messageBox(kestraneTexts().missingSuitFile);
    endProgram(0);
  }
  setText(logBox, kestraneTexts().suitCountBanner + intToText(count) + kestraneTexts().waitingLine);
}

// Opens the picker of the next suit; when no suit is left to open (the
// last picker was closed with Esc, or the run is finished), writes the set
// list from the records as they stand.
void startRun() {
  if (kestrane().suitCounter < numberOfSuits()) {
    parseNextSuit();
  } else {
    writeSetList();
  }
}

void exitProgram() { endProgram(0); }

const ControlDescription mainControls[] = {
    {.name = "标签2", .kind = ControlKind::Label,
     .left = 32, .top = 8, .width = 168, .height = 24, .text = "Kestrane",
     .textColour = white, .background = windowColour, .fontHeight = 14,
     .horizontal = Align::Centre, .vertical = Align::Centre},
    {.name = "编辑框1", .kind = ControlKind::EditBox,
     .left = 16, .top = 48, .width = 224, .height = 160,
     .multiLine = true, .readOnly = true},
    {.name = "标签3", .kind = ControlKind::Label,
     .left = 16, .top = 224, .width = 88, .height = 40, .text = "开始转换",
     .textColour = black, .background = labelColour,
     .horizontal = Align::Centre, .vertical = Align::Centre,
     .leftButtonPressed = startRun},
    {.name = "标签1", .kind = ControlKind::Label,
     .left = 152, .top = 224, .width = 88, .height = 40, .text = "退出程序",
     .textColour = black, .background = labelColour,
     .horizontal = Align::Centre, .vertical = Align::Centre,
     .leftButtonPressed = exitProgram},
    {.name = "编辑框2", .kind = ControlKind::EditBox,
     .left = 656, .top = 496, .width = 48, .height = 32,
     .multiLine = true},
};

}  // namespace

const WindowDescription kestraneMainWindow = {
    .name = "Kestrane主窗口",
    .caption = "",
    .width = 253,
    .height = 284,
    .border = Border::None,
    .background = windowColour,
    .shownInTaskbar = true,
    .closesOnEsc = true,
    .created = startUp,
    .controls = mainControls,
};

const Control outputBufferBox{&kestraneMainWindow, "编辑框2"};
const Control logBox{&kestraneMainWindow, "编辑框1"};
const Control startLabel{&kestraneMainWindow, "标签3"};
const Control exitLabel{&kestraneMainWindow, "标签1"};
