// Talmere's test helpers: its monster equipment files in a temporary
// server directory, headless runs of the program, and the GBK bytes of
// the texts it shows, pinned here independently of the program's own.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/headless_script.h"
#include "common/text/text.h"
#include "tests/support/server_dir.h"

// "您当前人形怪总数为：", "等待处理...", " 转换完成", " 转换失败",
// " 已是转换后的格式，未改动" in GBK.
inline const Text countBannerGbk =
    "\xC4\xFA\xB5\xB1\xC7\xB0\xC8\xCB\xD0\xCE\xB9\xD6\xD7\xDC\xCA\xFD\xCE\xAA\xA3\xBA";
inline const Text waitingGbk = "\xB5\xC8\xB4\xFD\xB4\xA6\xC0\xED...";
inline const Text convertedGbk = " \xD7\xAA\xBB\xBB\xCD\xEA\xB3\xC9";
inline const Text failedGbk = " \xD7\xAA\xBB\xBB\xCA\xA7\xB0\xDC";
inline const Text targetFormGbk =
    " \xD2\xD1\xCA\xC7\xD7\xAA\xBB\xBB\xBA\xF3\xB5\xC4\xB8\xF1\xCA\xBD\xA3\xAC\xCE\xB4\xB8\xC4\xB6\xAF";
// " 转换失败，挡住它的文件：" in GBK.
inline const Text blockedGbk =
    " \xD7\xAA\xBB\xBB\xCA\xA7\xB0\xDC\xA3\xAC\xB5\xB2\xD7\xA1\xCB\xFC\xB5\xC4\xCE\xC4\xBC\xFE\xA3\xBA";
// " 在转换期间被修改，未改动" in GBK.
inline const Text changedGbk =
    " \xD4\xDA\xD7\xAA\xBB\xBB\xC6\xDA\xBC\xE4\xB1\xBB\xD0\xDE\xB8\xC4\xA3\xAC\xCE\xB4\xB8\xC4\xB6\xAF";
// " 无需改动" in GBK, and the report's part "，无需改动 %s 个".
inline const Text unchangedGbk = " \xCE\xDE\xD0\xE8\xB8\xC4\xB6\xAF";
inline const Text unchangedPartGbk = "\xA3\xAC\xCE\xDE\xD0\xE8\xB8\xC4\xB6\xAF %s \xB8\xF6";
// "，运行已中止，其余 %s 个文件未处理" in GBK: the report's part after a stop.
inline const Text stoppedPartGbk =
    "\xA3\xAC\xD4\xCB\xD0\xD0\xD2\xD1\xD6\xD0\xD6\xB9\xA3\xAC\xC6\xE4\xD3\xE0 %s "
    "\xB8\xF6\xCE\xC4\xBC\xFE\xCE\xB4\xB4\xA6\xC0\xED";
// " 是链接，未改动" in GBK.
inline const Text linkGbk = " \xCA\xC7\xC1\xB4\xBD\xD3\xA3\xAC\xCE\xB4\xB8\xC4\xB6\xAF";

// The causes that follow failedGbk in a failure line, in GBK:
// "，无法读取", "，文件过大（超过256MB）", "，含有空字符", "，文件或所在目录只读",
// "，被其他程序占用", "，不是普通文件", "，无法写入", "，无法备份到 ".
inline const Text notReadableGbk = "\xA3\xAC\xCE\xDE\xB7\xA8\xB6\xC1\xC8\xA1";
inline const Text tooLargeGbk =
    "\xA3\xAC\xCE\xC4\xBC\xFE\xB9\xFD\xB4\xF3\xA3\xA8\xB3\xAC\xB9\xFD" "256MB\xA3\xA9";
inline const Text zeroByteGbk = "\xA3\xAC\xBA\xAC\xD3\xD0\xBF\xD5\xD7\xD6\xB7\xFB";
inline const Text readOnlyGbk = "\xA3\xAC\xCE\xC4\xBC\xFE\xBB\xF2\xCB\xF9\xD4\xDA\xC4\xBF\xC2\xBC\xD6\xBB\xB6\xC1";
inline const Text heldGbk = "\xA3\xAC\xB1\xBB\xC6\xE4\xCB\xFB\xB3\xCC\xD0\xF2\xD5\xBC\xD3\xC3";
inline const Text notRegularGbk = "\xA3\xAC\xB2\xBB\xCA\xC7\xC6\xD5\xCD\xA8\xCE\xC4\xBC\xFE";
inline const Text writeFailedGbk = "\xA3\xAC\xCE\xDE\xB7\xA8\xD0\xB4\xC8\xEB";
inline const Text backupFailedGbk = "\xA3\xAC\xCE\xDE\xB7\xA8\xB1\xB8\xB7\xDD\xB5\xBD ";
// " 不是GBK编码（带字节顺序标记），未改动" and " 将转换" in GBK.
inline const Text byteOrderMarkGbk =
    " \xB2\xBB\xCA\xC7GBK\xB1\xE0\xC2\xEB\xA3\xA8\xB4\xF8\xD7\xD6\xBD\xDA\xCB\xB3\xD0\xF2\xB1\xEA\xBC\xC7"
    "\xA3\xA9\xA3\xAC\xCE\xB4\xB8\xC4\xB6\xAF";
