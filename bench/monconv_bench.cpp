// Talmere's conversion speed. The baseline is GNU sed (LC_ALL=C) doing the
// sixteen substitutions of the keyword table, in order, each with the
// flags I and g, on the same bytes in the same run; the outputs must be
// identical. Measured:
//   - the keyword rewrite of 64 MB of monster equipment text in memory,
//     and the same done the plain way, one replaceOccurrences per row;
//   - the headless program converting one 64 MB monster equipment file
//     (read, rewrite, safe replacement on disk), against sed on that file;
//   - the headless program converting 2,000 small files, against one
//     sed -i over copies of the same files.
// Printed: each as a ratio to sed, by CPU time (sed's counted as that of
// the child processes) and by real time (target for the 64 MB rewrite: at
// least 5 times as fast as sed).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sys/resource.h>
#include <time.h>
#include <string>
#include <vector>

#include "common/shell/shell_headless.h"
#include "common/text/text.h"
#include "monconv/keyword_table.h"
#include "monconv/talmere_program.h"
#include "monconv/talmere_window.h"
#include "tests/support/server_dir.h"

namespace {

constexpr std::size_t kTextSize = 64u << 20;
constexpr int kSmallFiles = 2000;

// A small deterministic generator, so every run measures the same bytes.
struct Lcg {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  uint32_t next(uint32_t below) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33) % below;
  }
};

// `word` as the files write it: as given, upper case, lower case, or with
// random letters flipped.
std::string mixedCase(Lcg& random, std::string word) {
  const uint32_t form = random.next(4);
  for (char& byte : word) {
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    if (!letter) continue;
    if (form == 1) byte = static_cast<char>(byte & ~0x20);
    if (form == 2) byte = static_cast<char>(byte | 0x20);
    if (form == 3 && random.next(2) == 0) byte = static_cast<char>(byte ^ 0x20);
  }
  return word;
}

// One monster's section: the header, the thirteen slot keys, skills, drops
// and a few other keys, ASCII values, CR LF lines.
void appendMonster(Lcg& random, std::string& out) {
  static const char* const slots[] = {
      "DressName", "WeaponName", "RightHandName", "NecklaceName", "HelmetName",
      "ArmRingLName", "ArmRingRName", "RingLName", "RingRName", "BujukName",
      "BeltName", "BootsName", "CharmName"};
  out += mixedCase(random, "[BaseInfo]") + "\r\n";
  out += "Name=Monster" + std::to_string(random.next(100000)) + "\r\n";
  out += "Level=" + std::to_string(random.next(100)) + "\r\n";
  for (const char* slot : slots) {
    out += mixedCase(random, slot) + "=Item" + std::to_string(random.next(5000)) + "\r\n";
  }
  out += mixedCase(random, "Magic") + "=Skill" + std::to_string(random.next(60)) + "\r\n";
  out += mixedCase(random, "MagicList") + "=Fireball|Thunder\r\n";
  out += mixedCase(random, "DropItem") + "=" + std::to_string(random.next(2)) + "\r\n";
  out += mixedCase(random, "DropItemRate") + "=" + std::to_string(random.next(1000)) + "\r\n";
  out += "; comment for monster " + std::to_string(random.next(1000)) + "\r\n\r\n";
}

std::string makeMonsterText(std::size_t size) {
  Lcg random;
  std::string text;
  text.reserve(size + 1024);
  while (text.size() < size) appendMonster(random, text);
  return text;
}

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

Text applyRowByRow(std::string_view text) {
  Text current(text);
  for (const KeywordRow& row : keywordTable) {
    current = replaceOccurrences(current, row.sourceText, row.targetText, 1, std::nullopt, false);
  }
  return current;
}

struct Setting {
  TempServer server;       // one 64 MB monster file
  TempServer smallServer;  // 2,000 small monster files
  std::string text;
  std::vector<std::string> smallTexts;
  std::string sedProgram;  // file with the sed script
  std::string sedInput;
  std::string sedOutput;
  std::string sedSmallDir;  // copies of the small files for sed -i
};

