// Talmere's main window: its description and its handlers.
#include "monconv/talmere_window.h"

#include "monconv/monster_files.h"
#include "monconv/talmere_texts.h"

namespace {

constexpr Rgb windowColour{37, 37, 37};
constexpr Rgb labelColour{0, 106, 193};
constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

// Lists the monster equipment files and shows their number.
void startUp() {
  const int32_t count = collectMonsterFiles();
  setText(talmereLogBox, talmereTexts().countBanner + intToText(count) + talmereTexts().waitingLines);
}

void startConversion() { convertMonsterFiles(); }

void exitProgram() { endProgram(0); }

const ControlDescription mainControls[] = {
    {.name = "标签2", .kind = ControlKind::Label,
     .left = 32, .top = 8, .width = 168, .height = 24, .text = "Talmere",
     .textColour = white, .background = windowColour, .fontHeight = 14,
     .horizontal = Align::Centre, .vertical = Align::Centre},
    {.name = "编辑框1", .kind = ControlKind::EditBox,
     .left = 16, .top = 48, .width = 224, .height = 160,
     .multiLine = true, .readOnly = true},
    {.name = "标签3", .kind = ControlKind::Label,
     .left = 16, .top = 224, .width = 88, .height = 40, .text = "开始转换",
     .textColour = black, .background = labelColour,
     .horizontal = Align::Centre, .vertical = Align::Centre,
     .leftButtonPressed = startConversion},
    {.name = "标签1", .kind = ControlKind::Label,
     .left = 152, .top = 224, .width = 88, .height = 40, .text = "退出程序",
     .textColour = black, .background = labelColour,
     .horizontal = Align::Centre, .vertical = Align::Centre,
     .leftButtonPressed = exitProgram},
    // Never seen and never used: the place of the other tools' buffer box.
    {.name = "编辑框2", .kind = ControlKind::EditBox,
     .left = 656, .top = 496, .width = 48, .height = 32,
     .multiLine = true},
};

}  // namespace

const WindowDescription talmereMainWindow = {
    .name = "Talmere主窗口",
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

const Control talmereLogBox{&talmereMainWindow, "编辑框1"};
const Control talmereStartLabel{&talmereMainWindow, "标签3"};
const Control talmereExitLabel{&talmereMainWindow, "标签1"};
