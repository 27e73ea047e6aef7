// Kestrane, measured against baselines taken in the same process:
// - a headless run of 500 suits against an item table of 20,000 equipment
//   records, every item of every suit ticked (select-all, then done),
//   against 500 plain catalogue reads: the ratio run / baseline (target:
//   at most 2); the same run with nothing ticked shows the picker's own
//   share without the 100 MB set list. Each repetition times the baseline
//   and the run back to back, and the ratio is taken per repetition, so a
//   machine whose speed drifts between repetitions does not skew it;
// - keystrokes into the search box of a real picker (offscreen Qt) over
//   the 20,000 names: the median milliseconds per keystroke, screen update
//   included (target: at most 16), and its ratio to one plain positionOf
//   pass over the names.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "common/shell/shell_headless.h"
#include "common/qt/shell_qt_testing.h"
#include "setconv/catalogue.h"
#include "setconv/item_picker.h"
#include "setconv/kestrane_program.h"
#include "setconv/kestrane_window.h"
#include "tests/setconv/when_ready.h"
#include "tests/support/item_table_writer.h"
#include "tests/support/server_dir.h"

namespace {

constexpr int suits = 500;
constexpr int records = 20000;

// The server directory of the whole process, made by main.
const TempServer* server = nullptr;

// Lays out in `made` the suit file of 500 suits and the item table of
// 20,000 equipment records on drive D:.
void layOutBenchServer(const TempServer& made) {
  const std::string db = makeItemDatabaseDir(made);
  std::vector<ItemRow> rows;
  rows.reserve(records);
  for (int i = 0; i < records; ++i) rows.push_back({std::string("item-").append(std::to_string(i)), 5 + i % 2});
  writeItemTable(db + "/StdItems.DB", rows, 7, 32);
  std::string suitFile;
  for (int i = 1; i <= suits; ++i) {
    suitFile.append("suit").append(std::to_string(i)).append("=x|").append(std::to_string(i));
    for (int field = 2; field <= 31; ++field) suitFile.append("|").append(std::to_string(field));
    suitFile += "\r\n";
  }
  writeBytes(made.path("Envir/UserData/套装.txt"), suitFile);
}

// Wall and processor time of one call of `work`, in milliseconds.
struct Timing {
  double wall = 0;
  double cpu = 0;
};

double processorMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

template <typename Work>
Timing timed(Work work) {
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = processorMs();
  work();
  const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - wallStart;
  return {wall.count(), processorMs() - cpuStart};
}

// 500 plain catalogue reads; false when a read came back short.
bool catalogueReads() {
  std::size_t names = 0;
  for (int i = 0; i < suits; ++i) names += readCatalogue().size();
  return names == static_cast<std::size_t>(suits) * records;
}

// The whole run, timed right after the baseline of 500 catalogue reads;
// with `tickAll` every item of every suit is ticked (a set list of about
// 100 MB), otherwise none (the picker's own cost).
void runAgainstBaseline(benchmark::State& state, bool tickAll) {
  std::vector<Action> script = {pressLabel(startLabel)};
  for (int i = 0; i < suits; ++i) {
    if (tickAll) script.push_back(clickCheckBox(selectAllBox));
    script.push_back(clickButton(doneButton));
  }
  script.push_back(dismissMessage());
  script.push_back(pressLabel(exitLabel));
  for (auto _ : state) {
    bool complete = false;
    const Timing baseline = timed([&] { complete = catalogueReads(); });
    HeadlessRun run;
    const Timing whole = timed([&] { run = runHeadless(server->mir200, kestraneProgram, script); });
    if (!complete) state.SkipWithError("catalogue incomplete");
    if (!run.failure.empty() || run.messages.size() != 1) state.SkipWithError("run did not finish");
    state.counters["baseline ms"] = baseline.wall;
    state.counters["run ms"] = whole.wall;
    state.counters["ratio wall"] = whole.wall / baseline.wall;
    state.counters["ratio CPU"] = whole.cpu / baseline.cpu;
  }
  state.counters["set list bytes"] =
      static_cast<double>(readBytes(server->path("Envir/GroupItemList.txt")).size());
}

// The search text typed and taken back again ("\b": backspace), five
// times over.
std::string searchKeys() {
  std::string keys;
  for (int round = 0; round < 5; ++round) keys += "item-1\b\b\b\b\b\b";
  return keys;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Milliseconds per keystroke in the first picker, from the key press to
// the screen brought up to date; `narrowest` gets the fewest items listed.
std::vector<double> timeSearchKeystrokes(int32_t& narrowest) {
  std::vector<double> times;
  narrowest = records;
  runProgramWithQtForTest(server->mir200, kestraneProgram, [&] {
    whenReady([] { return qtWidgetOf(itemPickerWindow) && qtWidgetOf(itemPickerWindow)->isVisible(); },
              [&] {
                QWidget* box = qtWidgetOf(searchBox);
                box->setFocus();
                for (char key : searchKeys()) {
                  const auto start = std::chrono::steady_clock::now();
                  if (key == '\b') {
                    QTest::keyClick(box, Qt::Key_Backspace);
                  } else {
                    QTest::keyClick(box, key);
                  }
                  QApplication::processEvents();
                  const std::chrono::duration<double, std::milli> took =
                      std::chrono::steady_clock::now() - start;
                  times.push_back(took.count());
                  narrowest = std::min(narrowest, itemCount(itemList));
                }
                QTest::keyClick(qtWidgetOf(itemPickerWindow), Qt::Key_Escape);
                whenReady([] { return qtWidgetOf(itemPickerWindow) == nullptr; },
                          [] { QTest::mousePress(qtWidgetOf(exitLabel), Qt::LeftButton); });
              });
    QTest::mousePress(qtWidgetOf(startLabel), Qt::LeftButton);
  });
  return times;
}

void searchKeystroke(benchmark::State& state) {
  std::vector<double> times;
  int32_t narrowest = 0;
  for (auto _ : state) times = timeSearchKeystrokes(narrowest);
  // "item-1" is in item-1, item-10 ... item-19999: 11,111 names.
  if (times.size() != searchKeys().size() || narrowest != 11111) {
    state.SkipWithError("the search did not narrow the list");
  }
  state.counters["median ms"] = median(times);
}

void positionOfPass(benchmark::State& state) {
  const TextList names = readCatalogue();
  for (auto _ : state) {
    int found = 0;
    for (const Text& name : names) found += positionOf(name, "item-1") != -1;
    benchmark::DoNotOptimize(found);
  }
}

BENCHMARK_CAPTURE(runAgainstBaseline, all, true)->Name("run: 500 suits, all ticked")
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK_CAPTURE(runAgainstBaseline, none, false)->Name("run: 500 suits, none ticked")
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(positionOfPass)->Name("baseline: positionOf over 20,000 names")
    ->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(searchKeystroke)->Name("search keystroke, offscreen Qt")->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Keeps the median counters of every benchmark (the keystroke median, the
// run's ratios) and the median wall time, to print the results.
class MedianCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      const bool median = run.aggregate_name == "median";
      if (median) medians[name] = run.GetAdjustedRealTime();
      if (!median && run.run_type == Run::RT_Aggregate) continue;
      for (const auto& [counter, value] : run.counters) counters[name][counter] = value.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
  std::map<std::string, std::map<std::string, double>> counters;
};

}  // namespace

int main(int argc, char** argv) {
  ensureQtApplication();
  benchmark::Initialize(&argc, argv);
  const TempServer made;
  layOutBenchServer(made);
  server = &made;
  MedianCollector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const std::string run : {"run: 500 suits, all ticked", "run: 500 suits, none ticked"}) {
    std::map<std::string, double>& median = reporter.counters[run];
    if (median["ratio wall"] <= 0) continue;
    std::printf("%s / 500 readCatalogue (median of 5 back-to-back pairs): %.2f wall, %.2f CPU "
                "(run %.0f ms, baseline %.0f ms; target: at most 2)\n",
                run.c_str(), median["ratio wall"], median["ratio CPU"], median["run ms"],
                median["baseline ms"]);
  }
  const double keystroke = reporter.counters["search keystroke, offscreen Qt"]["median ms"];
  const double pass = reporter.medians["baseline: positionOf over 20,000 names"];
  if (keystroke > 0 && pass > 0) {
    std::printf("search keystroke over 20,000 names: median %.2f ms (target: at most 16 ms), "
                "%.1f times one positionOf pass\n", keystroke, keystroke / pass);
  }
  benchmark::Shutdown();
  return 0;
}