// "，链接未改动 %s 个" in GBK: the report's part for links left alone.
inline const Text linksGbk = "\xA3\xAC\xC1\xB4\xBD\xD3\xCE\xB4\xB8\xC4\xB6\xAF %s \xB8\xF6";
inline const Text wouldConvertGbk = " \xBD\xAB\xD7\xAA\xBB\xBB";
// "共 %s 个文件：转换 %s 个，已是转换后的格式 %s 个，转换期间被修改 %s 个，失败 %s 个"
// and the check run's "只检查，未写入任何文件。" and the same with "将转换", in GBK.
inline const Text reportGbk =
    "\xB9\xB2 %s \xB8\xF6\xCE\xC4\xBC\xFE\xA3\xBA\xD7\xAA\xBB\xBB %s \xB8\xF6\xA3\xAC\xD2\xD1\xCA\xC7\xD7\xAA\xBB\xBB"
    "\xBA\xF3\xB5\xC4\xB8\xF1\xCA\xBD %s \xB8\xF6\xA3\xAC\xD7\xAA\xBB\xBB\xC6\xDA\xBC\xE4\xB1\xBB\xD0\xDE\xB8\xC4 %s "
    "\xB8\xF6\xA3\xAC\xCA\xA7\xB0\xDC %s \xB8\xF6";
inline const Text checkReportGbk =
    "\xD6\xBB\xBC\xEC\xB2\xE9\xA3\xAC\xCE\xB4\xD0\xB4\xC8\xEB\xC8\xCE\xBA\xCE\xCE\xC4\xBC\xFE\xA1\xA3"
    "\xB9\xB2 %s \xB8\xF6\xCE\xC4\xBC\xFE\xA3\xBA\xBD\xAB\xD7\xAA\xBB\xBB %s \xB8\xF6\xA3\xAC\xD2\xD1\xCA\xC7\xD7\xAA\xBB\xBB"
    "\xBA\xF3\xB5\xC4\xB8\xF1\xCA\xBD %s \xB8\xF6\xA3\xAC\xD7\xAA\xBB\xBB\xC6\xDA\xBC\xE4\xB1\xBB\xD0\xDE\xB8\xC4 %s "
    "\xB8\xF6\xA3\xAC\xCA\xA7\xB0\xDC %s \xB8\xF6";

// The log box text after start-up with `count` files.
//   expectedBanner(0) == countBannerGbk + "0\r\n" + waitingGbk + "\r\n"
Text expectedBanner(int count);

// The log line of the file `name` (GBK) converted.
//   expectedLogLine("a.txt") == "a.txt" + convertedGbk + "\r\n"
Text expectedLogLine(const Text& name);

// The log line of the file `name` (GBK) left as it was for `cause`.
//   expectedFailureLine("a.txt", zeroByteGbk) == "a.txt" + failedGbk + zeroByteGbk + "\r\n"
Text expectedFailureLine(const Text& name, const Text& cause);

// The numbers of a report line.
struct ReportCounts {
  int converted = 0;
  int targetForm = 0;
  int changed = 0;
  int failed = 0;
  int links = 0;
  int unchanged = 0;
  int left = -1;  // after a stop: the listed files left untouched; -1: no stop
};

// The report line that ends a press (`check`: a check run's).
//   expectedReport({.converted = 1}) == "共 1 个文件：转换 1 个，... 失败 0 个\r\n" (GBK)
Text expectedReport(ReportCounts counts, bool check = false);

// The log line of the file `name` (GBK) that the conversion gives back
// byte for byte.
//   expectedUnchangedLine("a.txt") == "a.txt" + unchangedGbk + "\r\n"
Text expectedUnchangedLine(const Text& name);

// The log line of the file `name` (GBK) already in the target form.
//   expectedTargetFormLine("a.txt") == "a.txt" + targetFormGbk + "\r\n"
Text expectedTargetFormLine(const Text& name);

// The host path of the monster equipment file `hostName`.
//   monsterFile(server, "Guard.txt") == server.envir + "/MonUseItems/Guard.txt"
std::string monsterFile(const TempServer& server, std::string_view hostName);

// The names of the regular files of MonUseItems ending in ".txt" in any
// case, in the order the host lists the directory.
std::vector<std::string> hostListingOrder(const TempServer& server);

// Talmere run headless in `server`'s Mir200 with `script`; a script that
// runs out while the program waits fails the test.
HeadlessRun runTalmere(const TempServer& server, std::vector<Action> script);

// Talmere run in `server` with one press of the start label, then Esc:
// the log box as the press left it.
//   const Text shown = pressStartOnce(server);
Text pressStartOnce(const TempServer& server);

// A monster file of a table test: its name, what it holds before a press
// of the start label and what it must hold after.
struct MonsterFileCase {
  const char* name;
  std::string before;
  std::string after;
};

// Writes each case's file into `server` with its `before`, then
// pressStartOnce: the log box the press left.
//   const Text shown = pressStartOver(server, cases);
Text pressStartOver(const TempServer& server, std::span<const MonsterFileCase> cases);

// Stores the log box text, as it is at that point of the script, in `into`.
Action readLogBox(Text* into);

// Presses the start label; pressEsc ends the program.
Action pressStart();
