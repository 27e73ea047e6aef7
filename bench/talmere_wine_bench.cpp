// Talmere on Windows against Talmere on Linux, in the same run on the same
// 2,000 monster equipment files of 3 to 5 KB: the shipped Windows program's
// terminal run (`Talmere.exe --convert MIR200`, the MinGW build with the
// Win32 file layer) under wine, against the shipped Linux program's
// (`Talmere --convert MIR200`). Each round writes the same original files
// for both and flushes them (untimed), then times both whole processes,
// the side that goes first alternating; 5 rounds, medians compared. Also
// times the Windows program on a directory without files, what starting
// it under wine costs besides the conversion. After every round both
// directories must hold identical, converted files.
//   TALMERE_EXE=build-windows/bin/Talmere.exe WINE=wine64 talmere_wine_bench
// (bench/talmere_wine builds both sides, makes the wine prefix and runs it.)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/monster_file_maker.h"
#include "bench/process_timing.h"
#include "bench/program_rounds.h"
#include "bench/whole_program_runs.h"
#include "tests/support/server_dir.h"

namespace {

constexpr int kRounds = 5;
constexpr int kFiles = 2000;

struct Figures {
  double onWindows = 0;  // median real ms
  double onLinux = 0;
  double windowsStart = 0;
  bool identical = true;
} figures;

// The Windows path of the host directory `path` (wine's drive Z: is /).
std::string winePath(std::string path) {
  for (char& byte : path) {
    if (byte == '/') byte = '\\';
  }
  return "Z:" + path;
}

std::string environment(const char* name, const char* otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : otherwise;
}

void BM_TalmereExeUnderWineAgainstLinux(benchmark::State& state) {
  const std::string wine = environment("WINE", "wine");
  const std::string exe = environment("TALMERE_EXE", "");
  if (exe.empty() || !std::filesystem::exists(exe)) {
    state.SkipWithError("set TALMERE_EXE to the Windows build's Talmere.exe");
    return;
  }
  const std::vector<std::string> originals = makeMonsterFiles(kFiles);
  TempServer server;
  const std::string windowsMir200 = server.root + "/windows/Mir200";
  const std::string emptyMir200 = server.root + "/empty/Mir200";
  std::filesystem::create_directories(windowsMir200 + "/Envir/MonUseItems");
  std::filesystem::create_directories(emptyMir200 + "/Envir/MonUseItems");
  // Wine names host files in the locale's character set: under the C locale
  // that timeProcess sets (for sed), the backup folder 转换备份 has no host
  // name, every backup fails and no file is replaced. The Windows program
  // runs under a UTF-8 locale, as on a Linux desktop.
  TimedProgram onWindows{{"env", "LC_ALL=C.UTF-8", wine, exe, "--convert", winePath(windowsMir200)}, server.root,
                         windowsMir200 + "/Envir/MonUseItems"};
  TimedProgram onLinux{{TALMERE, "--convert", server.mir200}, server.root, server.envir + "/MonUseItems"};
  const std::vector<std::string> startCommand = {"env", "LC_ALL=C.UTF-8", wine, exe, "--convert",
                                                 winePath(emptyMir200)};

  std::vector<double> startTimes;
  std::vector<double> startCpu;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const bool ran = timeRound(round, originals, onWindows, onLinux);
      startTimes.push_back(timeProcess(startCommand, server.root, startCpu));
      if (!ran || startTimes.back() < 0) {
        state.SkipWithError("a run failed");
        return;
      }
      figures.identical = figures.identical && sameConvertedFiles(originals, onWindows, onLinux);
    }
    state.SetIterationTime(median(onWindows.times) / 1000);
  }
  figures.onWindows = median(onWindows.times);
  figures.onLinux = median(onLinux.times);
  figures.windowsStart = median(startTimes);
  state.counters["windows_ms"] = figures.onWindows;
  state.counters["linux_ms"] = figures.onLinux;
}

BENCHMARK(BM_TalmereExeUnderWineAgainstLinux)
    ->Apply(timedByItsRounds);

}  // namespace

int main(int argc, char** argv) {
  runBenchmarks(&argc, argv);
  if (figures.onLinux <= 0) return 1;
  std::printf("\n%d files, median of %d rounds, real time, process start to exit:\n", kFiles, kRounds);
  std::printf("Talmere.exe under wine %.0f ms, Talmere on Linux %.0f ms: %.2fx the Linux program's time\n",
              figures.onWindows, figures.onLinux, figures.onWindows / figures.onLinux);
  std::printf("of which starting under wine (no files) %.0f ms; without it: %.2fx\n", figures.windowsStart,
              (figures.onWindows - figures.windowsStart) / figures.onLinux);
  std::printf("outputs identical: %s\n", figures.identical ? "yes" : "NO");
  return figures.identical ? 0 : 1;
}
