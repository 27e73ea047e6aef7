// The description of Dovrin's main window and its three handlers:
// start-up converts the list and shows the banner, the start label writes
// the list, the exit label ends the program.
#include "npcclean/dovrin_window.h"

#include "npcclean/dovrin_texts.h"
#include "npcclean/merchant_list.h"

namespace {

void mainWindowCreated() {
  prepareMerchantList();
  appendText(logBox(), dovrinTexts().banner);
}

void startLabelPressed() { writeMerchantList(); }

void exitLabelPressed() { endProgram(0); }

constexpr Rgb kWindowColour{37, 37, 37};
constexpr Rgb kLabelColour{0, 106, 193};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

constexpr ControlDescription kControls[] = {
    {.name = "标签2", .kind = ControlKind::Label, .left = 32, .top = 8, .width = 168,
     .height = 24, .text = "Dovrin", .textColour = kWhite, .background = kWindowColour,
     .fontHeight = 14, .horizontal = Align::Centre, .vertical = Align::Centre},
    {.name = "编辑框1", .kind = ControlKind::EditBox, .left = 16, .top = 48, .width = 224,
     .height = 160, .text = "", .multiLine = true, .readOnly = true},
    {.name = "标签3", .kind = ControlKind::Label, .left = 16, .top = 224, .width = 88,
     .height = 40, .text = "开始转换", .textColour = kBlack, .background = kLabelColour,
     .horizontal = Align::Centre, .vertical = Align::Centre,
     .leftButtonPressed = startLabelPressed},
    {.name = "标签1", .kind = ControlKind::Label, .left = 152, .top = 224, .width = 88,
     .height = 40, .text = "退出程序", .textColour = kBlack, .background = kLabelColour,
     .horizontal = Align::Centre, .vertical = Align::Centre,
     .leftButtonPressed = exitLabelPressed},
    // Outside the 253 x 284 window: never seen, only a store of text.
    {.name = "编辑框2", .kind = ControlKind::EditBox, .left = 656, .top = 496, .width = 48,
     .height = 32, .text = "", .multiLine = true, .readOnly = false},
};

}  // namespace

// Borderless, centred at creation (the place 50, 50 is not used).
constinit const WindowDescription dovrinMainWindow{
    .name = "主窗口",
    .caption = "",
    .left = 50,
    .top = 50,
    .width = 253,
    .height = 284,
    .border = Border::None,
    .closeBox = false,
    .minimiseBox = false,
    .maximiseBox = false,
    .background = kWindowColour,
    .alwaysOnTop = false,
    .shownInTaskbar = true,
    .closesOnEsc = true,
    .created = mainWindowCreated,
    .controls = kControls,
};

Control titleLabel() { return {&dovrinMainWindow, "标签2"}; }
Control logBox() { return {&dovrinMainWindow, "编辑框1"}; }
Control startLabel() { return {&dovrinMainWindow, "标签3"}; }
Control exitLabel() { return {&dovrinMainWindow, "标签1"}; }
Control outputBufferBox() { return {&dovrinMainWindow, "编辑框2"}; }
