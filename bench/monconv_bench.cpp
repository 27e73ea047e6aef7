// Talmere at an operator's scale: the shipped program's terminal run
// (`Talmere --convert MIR200`, a process of its own, from its start until
// every file is written and it has exited, its log discarded) converting a
// MonUseItems directory of small files, against
// GNU sed -i (LC_ALL=C) doing the sixteen substitutions of the keyword
// table, in order, each with the flags I and g, on the same files.
//
// Files of 3 to 5 KB with the keywords in mixed case; 2,000 files and
// 20,000 (target: at most 0.5x sed's time). Each size runs 5 rounds; a round
// writes the same original files for both and flushes them to disk
// (untimed, so neither side pays for the other's input), then times both,
// the side that goes first alternating from round to round. The medians
// are compared; after every round both directories must hold identical
// files. Talmere flushes every file to disk before it is renamed into
// place, and keeps every old file in its run's backup folder (a hard
// link); sed -i flushes nothing and keeps nothing. After the rounds each
// round's backups must all be there. On 2,000 files each round also times
// the durable floor (durable_floor.cpp: the same durable steps and nothing
// else) against Talmere once more, on files of their own, and Talmere with
// its Qt window (talmere_window: program start, window, start label, every
// file converted, exit) against sed -i on files of their own (target: at
// most 0.6x sed's time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/monster_file_maker.h"
#include "bench/process_timing.h"
#include "bench/program_rounds.h"
#include "bench/whole_program_runs.h"
#include "monconv/keyword_table.h"
#include "tests/support/server_dir.h"

namespace {

constexpr int kRounds = 5;

// The sed program: one s///Ig per row, in order, "[" and "]" escaped.
std::string sedScript() {
  std::string script;
  for (const KeywordRow& row : keywordTable) {
    std::string source;
    for (const char byte : row.sourceText) {
      if (byte == '[' || byte == ']') source += '\\';
      source += byte;
    }
    script += "s/" + source + "/" + std::string(row.targetText) + "/Ig\n";
  }
  return script;
}

struct Figures {
  double talmere = 0;  // median real ms
  double sed = 0;
  double talmereCpu = 0;  // median CPU ms
  double sedCpu = 0;
  bool identical = true;
  bool backedUp = true;  // every round kept every old file
  double floor = 0;          // the durable floor's median real ms (2,000 files)
  double talmereBeside = 0;  // Talmere's, in the rounds against the floor
  double windowed = 0;       // Talmere with its window, median real ms (2,000 files)
  double sedBesideWindow = 0;  // sed's, in the rounds against the windowed Talmere
};
std::map<int, Figures> figures;

void BM_TalmereAgainstSedInPlace(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<std::string> originals = makeMonsterFiles(count);
  TempServer server;
  const std::string sedDir = server.root + "/sed";
  std::filesystem::create_directories(sedDir);
  const std::string script = server.root + "/keywords.sed";
  writeBytes(script, sedScript());
  TimedProgram talmere{{TALMERE, "--convert", server.mir200}, server.mir200, server.envir + "/MonUseItems"};
  TimedProgram sed{{"sed", "-i", "-f", script}, sedDir, sedDir};
  for (int i = 0; i < count; ++i) sed.command.push_back(monsterFileName(i));

  TempServer floorServer;
  TempServer besideServer;
  TimedProgram floor{{DURABLE_FLOOR, floorServer.envir + "/MonUseItems", ""}, floorServer.mir200,
                     floorServer.envir + "/MonUseItems"};
  TimedProgram beside{{TALMERE, "--convert", besideServer.mir200}, besideServer.mir200,
                      besideServer.envir + "/MonUseItems"};
  TempServer windowServer;
  const std::string windowSedDir = windowServer.root + "/sed";
  std::filesystem::create_directories(windowSedDir);
  TimedProgram windowed{{TALMERE_WINDOW, windowServer.mir200}, windowServer.mir200,
                        windowServer.envir + "/MonUseItems"};
  TimedProgram sedBesideWindow{sed.command, windowSedDir, windowSedDir};

  Figures& result = figures[count];
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      if (!timeRound(round, originals, talmere, sed)) state.SkipWithError("a run failed");
      result.identical = result.identical && sameConvertedFiles(originals, talmere, sed);
      if (count != 2000) continue;
      // Each round's floor links the old files into a backup folder of its own.
      floor.command[2] = floorServer.root + "/backup" + std::to_string(round);
      std::filesystem::create_directories(floor.command[2]);
      if (!timeRound(round, originals, floor, beside)) state.SkipWithError("a floor run failed");
      result.identical = result.identical && sameConvertedFiles(originals, floor, beside);
      if (!timeRound(round, originals, windowed, sedBesideWindow)) state.SkipWithError("a windowed run failed");
      result.identical = result.identical && sameConvertedFiles(originals, windowed, sedBesideWindow);
    }
    state.SetIterationTime(median(talmere.times) / 1000);
  }
  std::size_t backups = 0;
  for (const std::string& run : namesIn(server.path("转换备份"))) {
    backups += filesBelow(server.path("转换备份/" + run + "/Envir/MonUseItems")).size();
  }
  result.backedUp = backups == static_cast<std::size_t>(count) * kRounds;
  result.talmere = median(talmere.times);
  result.sed = median(sed.times);
  result.talmereCpu = median(talmere.cpuTimes);
  result.sedCpu = median(sed.cpuTimes);
  if (!floor.times.empty()) {
    result.floor = median(floor.times);
    result.talmereBeside = median(beside.times);
    result.windowed = median(windowed.times);
    result.sedBesideWindow = median(sedBesideWindow.times);
  }
  state.counters["talmere_ms"] = result.talmere;
  state.counters["sed_ms"] = result.sed;
}

BENCHMARK(BM_TalmereAgainstSedInPlace)
    ->Arg(2000)
    ->Arg(20000)
    ->Apply(timedByItsRounds);

}  // namespace

int main(int argc, char** argv) {
  runBenchmarks(&argc, argv);
  bool identical = true;
  std::printf("\nwhole program, median of %d rounds, real time, process start to exit:\n", kRounds);
  for (const auto& [count, f] : figures) {
    identical = identical && f.identical && f.backedUp;
    std::printf("%6d files: Talmere %.0f ms, sed -i %.0f ms: %.2fx sed's time (target at most 0.5x); outputs identical: %s; "
                "old files kept: %s\n",
                count, f.talmere, f.sed, f.sed > 0 ? f.talmere / f.sed : 0.0,
                f.identical ? "yes" : "NO", f.backedUp ? "yes" : "NO");
    std::printf("%6d files, CPU time: Talmere %.0f ms, sed -i %.0f ms: %.2fx\n", count, f.talmereCpu, f.sedCpu,
                f.sedCpu > 0 ? f.talmereCpu / f.sedCpu : 0.0);
    if (f.floor > 0) {
      std::printf("%6d files, durable floor %.0f ms: %.2fx Talmere's %.0f ms in the same rounds, %.2fx sed's time\n",
                  count, f.floor, f.talmereBeside > 0 ? f.floor / f.talmereBeside : 0.0, f.talmereBeside,
                  f.sed > 0 ? f.floor / f.sed : 0.0);
    }
    if (f.windowed > 0) {
      std::printf("%6d files, Talmere with its window %.0f ms, sed -i %.0f ms in the same rounds: %.2fx sed's time "
                  "(target at most 0.6x)\n",
                  count, f.windowed, f.sedBesideWindow, f.sedBesideWindow > 0 ? f.windowed / f.sedBesideWindow : 0.0);
    }
  }
  return identical ? 0 : 1;
}
