// Talmere's test helpers: files, runs and pinned texts.
#include "tests/monconv/talmere_server.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "monconv/talmere_program.h"
#include "monconv/talmere_window.h"
#include "tests/support/play.h"

// Builds the log text a run should show out of the header's GBK constants, so a wrong text in the
// program can't agree with itself. The other helpers put monster files into a temporary server,
// run the program headless there and copy its log box out. pressStartOver writes its files before
// the program starts, because the banner counts them at start-up.
Text expectedBanner(int count) {
  return countBannerGbk + std::to_string(count) + "\r\n" + waitingGbk + "\r\n";
}

Text expectedLogLine(const Text& name) { return name + convertedGbk + "\r\n"; }

Text expectedFailureLine(const Text& name, const Text& cause) { return name + failedGbk + cause + "\r\n"; }

Text expectedReport(ReportCounts counts, bool check) {
  // `left` is not part of the sum: a stop with 2 converted and 3 left reports 2 files in all, then
  // the 3 in the stop part.
  const int all =
      counts.converted + counts.targetForm + counts.unchanged + counts.changed + counts.failed + counts.links;
  const Text unchanged =
      counts.unchanged > 0 ? formatArgs(unchangedPartGbk, {std::to_string(counts.unchanged)}) : Text();
  const Text links = counts.links > 0 ? formatArgs(linksGbk, {std::to_string(counts.links)}) : Text();
  // Tested against 0 inclusive, unlike the two parts above: a stop that left 0 files still has its
  // part.
  const Text stopped = counts.left >= 0 ? formatArgs(stoppedPartGbk, {std::to_string(counts.left)}) : Text();
  return formatArgs(check ? checkReportGbk : reportGbk,
                    {std::to_string(all), std::to_string(counts.converted), std::to_string(counts.targetForm),
                     std::to_string(counts.changed), std::to_string(counts.failed)}) +
         unchanged + links + stopped + "\r\n";
}

Text expectedUnchangedLine(const Text& name) { return name + unchangedGbk + "\r\n"; }

Text expectedTargetFormLine(const Text& name) { return name + targetFormGbk + "\r\n"; }

std::string monsterFile(const TempServer& server, std::string_view hostName) {
  return server.envir + "/MonUseItems/" + std::string(hostName);
}

std::vector<std::string> hostListingOrder(const TempServer& server) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(server.envir + "/MonUseItems")) {
    std::string name = entry.path().filename().string();
    // For a name under four characters, size() - 4 would wrap round and substr would throw.
    std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : "";
    std::transform(ending.begin(), ending.end(), ending.begin(), ::tolower);
    if (!entry.is_directory() && ending == ".txt") names.push_back(std::move(name));
  }
  // Left unsorted: directory_iterator promises no order, so callers index this list instead of
  // assuming an alphabetical one.
  return names;
}

HeadlessRun runTalmere(const TempServer& server, std::vector<Action> script) {
  return play(server.mir200, talmereProgram, std::move(script));
}

Action readLogBox(Text* into) {
  // Runs only when the script gets here, so `into` must outlive the run.
  return inspect([into] { *into = getText(logBox); });
}

Action pressStart() { return pressLabel(startLabel); }

Text pressStartOnce(const TempServer& server) {
  Text shown;
  runTalmere(server, {pressStart(), readLogBox(&shown), pressEsc(talmereMainWindow)});
  return shown;
}

Text pressStartOver(const TempServer& server, std::span<const MonsterFileCase> cases) {
  for (const MonsterFileCase& c : cases) writeBytes(monsterFile(server, c.name), c.before);
  return pressStartOnce(server);
}
