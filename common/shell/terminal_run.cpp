// The terminal mode: the command line read against a table of options,
// the server directory looked at and claimed, the start label's work run
// on the headless backend, its log and messages printed in the terminal's
// encoding as they come, and the run stopped on Ctrl-C or when its output
// can not be written.
#include "common/shell/terminal_run.h"

#include <optional>
#include <utility>
#include <string_view>
#include <variant>

#include "common/shell/program_copy.h"
#include "common/shell/run_account.h"
#include "common/shell/run_stop.h"
#include "common/shell/shell_headless.h"
#include "common/shell/shell_texts.h"
#include "common/shell/terminal_output.h"
#include "common/shell/terminal_platform.h"
#include "common/text/gbk.h"

namespace {

// What a command line asks for.
enum class Request { Help, Version, Convert, Check };

// One option of the command line; one that works on a server directory
// may be followed by it.
struct Option {
  std::string_view name;
  Request request;
  bool takesDirectory;
};

constexpr Option kOptions[] = {
    {"--help", Request::Help, false},
    {"--version", Request::Version, false},
    {"--convert", Request::Convert, true},
    {"--check", Request::Check, true},
};

struct CommandLine {
  Request request = Request::Help;
  std::optional<std::string> directory;  // none: the program's own directory
  std::optional<std::string> picks;      // --picks FILE
};

constexpr std::string_view kPicksOption = "--picks";

// The argument of a command line that does not fit kOptions, and what is
// wrong with it: not known, one too many (after an option that takes
// nothing more), or an option whose file name is missing.
struct Misfit {
  std::string argument;
  std::string_view why;
};
constexpr std::string_view kUnknown = "：不认识的参数：";
constexpr std::string_view kExtra = "：多余的参数：";
constexpr std::string_view kNoFileName = "：参数后面缺少文件名：";

// The command line read against kOptions, with `--picks FILE` after the
// option, or the argument that does not fit them.
std::variant<CommandLine, Misfit> readCommandLine(std::vector<std::string> arguments) {
  std::optional<std::string> picks;
  for (std::size_t at = 1; at < arguments.size(); ++at) {
    if (arguments[at] != kPicksOption) continue;
    if (picks) return Misfit{arguments[at], kExtra};
    if (at + 1 == arguments.size()) return Misfit{arguments[at], kNoFileName};
    picks = arguments[at + 1];
    arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(at), arguments.begin() + static_cast<std::ptrdiff_t>(at) + 2);
    --at;
  }
  for (const Option& option : kOptions) {
    if (arguments.empty() || arguments[0] != option.name) continue;
    const std::size_t allowed = option.takesDirectory ? 2 : 1;
    if (arguments.size() > allowed) return Misfit{arguments[allowed], kExtra};
    CommandLine line{.request = option.request, .directory = std::nullopt, .picks = picks};
    if (arguments.size() == 2) line.directory = arguments[1];
    return line;
  }
  return Misfit{arguments.empty() ? std::string() : arguments[0], kUnknown};
}

void print(std::string_view utf8) { writeTerminal(TerminalStream::Output, utf8); }
void printError(std::string_view utf8) { writeTerminal(TerminalStream::Error, utf8); }

// `text` (UTF-8) with each backslash, the separator of the tools' paths,
// in the platform's spelling. Done on decoded text: the second byte of a
// GBK character may be 0x5C.
std::string withPlatformSeparators(std::string text) {
  const char separator = platformPathSeparator();
  for (char& c : text)
    if (c == '\\') c = separator;
  return text;
}

std::string usageLine(const std::string& tool, bool hasTerminal, bool takesPicks = false) {
  if (takesPicks) return "用法：" + tool + " [--convert [MIR200] --picks FILE | --resume | --help | --version]\n";
  return "用法：" + tool + (hasTerminal ? " [--convert [MIR200] | --check [MIR200] | --help | --version]\n"
                                        : " [--help | --version]\n");
}

