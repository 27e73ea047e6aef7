// Rounds of two whole programs on the same monster files (see the header).
#include "bench/program_rounds.h"

#include <unistd.h>

#include "bench/monster_file_maker.h"
#include "bench/process_timing.h"
#include "tests/support/server_dir.h"

// "/" and the i-th monster file's name, built by appending: GCC 12's
// -Wrestrict misjudges "literal" + a temporary std::string once inlined
// (a false report of a copy of 2^63 bytes), which this avoids.
static std::string slashAndName(std::size_t i) {
  std::string name = "/";
  name += monsterFileName(static_cast<int>(i));
  return name;
}

bool timeRound(int round, const std::vector<std::string>& originals, TimedProgram& a, TimedProgram& b) {
  for (std::size_t i = 0; i < originals.size(); ++i) {
    const std::string name = slashAndName(i);
    writeBytes(a.filesDirectory + name, originals[i]);
    writeBytes(b.filesDirectory + name, originals[i]);
  }
  sync();
  TimedProgram& first = round % 2 == 0 ? a : b;
  TimedProgram& second = round % 2 == 0 ? b : a;
  for (TimedProgram* program : {&first, &second}) {
    program->times.push_back(timeProcess(program->command, program->directory, program->cpuTimes));
  }
  return a.times.back() >= 0 && b.times.back() >= 0;
}

bool sameConvertedFiles(const std::vector<std::string>& originals, const TimedProgram& a, const TimedProgram& b) {
  for (std::size_t i = 0; i < originals.size(); ++i) {
    const std::string name = slashAndName(i);
    const std::string converted = readBytes(a.filesDirectory + name);
    if (converted != readBytes(b.filesDirectory + name) || converted == originals[i]) return false;
  }
  return true;
}
