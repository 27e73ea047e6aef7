// Rounds of two whole programs on the same monster files (see the header).
#include "bench/program_rounds.h"

#include <unistd.h>

#include "bench/monster_file_maker.h"
#include "bench/process_timing.h"
#include "tests/support/server_dir.h"

// Runs both programs over identical input, then compares what they left on disk. timeRound
// restores the originals, since the previous round converted them in place, and sameConvertedFiles
// reads the results, so call it after a round and before the next one overwrites them.
bool timeRound(int round, const std::vector<std::string>& originals, TimedProgram& a, TimedProgram& b) {
  for (std::size_t i = 0; i < originals.size(); ++i) {
    const std::string name = "/" + monsterFileName(static_cast<int>(i));
    writeBytes(a.filesDirectory + name, originals[i]);
    writeBytes(b.filesDirectory + name, originals[i]);
  }
  sync();
  TimedProgram& first = round % 2 == 0 ? a : b;
  TimedProgram& second = round % 2 == 0 ? b : a;
  // Pointers, so that the times land in the caller's programs and not in copies. The second
  // program runs even if the first fails, which keeps both `times` equally long.
  for (TimedProgram* program : {&first, &second}) {
    program->times.push_back(timeProcess(program->command, program->directory, program->cpuTimes));
  }
  // A failed run's negative time stays in `times`, so the caller must stop before taking a median.
  return a.times.back() >= 0 && b.times.back() >= 0;
}

bool sameConvertedFiles(const std::vector<std::string>& originals, const TimedProgram& a, const TimedProgram& b) {
  for (std::size_t i = 0; i < originals.size(); ++i) {
    const std::string name = "/" + monsterFileName(static_cast<int>(i));
    const std::string converted = readBytes(a.filesDirectory + name);
    // Once a and b match, comparing one of them with the original covers both.
    if (converted != readBytes(b.filesDirectory + name) || converted == originals[i]) return false;
  }
  return true;
}
