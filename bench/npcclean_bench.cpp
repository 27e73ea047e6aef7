// Dovrin at an operator's size and at the one scale bound kept.
//
// 300 KB: a merchant list of the size operators have, from the start-up
// conversion to the file written (the headless program: start-up, start
// label, Esc). The work besides the flush is printed as a ratio to its
// target of 5 ms (at most 1), the flush (the wait for the disk before the
// rename) on its own. Median of 15 runs, and the fastest of them. The
// processor time of the run is printed beside it: on a machine that other
// programs keep busy, the elapsed time also counts the time they took the
// processor away.
//
// 64 MB: the whole run against mawk doing the same field cut on the same
// bytes (LC_ALL=C), in the same run; the outputs must agree, marker
// letters aside. Printed: Dovrin's time as a ratio to mawk's (target below
// 1), the median of five pairs of a Dovrin run and a mawk run timed back
// to back, each on a fresh copy of the list flushed to disk; and the peak
// memory of a fresh Dovrin process as a multiple of the list's size
// (target at most 4).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "bench/lcg.h"
#include "tests/support/file_calls.h"
#include "common/shell/shell_headless.h"
#include "npcclean/dovrin_program.h"
#include "npcclean/dovrin_window.h"
#include "tests/support/server_dir.h"
#include "tests/support/headless_script.h"

namespace {

constexpr size_t kOperatorListSize = 300u << 10;
constexpr size_t kLargeListSize = 64u << 20;
constexpr double kOperatorTargetMs = 5.0;

// ";去NPC变色程序" and "自动生成" in GBK: the fixed parts of a marker line.
constexpr std::string_view kMarkerHead = "\x3B\xC8\xA5\x4E\x50\x43\xB1\xE4\xC9\xAB\xB3\xCC\xD0\xF2";
constexpr std::string_view kMarkerMiddle = "\xD7\xD4\xB6\xAF\xC9\xFA\xB3\xC9";

// What mawk writes for an empty line, standing for a marker line.
constexpr std::string_view kAwkMarker = "MARKER";

// The awk program: fields are runs between TAB, space and "|"; the first
// eight non-empty ones each followed by a TAB; an empty line a marker.
constexpr const char* kAwkProgram = R"(BEGIN { FS = "[ \t|]+" }
{
  sub(/\r$/, "")
  if ($0 == "") { printf "MARKER\r\n"; next }
  n = 0; line = ""
  for (i = 1; i <= NF && n < 8; i++) if ($i != "") { line = line $i "\t"; n++ }
  printf "%s\r\n", line
}
)";

// A GB2312 word: lead and trail bytes 0xB0..0xF7 and 0xA1..0xFE, so no
// trail byte is an ASCII separator and awk splits the same way.
void appendGbkWord(Lcg& random, std::string& out) {
  const uint32_t length = 1 + random.next(4);
  for (uint32_t i = 0; i < length; ++i) {
    out += static_cast<char>(0xB0 + random.next(0xF7 - 0xB0 + 1));
    out += static_cast<char>(0xA1 + random.next(0xFE - 0xA1 + 1));
  }
}

void appendField(Lcg& random, std::string& out) {
  switch (random.next(3)) {
    case 0: appendGbkWord(random, out); break;
    case 1: out += std::to_string(random.next(100000)); break;
    default: out += "Npc" + std::to_string(random.next(1000)) + "_a"; break;
  }
}

void appendSeparatorRun(Lcg& random, std::string& out) {
  static constexpr char kSeparators[] = {' ', '\t', '|'};
  const uint32_t length = 1 + (random.next(4) == 0 ? random.next(3) : 0);
  for (uint32_t i = 0; i < length; ++i) out += kSeparators[random.next(3)];
}

// Merchant lines of 1 to 12 fields with mixed separator runs, some with
// separators at their ends, some comments; about 5 % empty lines and 1 %
// lines of separators only; CR LF line ends.
std::string makeMerchantList(size_t size) {
  Lcg random(0x2545F4914F6CDD1Dull);  // the same list on every run
  std::string list;
  list.reserve(size + 256);
  while (list.size() < size) {
    const uint32_t kind = random.next(100);
    if (kind < 5) {
      // empty line
    } else if (kind < 6) {
      appendSeparatorRun(random, list);
    } else {
      if (kind < 9) list += ';';
      if (random.next(8) == 0) appendSeparatorRun(random, list);
      const uint32_t fields = 1 + random.next(12);
      for (uint32_t f = 0; f < fields; ++f) {
        if (f > 0) appendSeparatorRun(random, list);
        appendField(random, list);
      }
      if (random.next(8) == 0) appendSeparatorRun(random, list);
    }
    list += "\r\n";
  }
  return list;
}

