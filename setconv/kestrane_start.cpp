// The start options of Kestrane, kept from before the program's start to
// its start-up, and the picks they name taken into the suit table.
#include "setconv/kestrane_start.h"

#include <optional>
#include <utility>

#include "common/files/files.h"
#include "common/shell/shell.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "setconv/picks_file.h"

namespace {

// What the start asked for; outside the program state, which the
// program's set-up makes afresh.
struct StartChoice {
  bool resume = false;
  std::optional<std::string> picks;
  Text picksName;
};

StartChoice& startChoice() {
  static StartChoice choice;
  return choice;
}

// Tells in the log box where the picks came from and for how many suits.
void logPicksTaken(const Text& from, int32_t found) {
  const KestraneTexts& texts = kestraneTexts();
  appendText(logBox, texts.picksTaken + from + texts.picksTakenCount + intToText(found) + texts.picksTakenTail);
}

}  // namespace

void chooseResume() { startChoice().resume = true; }

void choosePicks(std::string bytes, Text shownName) {
  startChoice().picks = std::move(bytes);
  startChoice().picksName = std::move(shownName);
}

void takeStartPicks() {
  StartChoice choice = std::exchange(startChoice(), StartChoice{});
  if (choice.picks) {
    kestrane().unattended = true;
    logPicksTaken(choice.picksName, takePicks(readPicks(*choice.picks), PickMatch::NameToo));
    return;
  }
  if (!choice.resume) return;
  const Text name = newestPicksFile();
  if (name.empty()) return;
  const Text shown = backupsFolderName() + "\\" + name;
  ReadOutcome outcome = ReadOutcome::Missing;
  const ByteBuffer bytes = readTextFile(".\\" + shown, &outcome);
  if (outcome != ReadOutcome::Read) return;
  logPicksTaken(shown, takePicks(readPicks(bytes), PickMatch::NumberAndName));
}
