// The one layout that the main windows of all three tools share: a
// borderless 253 x 284 window in RGB (37, 37, 37), centred, with the title
// label 标签2, the read-only log box 编辑框1, the start label 标签3
// ("开始转换"), the exit label 标签1 ("退出程序") and the edit box 编辑框2
// placed outside the window, never seen, which Kestrane and Dovrin use as
// their output buffer. The exit label ends the program in every tool; only
// the title, the start-up and the start label's handler differ per tool.
// Each tool's set-up makes its state and releases it at exit.
#pragma once

#include <array>
#include <span>

#include "common/shell/shell.h"

using ToolMainControls = std::array<ControlDescription, 5>;

// The log box's name (ProgramDescription::logBox of every tool).
inline constexpr const char* kToolLogBox = "编辑框1";

// The exit label's handler: ends the program with exit code 0, writing
// nothing.
inline void exitProgram() { endProgram(0); }

// The five controls of a tool's main window, in the order of the layout.
//   constexpr ToolMainControls controls = toolMainControls("Talmere", startPressed);
constexpr ToolMainControls toolMainControls(const char* title, Handler startPressed) {
  constexpr Rgb windowColour{37, 37, 37};
  constexpr Rgb labelColour{0, 106, 193};
  constexpr Rgb white{255, 255, 255};
  constexpr Rgb black{0, 0, 0};
  return {{
      {.name = "标签2", .kind = ControlKind::Label,
       .left = 32, .top = 8, .width = 168, .height = 24, .text = title,
       .textColour = white, .background = windowColour, .fontHeight = 14,
       .horizontal = Align::Centre, .vertical = Align::Centre},
      {.name = kToolLogBox, .kind = ControlKind::EditBox,
       .left = 16, .top = 48, .width = 224, .height = 160,
       .multiLine = true, .readOnly = true},
      {.name = "标签3", .kind = ControlKind::Label,
       .left = 16, .top = 224, .width = 88, .height = 40, .text = "开始转换",
       .textColour = black, .background = labelColour,
       .horizontal = Align::Centre, .vertical = Align::Centre,
       .leftButtonPressed = startPressed},
      {.name = "标签1", .kind = ControlKind::Label,
       .left = 152, .top = 224, .width = 88, .height = 40, .text = "退出程序",
       .textColour = black, .background = labelColour,
       .horizontal = Align::Centre, .vertical = Align::Centre,
       .leftButtonPressed = exitProgram},
      // Outside the 253 x 284 window: never seen, only a store of text.
      {.name = "编辑框2", .kind = ControlKind::EditBox,
       .left = 656, .top = 496, .width = 48, .height = 32,
       .multiLine = true},
  }};
}

// A tool's main window: borderless, no title, centred on the screen, in
// the taskbar, closed by Esc; `created` runs the tool's start-up.
//   const WindowDescription talmereMainWindow =
//       toolMainWindow("Talmere主窗口", startUp, controls);
constexpr WindowDescription toolMainWindow(const char* name, Handler created,
                                           std::span<const ControlDescription> controls) {
  return {
      .name = name,
      .caption = "",
      .width = 253,
      .height = 284,
      .border = Border::None,
      .background = Rgb{37, 37, 37},
      .created = created,
      .controls = controls,
  };
}

// A tool's set-up: makes its state and registers the state's release as
// the exit routine.
//   const ProgramDescription talmereProgram{setUpToolState<createTalmereState, releaseTalmereState>, &talmereMainWindow};
template <void (*createState)(), void (*releaseState)()>
void setUpToolState() {
  createState();
  setExitRoutine(releaseState);
}
