// Kestrane's main window: its description and its handlers.
#include "setconv/kestrane_window.h"

#include "common/shell/tool_main_window.h"
#include "setconv/conversion_run.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"
#include "setconv/suit_records.h"

namespace {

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

constexpr ToolMainControls mainControls = toolMainControls("Kestrane", startRun, exitProgram);

}  // namespace

const WindowDescription kestraneMainWindow = toolMainWindow("Kestrane主窗口", startUp, mainControls);

const Control outputBufferBox{&kestraneMainWindow, "编辑框2"};
const Control logBox{&kestraneMainWindow, "编辑框1"};
const Control startLabel{&kestraneMainWindow, "标签3"};
const Control exitLabel{&kestraneMainWindow, "标签1"};
