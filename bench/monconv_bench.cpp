// Talmere at an operator's scale: the whole program (headless backend, in
// a process of its own, from its start until every file is written and it
// has exited) converting a MonUseItems directory of small files, against
// GNU sed -i (LC_ALL=C) doing the sixteen substitutions of the keyword
// table, in order, each with the flags I and g, on the same files.
//
// Files of 3 to 5 KB with the keywords in mixed case; 2,000 files (target:
// at most 1x sed's time) and 20,000. Each size runs 5 rounds; a round
// writes the same original files for both and flushes them to disk
// (untimed, so neither side pays for the other's input), then times both,
// the side that goes first alternating from round to round. The medians
// are compared; after every round both directories must hold identical
// files. Talmere flushes every file to disk before it is renamed into
// place, and keeps every old file in its run's backup folder (a hard
// link); sed -i flushes nothing and keeps nothing. After the rounds each
// round's backups must all be there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "monconv/keyword_table.h"
#include "tests/support/server_dir.h"

namespace {

constexpr int kRounds = 5;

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

// One monster's section: the header, the thirteen slot keys, skills, drops,
// a Chinese name and a comment, CR LF lines (about 500 bytes).
void appendMonster(Lcg& random, std::string& out) {
  static const char* const slots[] = {
      "DressName", "WeaponName", "RightHandName", "NecklaceName", "HelmetName",
      "ArmRingLName", "ArmRingRName", "RingLName", "RingRName", "BujukName",
      "BeltName", "BootsName", "CharmName"};
  out += mixedCase(random, "[BaseInfo]") + "\r\n";
  out += "Name=\xD7\xE6\xC2\xEA\xCE\xC0\xCA\xBF" + std::to_string(random.next(100000)) + "\r\n";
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

// A file of 3 to 5 KB.
std::string makeMonsterFile(Lcg& random) {
  const std::size_t size = 3000 + random.next(2000);
  std::string text;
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

std::string fileName(int index) {
  std::string name = std::to_string(index);
  name.insert(0, 1, 'm');
  return name.append(".txt");
}

// Runs `argv` in a child process (in `directory`, with LC_ALL=C) and
// returns its real time in milliseconds from fork to exit, -1 when it
// failed; adds its CPU time (user and system) to `cpuMs`.
double timeProcess(const std::vector<std::string>& argv, const std::string& directory, std::vector<double>& cpuMs) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("LC_ALL", "C", 1);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3; };
  cpuMs.push_back(ms(usage.ru_utime) + ms(usage.ru_stime));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Figures {
  double talmere = 0;  // median real ms
  double sed = 0;
  double talmereCpu = 0;  // median CPU ms
  double sedCpu = 0;
  bool identical = true;
  bool backedUp = true;  // every round kept every old file
};
std::map<int, Figures> figures;

void BM_TalmereAgainstSedInPlace(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Lcg random;
  std::vector<std::string> originals;
  for (int i = 0; i < count; ++i) originals.push_back(makeMonsterFile(random));
  TempServer server;
  const std::string talmereDir = server.envir + "/MonUseItems";
  const std::string sedDir = server.root + "/sed";
  std::filesystem::create_directories(sedDir);
  const std::string script = server.root + "/keywords.sed";
  writeBytes(script, sedScript());
  std::vector<std::string> sedCommand = {"sed", "-i", "-f", script};
  for (int i = 0; i < count; ++i) sedCommand.push_back(fileName(i));
  const std::vector<std::string> talmereCommand = {TALMERE_HEADLESS, server.mir200};

  Figures& result = figures[count];
  std::vector<double> talmereTimes;
  std::vector<double> sedTimes;
  std::vector<double> talmereCpu;
  std::vector<double> sedCpu;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < count; ++i) {
        writeBytes(talmereDir + "/" + fileName(i), originals[i]);
        writeBytes(sedDir + "/" + fileName(i), originals[i]);
      }
      sync();
      const bool talmereFirst = round % 2 == 0;
      for (int turn = 0; turn < 2; ++turn) {
        if ((turn == 0) == talmereFirst) {
          talmereTimes.push_back(timeProcess(talmereCommand, server.mir200, talmereCpu));
        } else {
          sedTimes.push_back(timeProcess(sedCommand, sedDir, sedCpu));
        }
      }
      if (talmereTimes.back() < 0 || sedTimes.back() < 0) state.SkipWithError("a run failed");
      for (int i = 0; i < count && result.identical; ++i) {
        result.identical = readBytes(talmereDir + "/" + fileName(i)) == readBytes(sedDir + "/" + fileName(i)) &&
                           readBytes(talmereDir + "/" + fileName(i)) != originals[i];
      }
    }
    state.SetIterationTime(median(talmereTimes) / 1000);
  }
  std::size_t backups = 0;
  for (const std::string& run : namesIn(server.path("转换备份"))) {
    backups += filesBelow(server.path("转换备份/" + run + "/Envir/MonUseItems")).size();
  }
  result.backedUp = backups == static_cast<std::size_t>(count) * kRounds;
  result.talmere = median(talmereTimes);
  result.sed = median(sedTimes);
  result.talmereCpu = median(talmereCpu);
  result.sedCpu = median(sedCpu);
  state.counters["talmere_ms"] = result.talmere;
  state.counters["sed_ms"] = result.sed;
}

BENCHMARK(BM_TalmereAgainstSedInPlace)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  bool identical = true;
  std::printf("\nwhole program, median of %d rounds, real time, process start to exit:\n", kRounds);
  for (const auto& [count, f] : figures) {
    identical = identical && f.identical && f.backedUp;
    std::printf("%6d files: Talmere %.0f ms, sed -i %.0f ms: %.2fx sed's time%s; outputs identical: %s; "
                "old files kept: %s\n",
                count, f.talmere, f.sed, f.sed > 0 ? f.talmere / f.sed : 0.0,
                count == 2000 ? " (target at most 1x)" : "", f.identical ? "yes" : "NO", f.backedUp ? "yes" : "NO");
    std::printf("%6d files, CPU time: Talmere %.0f ms, sed -i %.0f ms: %.2fx\n", count, f.talmereCpu, f.sedCpu,
                f.sedCpu > 0 ? f.talmereCpu / f.sedCpu : 0.0);
  }
  benchmark::Shutdown();
  return identical ? 0 : 1;
}
