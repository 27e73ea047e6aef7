// The description of Dovrin's main window and its handlers: start-up
// converts the list and shows the banner, the start label writes the list
// (writeMerchantList itself), the exit label ends the program.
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

void exitProgram() { endProgram(0); }

constexpr ToolMainControls mainControls = toolMainControls("Dovrin", writeMerchantList, exitProgram);

}  // namespace

const WindowDescription dovrinMainWindow = toolMainWindow("Dovrin主窗口", startUp, mainControls);

const Control titleLabel{&dovrinMainWindow, "标签2"};
const Control logBox{&dovrinMainWindow, "编辑框1"};
const Control startLabel{&dovrinMainWindow, "标签3"};
const Control exitLabel{&dovrinMainWindow, "标签1"};
const Control outputBufferBox{&dovrinMainWindow, "编辑框2"};
