// Dovrin's main window: its description and its handlers (the start label
// writes the list with writeMerchantList in a backup run of Dovrin).
#include "npcclean/dovrin_window.h"

#include "common/shell/tool_main_window.h"
#include "npcclean/dovrin_texts.h"
#include "npcclean/merchant_list.h"

namespace {

// Converts the merchant list and shows the banner.
void startUp() {
  prepareMerchantList();
  appendText(logBox, dovrinTexts().banner);
}

// The start label: writes the converted list in a backup run of Dovrin.
void startPressed() {
  BackupRun run = BackupRun::start("Dovrin");
  writeMerchantList(run);
}

constexpr ToolMainControls mainControls = toolMainControls("Dovrin", startPressed);

}  // namespace

const WindowDescription dovrinMainWindow = toolMainWindow("Dovrin主窗口", startUp, mainControls);

const Control titleLabel{&dovrinMainWindow, "标签2"};
const Control logBox{&dovrinMainWindow, "编辑框1"};
const Control startLabel{&dovrinMainWindow, "标签3"};
const Control exitLabel{&dovrinMainWindow, "标签1"};
const Control outputBufferBox{&dovrinMainWindow, "编辑框2"};
