// Kestrane's main window: its description and its handlers.
#include "setconv/kestrane_window.h"

#include "common/shell/tool_main_window.h"
#include "setconv/conversion_run.h"
#include "setconv/kestrane_start.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"
#include "setconv/suit_records.h"

namespace {

// The message for a suit file that can not be converted.
const Text& suitFileRefusal(SuitFileForm form) {
  const KestraneTexts& texts = kestraneTexts();
  switch (form) {
    case SuitFileForm::ZeroByte: return texts.suitFileZeroByte;
    case SuitFileForm::TooLarge: return texts.suitFileTooLarge;
    case SuitFileForm::LeadByteBeforeLineEnd: return texts.suitFileLeadByte;
    case SuitFileForm::LoneLineEnds: return texts.suitFileLineEnds;
    case SuitFileForm::SetListForm: return texts.suitFileSetList;
    case SuitFileForm::NoFields: return texts.suitFileNoFields;
    case SuitFileForm::Missing:
    case SuitFileForm::Loaded: break;
  }
  return texts.missingSuitFile;
}

// Loads the suit file and shows the number of suits. Without suits, tells
// the operator where the program belongs; with a suit file that would be
// misread, says what is wrong with it; either way the program ends and
// writes nothing.
void startUp() {
  const SuitFileForm form = loadSuitFile();
  if (form != SuitFileForm::Loaded) {
    messageBox(suitFileRefusal(form));
    endProgram(0);
  }
  const KestraneTexts& texts = kestraneTexts();
  setText(logBox, texts.suitCountBanner + intToText(numberOfSuits()) + texts.waitingLine);
  takeStartPicks();
}

// The start label: goes on with the suits in a backup run of Kestrane.
void startPressed() { startRun(BackupRun::start("Kestrane")); }

constexpr ToolMainControls mainControls = toolMainControls("Kestrane", startPressed);

}  // namespace

const WindowDescription kestraneMainWindow = toolMainWindow("Kestrane主窗口", startUp, mainControls);

const Control outputBufferBox{&kestraneMainWindow, "编辑框2"};
const Control logBox{&kestraneMainWindow, "编辑框1"};
const Control startLabel{&kestraneMainWindow, "标签3"};
const Control exitLabel{&kestraneMainWindow, "标签1"};
