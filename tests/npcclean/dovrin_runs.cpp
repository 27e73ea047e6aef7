// Runs of Dovrin on a temporary server, and marker-aware comparison.
#include "tests/npcclean/dovrin_runs.h"

#include <utility>

#include "npcclean/dovrin_program.h"
#include "npcclean/dovrin_window.h"
#include "tests/support/play.h"

// The kAnyLetter bytes are placeholders, so compare the result through matchesWithLetters, not
// with ==.
std::string expectedMarkerLine() {
  std::string line(kMarkerHead);
  line += kAnyLetter;
  line += kMarkerMiddle;
  line += kAnyLetter;
  line += "\r\n";
  return line;
}

namespace {

// Plain range checks accept GBK bytes, which can be negative as char and would be undefined input
// to std::isalpha.
bool isAsciiLetter(char byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

}  // namespace

bool matchesWithLetters(std::string_view actual, std::string_view expected) {
  // A placeholder stands for exactly one byte, so lengths must agree; this also keeps expected[i]
  // in range below.
  if (actual.size() != expected.size()) return false;
  for (size_t i = 0; i < actual.size(); ++i) {
    const bool matches = expected[i] == kAnyLetter ? isAsciiLetter(actual[i]) : actual[i] == expected[i];
    if (!matches) return false;
  }
  return true;
}

std::string merchantListPath(const TempServer& server) { return server.path("Envir/Merchant.txt"); }

HeadlessRun runDovrin(const TempServer& server, std::vector<Action> script) {
  return play(server.mir200, dovrinProgram, std::move(script));
}

std::string convertWithDovrin(const TempServer& server, std::string_view list) {
  writeBytes(merchantListPath(server), list);
  // The script has no dismissMessage(), so it suits lists that Dovrin writes without showing a
  // message.
  runDovrin(server, {pressLabel(startLabel), pressEsc(dovrinMainWindow)});
  return readBytes(merchantListPath(server));
}
