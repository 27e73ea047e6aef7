// Helpers for Dovrin's program-level tests: headless runs of the program,
// a run on a given merchant list, and a comparison that lets a marker
// line's two random letters be any ASCII letters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/headless_script.h"
#include "tests/support/server_dir.h"

// The marker line pieces as GBK bytes: ";去NPC变色程序" and "自动生成".
inline constexpr std::string_view kMarkerHead = "\x3B\xC8\xA5\x4E\x50\x43\xB1\xE4\xC9\xAB\xB3\xCC\xD0\xF2";
inline constexpr std::string_view kMarkerMiddle = "\xD7\xD4\xB6\xAF\xC9\xFA\xB3\xC9";

// In an expected text, stands for one random ASCII letter.
inline constexpr char kAnyLetter = '\x01';

// A marker line as expected: head, any letter, middle, any letter, CR LF.
std::string expectedMarkerLine();

// True when `actual` equals `expected`, where each kAnyLetter of
// `expected` matches one ASCII letter (A-Z, a-z).
bool matchesWithLetters(std::string_view actual, std::string_view expected);

// The host path of .\Envir\Merchant.txt in `server`.
std::string merchantListPath(const TempServer& server);

// Writes `list` as the server's merchant list, starts Dovrin, presses the
// start label and then Esc. Returns the merchant list's bytes afterwards.
std::string convertWithDovrin(const TempServer& server, std::string_view list);

// Dovrin run headless in `server`'s Mir200 with `script`; a script that
// runs out while the program waits fails the test.
//   runDovrin(server, {pressLabel(startLabel), pressEsc(dovrinMainWindow)})
HeadlessRun runDovrin(const TempServer& server, std::vector<Action> script);