Setting* setting = nullptr;

std::string bigFile() { return setting->server.envir + "/MonUseItems/Big.txt"; }

std::string smallFile(const std::string& directory, int index) {
  return directory + "/m" + std::to_string(index) + ".txt";
}

void writeSmallFiles(const std::string& directory) {
  for (int i = 0; i < kSmallFiles; ++i) writeBytes(smallFile(directory, i), setting->smallTexts[i]);
}

// CPU seconds used so far by this process, and by its children that have
// been waited for. On a machine shared with other work, CPU time is the
// steadier measure; both it and real time are printed.
double ownCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double childrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Adds the CPU time `clock` counts during `work` to `total`.
template <typename Work>
void countCpu(double (*clock)(), double& total, Work&& work) {
  const double before = clock();
  work();
  total += clock() - before;
}

void reportCpu(benchmark::State& state, double total) {
  state.counters["cpu_ms"] = benchmark::Counter(total * 1000, benchmark::Counter::kAvgIterations);
}

void BM_KeywordTableInMemory(benchmark::State& state) {
  double cpu = 0;
  for (auto _ : state) countCpu(ownCpuSeconds, cpu, [] { benchmark::DoNotOptimize(applyKeywordTable(setting->text)); });
  reportCpu(state, cpu);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * setting->text.size()));
}

void BM_RowByRowInMemory(benchmark::State& state) {
  double cpu = 0;
  for (auto _ : state) countCpu(ownCpuSeconds, cpu, [] { benchmark::DoNotOptimize(applyRowByRow(setting->text)); });
  reportCpu(state, cpu);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * setting->text.size()));
}

// One headless run of Talmere in `programDir`: start-up, start label, Esc.
void runTalmereOnce(benchmark::State& state, const std::string& programDir, double& cpu) {
  countCpu(ownCpuSeconds, cpu, [&] {
    const HeadlessRun run = runHeadless(programDir, talmereProgram,
                                        {pressLabel(talmereStartLabel), pressEsc(talmereMainWindow)});
    if (!run.failure.empty()) state.SkipWithError("Talmere's run failed");
  });
}

void runSedOnce(benchmark::State& state, const std::string& command, double& cpu) {
  countCpu(childrenCpuSeconds, cpu, [&] {
    if (std::system(command.c_str()) != 0) state.SkipWithError("sed failed");
  });
}

void BM_TalmereOneBigFile(benchmark::State& state) {
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    writeBytes(bigFile(), setting->text);
    state.ResumeTiming();
    runTalmereOnce(state, setting->server.mir200, cpu);
  }
  reportCpu(state, cpu);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * setting->text.size()));
}

void BM_SedOneBigFile(benchmark::State& state) {
  const std::string command = "LC_ALL=C sed -f '" + setting->sedProgram + "' '" + setting->sedInput +
                              "' > '" + setting->sedOutput + "'";
  double cpu = 0;
  for (auto _ : state) runSedOnce(state, command, cpu);
  reportCpu(state, cpu);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * setting->text.size()));
}

void BM_TalmereSmallFiles(benchmark::State& state) {
  const std::string directory = setting->smallServer.envir + "/MonUseItems";
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    writeSmallFiles(directory);
    state.ResumeTiming();
    runTalmereOnce(state, setting->smallServer.mir200, cpu);
  }
  reportCpu(state, cpu);
}

void BM_SedInPlaceSmallFiles(benchmark::State& state) {
  const std::string command = "cd '" + setting->sedSmallDir + "' && LC_ALL=C sed -i -f '" +
                              setting->sedProgram + "' *.txt";
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    writeSmallFiles(setting->sedSmallDir);
    state.ResumeTiming();
    runSedOnce(state, command, cpu);
  }
  reportCpu(state, cpu);
}