std::string helpText(const std::string& tool, bool hasTerminal, bool takesPicks) {
  if (takesPicks)
    return usageLine(tool, true, true) +
           "不带参数时打开窗口。\n"
           "  --resume                  打开窗口，接着最新的挑选文件（转换备份中的 *.picks）做：\n"
           "                            只为其中没有的套装打开物品选择窗口\n"
           "  --convert [MIR200] --picks FILE\n"
           "                            不开窗口，在服务器目录 MIR200（默认：程序所在的目录）中\n"
           "                            按挑选文件或以前的 GroupItemList.txt（按套装名）写出套装表，\n"
           "                            并列出没有找到物品的套装\n"
           "  --help                    显示本说明\n"
           "  --version                 显示版本\n"
           "退出码：0 已写出，每个套装都有挑选；1 没有写出，或有套装没有找到挑选（仍已写出），\n"
           "或本目录中已有本工具在运行；2 用法错误。\n";
  if (!hasTerminal)
    return usageLine(tool, false) +
           "不带参数时打开窗口；" + tool + " 的套装物品要在窗口中挑选，它只在窗口中运行。\n"
           "  --help     显示本说明\n"
           "  --version  显示版本\n";
  return usageLine(tool, true) +
         "不带参数时打开窗口。\n"
         "  --convert [MIR200]  不开窗口，在服务器目录 MIR200（默认：程序所在的目录）中\n"
         "                      做“开始转换”的工作，把日志和消息印到标准输出\n"
         "  --check [MIR200]    同 --convert，但只检查：对每个文件说明 --convert 会怎样处理，\n"
         "                      不写入任何文件，也不建备份目录\n"
         "  --help              显示本说明\n"
         "  --version           显示版本\n"
         "日志随处理进度印出；Ctrl-C 在处理完手头的文件后中止运行，已处理的文件连同备份都已就位。\n"
         "退出码：0 每个文件都已转换（--check：可以转换）或按原样保留；1 有文件转换失败或被拒绝，\n"
         "MIR200 不是服务端的 Mir200 目录，本目录中已有本工具在运行，或运行被中止（Ctrl-C、\n"
         "标准输出无法写入）；2 用法错误。\n";
}

// GBK text of a control or message, as UTF-8 with LF line ends and the
// platform's path separators.
std::string terminalText(std::string_view gbk) {
  std::string lines;
  for (char c : gbkToUtf8ForDisplay(gbk))
    if (c != '\r') lines += c;
  return withPlatformSeparators(std::move(lines));
}

// `text` ending in a line end.
std::string asLines(std::string text) {
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

// The log box of a run printed as it grows: whole lines, as they reach
// it, through one TerminalOutput.
class LogPrinter {
 public:
  explicit LogPrinter(Control logBox)
      : logBox_(logBox), output_([](std::string_view text) { return writeTerminal(TerminalStream::Output, text); }) {}

  // Takes the log's new whole lines; written when due.
  void catchUp() {
    const std::string_view log = viewText(logBox_);
    if (log.size() < printed_) printed_ = 0;  // the box was given a new text
    const std::size_t end = log.rfind('\n');
    if (end == std::string_view::npos || end < printed_) return;
    output_.add(terminalText(log.substr(printed_, end + 1 - printed_)));
    printed_ = end + 1;
  }
  // Takes all of the log, a last line without its end too, and writes it.
  void finish() {
    const std::string_view log = viewText(logBox_);
    if (log.size() > printed_) output_.add(asLines(terminalText(log.substr(printed_))));
    printed_ = log.size();
    output_.flush();
  }
  // The log so far, then `message`, written at once.
  void message(const Text& message) {
    catchUp();
    output_.add(asLines(terminalText(message)));
    output_.flush();
  }
  void flush() { output_.flush(); }
  bool failed() const { return output_.failed(); }

 private:
  Control logBox_;
  TerminalOutput output_;
  std::size_t printed_ = 0;
};

// The line naming the entry `missing` (".\\Envir") that the work needs and
// the current directory lacks.
std::string missingEntryLine(const std::string& tool, std::string_view missing) {
  if (missing.substr(0, 2) == ".\\") missing.remove_prefix(2);
  const std::string directory = currentDirectoryPath();
  const std::string looked =
      withPlatformSeparators((directory.empty() ? std::string(".") : directory) + "\\" + std::string(missing));
  return tool + "：没有找到 " + looked + "，这里不是服务端的 Mir200 目录，未做任何转换。\n";
}

// The start label's work in the current directory, as a conversion or a
// check run, printed as it goes; the exit code.
int convert(const ProgramDescription& program, const TerminalView& view, bool checkRun) {
  if (view.missingEntry) {
    if (const char* missing = view.missingEntry()) {
      printError(missingEntryLine(program.tool, missing));
      return 1;
    }
  }
  // In the server directory, nothing of it read yet: a run as root takes
  // its owner's rights here, before the claim file is made.
  if (actAsDirectoryOwner().outcome == RunAccount::Outcome::Refused) {
    printError(std::string(program.tool) + "：" + terminalText(runAccountRefusal()));
    return 1;
  }
  const ClaimResult claim = claimProgramDirectory(program.tool, CopyCalls::Refused).result;
  if (claim == ClaimResult::NotMade) {
    printError(std::string(program.tool) + "：" +
               terminalText(shellTexts().claimNotMadeHead + gbkText(claimFileName(program.tool)) +
                            shellTexts().claimNotMadeTail));
    return 1;
  }
  if (claim == ClaimResult::HeldByAnother) {
    printError(std::string(program.tool) + "：本目录中已有一个 " + program.tool +
               " 在运行（窗口或终端），本次未做任何转换。\n");
    return 1;
  }
  // The claim is taken; the run itself claims nothing. A window start
  // meanwhile finds no one to call and says so.
  ProgramDescription unclaimed = program;
  unclaimed.tool = nullptr;
  LogPrinter printer(view.logBox);
  bool failed = false;
  std::vector<Action> script;
  script.push_back(pressLabelFor(view.startLabel, [&] { failed = view.work(checkRun); }));
  script.push_back(inspect([&] { printer.finish(); }));
  script.push_back(pressLabel(view.exitLabel));
  HeadlessWatch watch{.changed = [&] { printer.catchUp(); },
                      .caughtUp = [&] {
                        printer.catchUp();
                        printer.flush();
                      },
                      .message = [&](const Text& message) { printer.message(message); }};
  catchStopRequests();
  const HeadlessRun run = runHeadlessUnattended(".", unclaimed, std::move(script), std::move(watch));
  printer.flush();
  runEndedForStopRequests();
  if (!run.failure.empty()) {
    printError(std::string(program.tool) + "：" + run.failure + "\n");
    return 1;
  }
  if (printer.failed()) {
    printError(std::string(program.tool) + "：无法写入标准输出（磁盘已满或管道已关闭），运行已中止；"
               "已处理的文件连同备份都已就位。\n");
    return 1;
  }
  if (runStopRequested()) {
    printError(std::string(program.tool) + "：运行已按要求中止；已处理的文件连同备份都已就位。\n");
    return 1;
  }
  return failed ? 1 : 0;
}

}  // namespace

