// Talmere's main window: its description and its handlers.
#include "monconv/talmere_window.h"

#include "common/shell/tool_main_window.h"
#include "monconv/monster_files.h"
#include "monconv/talmere_texts.h"

namespace {

// Lists the monster equipment files and shows their number.
void startUp() {
  const int32_t count = collectMonsterFiles();
  setText(logBox, talmereTexts().countBanner + intToText(count) + talmereTexts().waitingLines);
}

// The start label: converts the listed files in a backup run of Talmere.
void startPressed() {
  BackupRun run = BackupRun::start("Talmere");
  convertMonsterFiles(run);
}

constexpr ToolMainControls mainControls = toolMainControls("Talmere", startPressed);

}  // namespace

const WindowDescription talmereMainWindow = toolMainWindow("Talmere主窗口", startUp, mainControls);

const Control logBox{&talmereMainWindow, "编辑框1"};
const Control startLabel{&talmereMainWindow, "标签3"};
const Control exitLabel{&talmereMainWindow, "标签1"};
