// Talmere on Windows against Talmere on Linux, in the same run on the same
// 2,000 monster equipment files of 3 to 5 KB: the Windows program
// (talmere_headless.exe, the MinGW build of the headless Talmere, with the
// Win32 file layer) under wine, against the Linux build of the same
// program. Each round writes the same original files for both and flushes
// them (untimed), then times both whole processes, the side that goes
// first alternating; 5 rounds, medians compared. Also times the Windows
// program on a directory without files, what starting it under wine costs
// besides the conversion. After every round both directories must hold
// identical, converted files.
//   TALMERE_EXE=build-windows/bin/talmere_headless.exe WINE=wine64 talmere_wine_bench
// (bench/talmere_wine builds both sides, makes the wine prefix and runs it.)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/monster_file_maker.h"
#include "bench/process_timing.h"
#include "tests/support/server_dir.h"

namespace {

constexpr int kRounds = 5;
constexpr int kFiles = 2000;

struct Figures {
  double windows = 0;  // median real ms
  double linux = 0;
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
    state.SkipWithError("set TALMERE_EXE to the Windows build's talmere_headless.exe");
    return;
  }
  Lcg random;
  std::vector<std::string> originals;
  for (int i = 0; i < kFiles; ++i) originals.push_back(makeMonsterFile(random));
  TempServer server;
  const std::string linuxDir = server.envir + "/MonUseItems";
  const std::string windowsMir200 = server.root + "/windows/Mir200";
  const std::string windowsDir = windowsMir200 + "/Envir/MonUseItems";
  const std::string emptyMir200 = server.root + "/empty/Mir200";
  std::filesystem::create_directories(windowsDir);
  std::filesystem::create_directories(emptyMir200 + "/Envir/MonUseItems");
  const std::vector<std::string> linuxCommand = {TALMERE_HEADLESS, server.mir200};
  const std::vector<std::string> windowsCommand = {wine, exe, winePath(windowsMir200)};
  const std::vector<std::string> startCommand = {wine, exe, winePath(emptyMir200)};

  std::vector<double> windowsTimes;
  std::vector<double> linuxTimes;
  std::vector<double> startTimes;
  std::vector<double> cpu;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < kFiles; ++i) {
        writeBytes(linuxDir + "/" + monsterFileName(i), originals[i]);
        writeBytes(windowsDir + "/" + monsterFileName(i), originals[i]);
      }
      sync();
      const bool windowsFirst = round % 2 == 0;
      for (int turn = 0; turn < 2; ++turn) {
        if ((turn == 0) == windowsFirst) {
          windowsTimes.push_back(timeProcess(windowsCommand, server.root, cpu));
        } else {
          linuxTimes.push_back(timeProcess(linuxCommand, server.root, cpu));
        }
      }
      startTimes.push_back(timeProcess(startCommand, server.root, cpu));
      if (windowsTimes.back() < 0 || linuxTimes.back() < 0 || startTimes.back() < 0) {
        state.SkipWithError("a run failed");
        return;
      }
      for (int i = 0; i < kFiles && figures.identical; ++i) {
        const std::string converted = readBytes(linuxDir + "/" + monsterFileName(i));
        figures.identical =
            converted == readBytes(windowsDir + "/" + monsterFileName(i)) && converted != originals[i];
      }
    }
    state.SetIterationTime(median(windowsTimes) / 1000);
  }
  figures.windows = median(windowsTimes);
  figures.linux = median(linuxTimes);
  figures.windowsStart = median(startTimes);
  state.counters["windows_ms"] = figures.windows;
  state.counters["linux_ms"] = figures.linux;
}

BENCHMARK(BM_TalmereExeUnderWineAgainstLinux)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (figures.linux <= 0) return 1;
  std::printf("\n%d files, median of %d rounds, real time, process start to exit:\n", kFiles, kRounds);
  std::printf("Talmere.exe under wine %.0f ms, Talmere on Linux %.0f ms: %.2fx the Linux program's time\n",
              figures.windows, figures.linux, figures.windows / figures.linux);
  std::printf("of which starting under wine (no files) %.0f ms; without it: %.2fx\n", figures.windowsStart,
              (figures.windows - figures.windowsStart) / figures.linux);
  std::printf("outputs identical: %s\n", figures.identical ? "yes" : "NO");
  return figures.identical ? 0 : 1;
}
