// A stop asked for before the start label writes the list (Ctrl-C in the
// terminal during start-up) leaves the list as it is, makes no backup and
// says so in the log box; without one the press writes as usual.
#include <gtest/gtest.h>

#include <string>

#include "common/shell/run_stop.h"
#include "npcclean/dovrin_program.h"
#include "npcclean/dovrin_window.h"
#include "tests/npcclean/dovrin_runs.h"
#include "tests/support/backup_dir.h"

namespace {

// "运行已中止，[\Envir\Merchant.txt]未改动" CR LF in GBK.
const Text kStoppedLine =
    "\xD4\xCB\xD0\xD0\xD2\xD1\xD6\xD0\xD6\xB9\xA3\xAC[\\Envir\\Merchant.txt]\xCE\xB4\xB8\xC4\xB6\xAF\r\n";

TEST(DovrinStop, AStopBeforeThePressLeavesTheListAsItIs) {
  for (const bool stop : {true, false}) {
    TempServer server;
    const std::string list = "a b\r\n";
    writeBytes(merchantListPath(server), list);
    Text log;
    runDovrin(server, {inspect([stop] {
                         if (stop) requestRunStop();
                       }),
                       pressLabel(startLabel), inspect([&] { log = getText(logBox); }), pressEsc(dovrinMainWindow)});
    clearRunStop();
    EXPECT_EQ(log.ends_with(kStoppedLine), stop) << stop;
    EXPECT_EQ(readBytes(merchantListPath(server)) == list, stop) << stop;
    EXPECT_EQ(backupRuns(server).empty(), stop) << stop;
  }
}

}  // namespace
