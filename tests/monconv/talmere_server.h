// Talmere's test helpers: its monster equipment files in a temporary
// server directory, headless runs of the program, and the GBK bytes of
// the texts it shows, pinned here independently of the program's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/shell/shell_headless.h"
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
// " 是链接，未改动" in GBK.
inline const Text linkGbk = " \xCA\xC7\xC1\xB4\xBD\xD3\xA3\xAC\xCE\xB4\xB8\xC4\xB6\xAF";

// The log box text after start-up with `count` files.
//   expectedBanner(0) == countBannerGbk + "0\r\n" + waitingGbk + "\r\n"
Text expectedBanner(int count);

// The log line of the file `name` (GBK), converted or left as it was.
//   expectedLogLine("a.txt", true) == "a.txt" + convertedGbk + "\r\n"
Text expectedLogLine(const Text& name, bool converted);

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

// Stores the log box text, as it is at that point of the script, in `into`.
Action readLogBox(Text* into);

// Presses the start label; pressEsc ends the program.
Action pressStart();