struct Setting {
  TempServer server;
  std::string operatorList;
  std::string largeList;
  std::string awkInput;  // the large list for mawk, beside the server
  std::string awkOutput;
  std::string awkProgram;
};

Setting* setting = nullptr;

std::string merchantPath() { return setting->server.path("Envir/Merchant.txt"); }

double millisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The processor time this process has used, in milliseconds.
double processorMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Dovrin's whole run: start-up converts the list, the start label writes
// it, Esc ends the program. False when it failed or showed a message.
bool runDovrin() {
  const HeadlessRun run = runHeadless(setting->server.mir200, dovrinProgram,
                                      {pressLabel(startLabel), pressEsc(dovrinMainWindow)});
  return run.failure.empty() && run.messages.empty();
}

// The time spent in the file layer's flushes since the last reset.
double flushMs = 0;
bool timedFlush(FileHandle file) {
  bool result = false;
  flushMs += millisecondsOf([&] { result = hostFileSystem().flush(file); });
  return result;
}

void BM_OperatorList(benchmark::State& state) {
  fileSystem().flush = timedFlush;
  for (auto _ : state) {
    writeBytes(merchantPath(), setting->operatorList);
    flushMs = 0;
    bool ok = false;
    const double processorBefore = processorMs();
    const double whole = millisecondsOf([&] { ok = runDovrin(); });
    const double processor = processorMs() - processorBefore;
    if (!ok) state.SkipWithError("Dovrin's run failed");
    state.SetIterationTime(whole / 1000);
    state.counters["processor ms"] = processor;
    state.counters["work ms"] = whole - flushMs;
    state.counters["flush ms"] = flushMs;
    state.counters["work / 5 ms"] = (whole - flushMs) / kOperatorTargetMs;
  }
  restoreFileSystem();
}

// One pair per repetition: Dovrin's run and mawk's on the same bytes,
// timed back to back, so that a machine whose speed drifts between
// repetitions does not skew the ratio; the median ratio is the figure.
void BM_LargeListAgainstMawk(benchmark::State& state) {
  const std::string command = "LC_ALL=C mawk -f '" + setting->awkProgram + "' '" +
                              setting->awkInput + "' > '" + setting->awkOutput + "'";
  for (auto _ : state) {
    // A fresh copy of the list, flushed, so that neither side waits for
    // the disk to take bytes written before it started.
    writeBytes(merchantPath(), setting->largeList);
    sync();
    bool dovrinOk = false;
    const double dovrin = millisecondsOf([&] { dovrinOk = runDovrin(); });
    bool mawkOk = false;
    const double mawk = millisecondsOf([&] { mawkOk = std::system(command.c_str()) == 0; });
    if (!dovrinOk) state.SkipWithError("Dovrin's run failed");
    if (!mawkOk) state.SkipWithError("mawk failed");
    state.SetIterationTime(dovrin / 1000);
    state.counters["Dovrin ms"] = dovrin;
    state.counters["mawk ms"] = mawk;
    state.counters["Dovrin / mawk"] = dovrin / mawk;
  }
}

// Keeps each benchmark's median and least counters.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::map<std::string, double>> medians, least;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto& kept = run.aggregate_name == "median" ? medians : run.aggregate_name == "min" ? least : kept_none;
      for (const auto& [name, counter] : run.counters) kept[run.run_name.function_name][name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  std::map<std::string, std::map<std::string, double>> kept_none;
};

