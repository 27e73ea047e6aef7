// A tool's program run: its arguments read, then its command line on the
// terminal or its window.
#include "common/shell/tool_main.h"

#include <optional>

#include "common/shell/terminal_platform.h"
#include "common/shell/tool_main_window.h"

namespace {

std::vector<std::string> argumentsOf([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
  return programArguments();
#else
  return programArguments(argc, argv);
#endif
}

}  // namespace

int runTool(int argc, char** argv, const Tool& tool) {
  // A copy, since `tool.program` is a reference to const and its name and log box are set here.
  ProgramDescription program = tool.program;
  program.tool = tool.name;
  program.logBox = kToolLogBox;
  std::optional<TerminalView> terminal;
  if (tool.terminal) terminal = tool.terminal();
  // Points into the local `terminal`, which lives until either run returns; null makes
  // runCommandLine refuse --convert and --check.
  const TerminalView* view = terminal ? &*terminal : nullptr;
  const std::vector<std::string> arguments = argumentsOf(argc, argv);
  // opensWindow also acts: for a lone --resume it calls chooseResume, then the window opens.
  // {"--check"} gives false and goes to runCommandLine.
  if (!arguments.empty() && !opensWindow(arguments, view))
    return runCommandLine(arguments, program, view, TOOL_VERSION);
  return openToolWindow(argc, argv, program, view);
}
