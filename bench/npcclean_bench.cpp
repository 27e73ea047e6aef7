// Dovrin on a 64 MB merchant list: the headless program prepares the list
// at start-up and writes it on the start label. The baseline is awk
// (gawk or mawk, LC_ALL=C) doing the same field cut on the same bytes, in
// the same run; the outputs must agree, marker letters aside. Printed: the
// speed ratio (target at least 10 times awk), the median of five pairs of
// a Dovrin run and an awk run timed back to back, each on a fresh copy of
// the list flushed to disk; and the peak memory of a fresh Dovrin process
// as a multiple of the list's size (target at most 4). Dovrin's run alone,
// five times in a row, is reported for its throughput.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <string_view>

#include <unistd.h>

#include "npcclean/dovrin_program.h"
#include "npcclean/dovrin_window.h"
#include "common/shell/shell_headless.h"
#include "tests/support/server_dir.h"

namespace {

constexpr size_t kListSize = 64u << 20;

// ";去NPC变色程序" and "自动生成" in GBK: the fixed parts of a marker line.
constexpr std::string_view kMarkerHead = "\x3B\xC8\xA5\x4E\x50\x43\xB1\xE4\xC9\xAB\xB3\xCC\xD0\xF2";
constexpr std::string_view kMarkerMiddle = "\xD7\xD4\xB6\xAF\xC9\xFA\xB3\xC9";

// What awk writes for an empty line, standing for a marker line.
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

// A small deterministic generator, so every run measures the same list.
struct Lcg {
  uint64_t state = 0x2545F4914F6CDD1Dull;
  uint32_t next(uint32_t below) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33) % below;
  }
};

// A GB2312 word: lead and second bytes 0xB0..0xF7 and 0xA1..0xFE, so no
// second byte is an ASCII separator and awk splits the same way.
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
  Lcg random;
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

std::string readFile(const std::string& path) { return readBytes(path); }

struct Setting {
  TempServer server;
  std::string list;
  std::vector<std::string> awks;  // the installed ones of "gawk" and "mawk"
  std::string awkInput;  // the list for awk, beside the server
  std::string awkOutput;
  std::string awkProgram;
};

Setting* setting = nullptr;

std::string merchantPath() { return setting->server.path("Envir/Merchant.txt"); }

// Every installed awk of the two usual ones, so the figure is given
// against each (mawk is much the quicker of the two).
std::vector<std::string> findAwks() {
  std::vector<std::string> found;
  for (const char* name : {"gawk", "mawk"}) {
    const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) found.push_back(name);
  }
  if (found.empty()) found.push_back("awk");
  return found;
}

std::string awkOutputOf(const std::string& awk) { return setting->server.root + "/" + awk + "-output.txt"; }