bool opensWindow(const std::vector<std::string>& arguments, const TerminalView* view) {
  if (view == nullptr || view->chooseResume == nullptr || arguments.size() != 1 || arguments[0] != "--resume") {
    return false;
  }
  view->chooseResume();
  return true;
}

int runCommandLine(const std::vector<std::string>& arguments, const ProgramDescription& program,
                   const TerminalView* view, const char* version) {
  const std::string tool = program.tool ? program.tool : "";
  const std::variant<CommandLine, Misfit> read = readCommandLine(arguments);
  const bool takesPicks = view != nullptr && view->takePicks != nullptr;
  if (const Misfit* misfit = std::get_if<Misfit>(&read)) {
    printError(tool + std::string(misfit->why) + misfit->argument + "\n");
    printError(usageLine(tool, view != nullptr, takesPicks));
    return 2;
  }
  const CommandLine& line = std::get<CommandLine>(read);
  const bool works = line.request == Request::Convert || line.request == Request::Check;
  // A tool that takes picks converts only from them, and checks nothing.
  const bool fits = !works || (takesPicks ? line.request == Request::Convert && line.picks
                                          : !line.picks && (line.request != Request::Check || view == nullptr ||
                                                            view->checks));
  if ((works && !view) || !fits || (!works && line.picks)) {
    if (!view)
      printError(tool + " 的套装物品要在窗口中挑选：请不带参数启动它。\n");
    else if (takesPicks && works && !line.picks)
      printError(tool + " 的套装物品要在窗口中挑选：不开窗口时请用 --picks FILE 给出挑选。\n");
    printError(usageLine(tool, view != nullptr, takesPicks));
    return 2;
  }
  switch (line.request) {
    case Request::Help: print(helpText(tool, view != nullptr, takesPicks)); return 0;
    case Request::Version: print(tool + " " + version + "\n"); return 0;
    case Request::Convert:
    case Request::Check: break;
  }
  if (line.picks) {
    // Named from where the program was started, so read before MIR200 is entered.
    std::string bytes;
    if (!readArgumentFile(*line.picks, &bytes)) {
      printError(tool + "：无法读取挑选文件：" + *line.picks + "\n");
      printError(usageLine(tool, true, takesPicks));
      return 2;
    }
    view->takePicks(std::move(bytes), *line.picks);
  }
  const bool entered = line.directory ? enterDirectory(*line.directory) : enterProgramDirectory();
  if (!entered) {
    printError(tool + "：没有这个目录：" + line.directory.value_or("(程序所在的目录)") + "\n");
    printError(usageLine(tool, true, takesPicks));
    return 2;
  }
  return convert(program, *view, line.request == Request::Check);
}

int refuseWithoutDisplay(const ProgramDescription& program, const TerminalView* view) {
  const std::string tool = program.tool ? program.tool : "";
  const std::string head = tool + "：没有图形显示（DISPLAY 未设置），无法打开窗口；";
  if (view && !view->takePicks) {
    printError(head + "不开窗口时请用 " + tool + " --convert [MIR200] 或 " + tool + " --check [MIR200]（见 " + tool +
               " --help）。\n");
  } else {
    // The suits' items are picked in the window; without one only earlier picks can be written.
    printError(head + tool + " 的套装物品要在窗口中挑选，请在有图形显示的桌面或 ssh -X 中启动它" +
               (view ? "（不开窗口时只能用 " + tool + " --convert [MIR200] --picks FILE 从已有的挑选写出套装列表）" : "") +
               "。\n");
  }
  return 2;
}