double leastOf(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

bool isAsciiLetter(char byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

bool isMarkerLine(std::string_view line) {
  const size_t size = kMarkerHead.size() + 1 + kMarkerMiddle.size() + 1;
  return line.size() == size && line.substr(0, kMarkerHead.size()) == kMarkerHead &&
         isAsciiLetter(line[kMarkerHead.size()]) &&
         line.substr(kMarkerHead.size() + 1, kMarkerMiddle.size()) == kMarkerMiddle &&
         isAsciiLetter(line.back());
}

// True when Dovrin's output and mawk's agree line by line, each mawk
// marker standing for one of Dovrin's marker lines. Reports the first
// difference.
bool outputsAgree(std::string_view dovrin, std::string_view awk) {
  size_t line = 0;
  while (!dovrin.empty() || !awk.empty()) {
    const size_t dovrinEnd = dovrin.find("\r\n");
    const size_t awkEnd = awk.find("\r\n");
    if (dovrinEnd == std::string_view::npos || awkEnd == std::string_view::npos) {
      std::fprintf(stderr, "outputs differ in length at line %zu\n", line + 1);
      return false;
    }
    const std::string_view ours = dovrin.substr(0, dovrinEnd);
    const std::string_view theirs = awk.substr(0, awkEnd);
    if (!(theirs == kAwkMarker ? isMarkerLine(ours) : ours == theirs)) {
      std::fprintf(stderr, "outputs differ at line %zu\n", line + 1);
      return false;
    }
    dovrin.remove_prefix(dovrinEnd + 2);
    awk.remove_prefix(awkEnd + 2);
    ++line;
  }
  return true;
}

long statusKilobytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
  }
  return -1;
}

// Child mode: one Dovrin run (start-up, start label, Esc) in `programDir`,
// printing the resident size before it and the peak after it, in kB.
int measureMemory(const std::string& programDir) {
  const long before = statusKilobytes("VmRSS:");
  runHeadless(programDir, dovrinProgram, {pressLabel(startLabel), pressEsc(dovrinMainWindow)});
  std::printf("%ld %ld\n", before, statusKilobytes("VmHWM:"));
  return 0;
}

// Runs this program in child mode on a fresh copy of the large list and
// gives the peak memory above the child's starting size, per list byte.
double peakMemoryPerListByte() {
  writeBytes(merchantPath(), setting->largeList);
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --measure-memory '" +
                              setting->server.mir200 + "'";
  FILE* child = popen(command.c_str(), "r");
  long before = 0, peak = 0;
  const bool read = child != nullptr && std::fscanf(child, "%ld %ld", &before, &peak) == 2;
  if (child != nullptr) pclose(child);
  if (!read) return -1;
  return static_cast<double>(peak - before) * 1024.0 / static_cast<double>(setting->largeList.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--measure-memory") == 0) return measureMemory(argv[2]);

  benchmark::Initialize(&argc, argv);
  Setting local;
  setting = &local;
  local.operatorList = makeMerchantList(kOperatorListSize);
  local.largeList = makeMerchantList(kLargeListSize);
  local.awkInput = local.server.root + "/awk-input.txt";
  local.awkOutput = local.server.root + "/mawk-output.txt";
  local.awkProgram = local.server.root + "/fieldcut.awk";
  writeBytes(local.awkInput, local.largeList);
  writeBytes(local.awkProgram, kAwkProgram);

  benchmark::RegisterBenchmark("Dovrin 300 KB list", BM_OperatorList)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(15)
      ->ComputeStatistics("min", leastOf)
      ->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("Dovrin 64 MB list against mawk", BM_LargeListAgainstMawk)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::map<std::string, double>& small = reporter.medians["Dovrin 300 KB list"];
  if (small["work ms"] > 0) {
    std::printf("\n300 KB list, start-up to file written (median of 15): work %.2f ms = %.2fx "
                "the 5 ms target (target <= 1); flush %.2f ms besides; processor time of the run "
                "%.2f ms = %.2fx the target\n",
                small["work ms"], small["work / 5 ms"], small["flush ms"], small["processor ms"],
                small["processor ms"] / kOperatorTargetMs);
    std::map<std::string, double>& fastest = reporter.least["Dovrin 300 KB list"];
    std::printf("300 KB list, the fastest of the 15 runs: work %.2f ms = %.2fx the 5 ms target\n",
                fastest["work ms"], fastest["work / 5 ms"]);
  }
  std::map<std::string, double>& large = reporter.medians["Dovrin 64 MB list against mawk"];
  if (large["Dovrin / mawk"] > 0) {
    const bool agree = outputsAgree(readBytes(merchantPath()), readBytes(local.awkOutput));
    std::printf("64 MB list: outputs of Dovrin and mawk agree (markers aside): %s\n",
                agree ? "yes" : "NO");
    std::printf("64 MB list, whole run (median of 5 back-to-back pairs): Dovrin %.0f ms, mawk %.0f ms, "
                "ratio %.2f (target < 1)\n",
                large["Dovrin ms"], large["mawk ms"], large["Dovrin / mawk"]);
    std::printf("64 MB list, peak memory of a Dovrin run: %.2fx the list size (target <= 4)\n",
                peakMemoryPerListByte());
    if (!agree) return 1;
  }
  benchmark::Shutdown();
  return 0;
}