void BM_DovrinPrepareAndWrite(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    writeBytes(merchantPath(), setting->list);
    state.ResumeTiming();
    const HeadlessRun run = runHeadless(setting->server.mir200, dovrinProgram,
                                        {pressLabel(startLabel()), pressEsc(dovrinMainWindow)});
    if (!run.failure.empty() || !run.messages.empty()) state.SkipWithError("Dovrin's run failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * setting->list.size()));
}

double millisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One pair per repetition: Dovrin's run and `awk` on the same bytes, timed
// back to back, so that a machine whose speed drifts between repetitions
// does not skew the ratio; the median ratio is the figure.
void BM_DovrinAgainstAwk(benchmark::State& state, const std::string& awk) {
  const std::string command = "LC_ALL=C " + awk + " -f '" + setting->awkProgram + "' '" +
                              setting->awkInput + "' > '" + awkOutputOf(awk) + "'";
  for (auto _ : state) {
    // A fresh copy of the list, flushed, so that neither side waits for
    // the disk to take bytes written before it started.
    writeBytes(merchantPath(), setting->list);
    sync();
    bool dovrinFailed = false;
    const double dovrin = millisecondsOf([&] {
      const HeadlessRun run = runHeadless(setting->server.mir200, dovrinProgram,
                                          {pressLabel(startLabel()), pressEsc(dovrinMainWindow)});
      dovrinFailed = !run.failure.empty() || !run.messages.empty();
    });
    bool awkFailed = false;
    const double awkTime = millisecondsOf([&] { awkFailed = std::system(command.c_str()) != 0; });
    if (dovrinFailed) state.SkipWithError("Dovrin's run failed");
    if (awkFailed) state.SkipWithError("awk failed");
    state.SetIterationTime(dovrin / 1000);
    state.counters["Dovrin ms"] = dovrin;
    state.counters["awk ms"] = awkTime;
    state.counters["times faster"] = awkTime / dovrin;
  }
}

BENCHMARK(BM_DovrinPrepareAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Keeps each benchmark's median counters (the pairs' ratios).
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::map<std::string, double>> medians;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name != "median") continue;
      for (const auto& [name, counter] : run.counters) medians[run.run_name.function_name][name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

bool isAsciiLetter(char byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }

bool isMarkerLine(std::string_view line) {
  const size_t size = kMarkerHead.size() + 1 + kMarkerMiddle.size() + 1;
  return line.size() == size && line.substr(0, kMarkerHead.size()) == kMarkerHead &&
         isAsciiLetter(line[kMarkerHead.size()]) &&
         line.substr(kMarkerHead.size() + 1, kMarkerMiddle.size()) == kMarkerMiddle &&
         isAsciiLetter(line.back());
}

// True when Dovrin's output and awk's agree line by line, each awk marker
// standing for one of Dovrin's marker lines. Reports the first difference.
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

// Child mode: one Dovrin run (prepare, start label, Esc) in `programDir`,
// printing the resident size before it and the peak after it, in kB.
int measureMemory(const std::string& programDir) {
  const long before = statusKilobytes("VmRSS:");
  runHeadless(programDir, dovrinProgram, {pressLabel(startLabel()), pressEsc(dovrinMainWindow)});
  std::printf("%ld %ld\n", before, statusKilobytes("VmHWM:"));
  return 0;
}

// Runs this program in child mode on a fresh copy of the list and gives
// the peak memory above the child's starting size, per byte of the list.
double peakMemoryPerListByte() {
  writeBytes(merchantPath(), setting->list);
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --measure-memory '" +
                              setting->server.mir200 + "'";
  FILE* child = popen(command.c_str(), "r");
  long before = 0, peak = 0;
  const bool read = child != nullptr && std::fscanf(child, "%ld %ld", &before, &peak) == 2;
  if (child != nullptr) pclose(child);
  if (!read) return -1;
  return static_cast<double>(peak - before) * 1024.0 / static_cast<double>(setting->list.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--measure-memory") == 0) return measureMemory(argv[2]);

  benchmark::Initialize(&argc, argv);
  Setting local;
  setting = &local;
  local.list = makeMerchantList(kListSize);
  local.awks = findAwks();
  local.awkInput = local.server.root + "/awk-input.txt";
  local.awkProgram = local.server.root + "/fieldcut.awk";
  writeBytes(local.awkInput, local.list);
  writeBytes(local.awkProgram, kAwkProgram);

  for (const std::string& awk : local.awks) {
    benchmark::RegisterBenchmark(("Dovrin against " + awk).c_str(), BM_DovrinAgainstAwk, awk)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\nmerchant list: %.1f MB\n", static_cast<double>(local.list.size()) / (1 << 20));
  bool agree = true;
  for (const std::string& awk : local.awks) {
    const bool same = outputsAgree(readFile(merchantPath()), readFile(awkOutputOf(awk)));
    agree = agree && same;
    std::printf("outputs of Dovrin and %s agree (markers aside): %s\n", awk.c_str(), same ? "yes" : "NO");
    std::map<std::string, double>& median = reporter.medians["Dovrin against " + awk];
    if (median["times faster"] > 0) {
      std::printf("Dovrin prepare+write vs %s (median of 5 back-to-back pairs): %.1fx faster "
                  "(Dovrin %.0f ms, %s %.0f ms; target >= 10x)\n",
                  awk.c_str(), median["times faster"], median["Dovrin ms"], awk.c_str(),
                  median["awk ms"]);
    }
  }
  std::printf("peak memory of a Dovrin run: %.2fx the list size (target <= 4x)\n",
              peakMemoryPerListByte());
  benchmark::Shutdown();
  return agree ? 0 : 1;
}