BENCHMARK(BM_KeywordTableInMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RowByRowInMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_TalmereOneBigFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SedOneBigFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_TalmereSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SedInPlaceSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Keeps each benchmark's real time per iteration for the ratios.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> realTime;
  std::map<std::string, double> cpuTime;  // ms per iteration, children included
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      realTime[run.run_name.function_name] = run.GetAdjustedRealTime();
      const auto cpu = run.counters.find("cpu_ms");
      if (cpu != run.counters.end()) cpuTime[run.run_name.function_name] = cpu->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// Whether every small file holds what sed made of the same file; "not
// run" when either side was filtered out.
const char* smallFilesAgree() {
  const std::string directory = setting->smallServer.envir + "/MonUseItems";
  if (!pathExists(smallFile(directory, 0)) || !pathExists(smallFile(setting->sedSmallDir, 0))) return "not run";
  for (int i = 0; i < kSmallFiles; ++i) {
    if (readBytes(smallFile(directory, i)) != readBytes(smallFile(setting->sedSmallDir, i))) return "NO";
  }
  return "yes";
}

// Whether the file at `path` holds `converted`; "not run" when it is missing.
const char* holds(const std::string& path, const Text& converted) {
  if (!pathExists(path)) return "not run";
  return readBytes(path) == converted ? "yes" : "NO";
}

// Prints how many times as fast as sed `ours` ran, by CPU time and by
// real time.
void printRatio(const RecordingReporter& reporter, const char* what, const char* ours,
                const char* sed, const char* target) {
  const auto ratio = [&](const std::map<std::string, double>& times) {
    const auto o = times.find(ours);
    const auto b = times.find(sed);
    return o == times.end() || b == times.end() || o->second <= 0 ? 0.0 : b->second / o->second;
  };
  const double cpu = ratio(reporter.cpuTime);
  const double real = ratio(reporter.realTime);
  if (cpu > 0 || real > 0) {
    std::printf("%s: %.1fx as fast as sed by CPU time, %.1fx by real time%s\n", what, cpu, real, target);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Setting local;
  setting = &local;
  local.text = makeMonsterText(kTextSize);
  Lcg random;
  for (int i = 0; i < kSmallFiles; ++i) {
    std::string text;
    appendMonster(random, text);
    local.smallTexts.push_back(std::move(text));
  }
  local.sedProgram = local.server.root + "/keywords.sed";
  local.sedInput = local.server.root + "/sed-input.txt";
  local.sedOutput = local.server.root + "/sed-output.txt";
  local.sedSmallDir = local.smallServer.root + "/sed";
  std::filesystem::create_directories(local.sedSmallDir);
  writeBytes(local.sedProgram, sedScript());
  writeBytes(local.sedInput, local.text);

  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const Text converted = applyKeywordTable(local.text);
  const char* rowByRow = applyRowByRow(local.text) == converted ? "yes" : "NO";
  const char* sed = holds(local.sedOutput, converted);
  const char* program = holds(bigFile(), converted);
  const char* small = smallFilesAgree();
  std::printf("\nmonster equipment text: %.1f MB; %d small files\n",
              static_cast<double>(local.text.size()) / (1 << 20), kSmallFiles);
  std::printf("64 MB: the rewrite gives the bytes of the rows one by one: %s, of sed: %s, "
              "the program's file: %s\n", rowByRow, sed, program);
  std::printf("2,000 files: Talmere's and sed -i's files identical: %s\n", small);
  const bool agree = std::string(rowByRow) != "NO" && std::string(sed) != "NO" &&
                     std::string(program) != "NO" && std::string(small) != "NO";
  printRatio(reporter, "keyword rewrite of 64 MB in memory", "BM_KeywordTableInMemory",
             "BM_SedOneBigFile", " (target >= 5x)");
  printRatio(reporter, "the same, one replaceOccurrences per row", "BM_RowByRowInMemory",
             "BM_SedOneBigFile", "");
  printRatio(reporter, "Talmere program on one 64 MB file", "BM_TalmereOneBigFile",
             "BM_SedOneBigFile", "");
  printRatio(reporter, "Talmere program on 2,000 small files (against sed -i)",
             "BM_TalmereSmallFiles", "BM_SedInPlaceSmallFiles", "");
  benchmark::Shutdown();
  return agree ? 0 : 1;
}
