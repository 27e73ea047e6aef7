// Kestrane's item picker on the real widgets (offscreen Qt), over an item
// table of 20,000 equipment records, against the 16 ms of one frame:
// - the picker opened: from the press of the start label to the picker
//   shown with all 20,000 items listed and the screen brought up to date
//   (the item table read, the list filled, the widgets made and drawn);
// - a search keystroke: from the key to the list refilled from the 20,000
//   names and the screen brought up to date.
// Each prints its median in milliseconds and its ratio to the target, with
// the processor time of the same span (what a busy machine does not add).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "common/qt/shell_qt_testing.h"
#include "setconv/item_picker.h"
#include "setconv/kestrane_program.h"
#include "setconv/kestrane_window.h"
#include "tests/support/item_table_writer.h"
#include "tests/support/server_dir.h"

namespace {

constexpr double frameMs = 16.0;
constexpr int records = 20000;
// Every picker opened takes the next suit; more than the benchmarks open.
constexpr int suits = 400;

// Lays out in `server` the suit file and the item table of 20,000
// equipment records on drive D:.
void layOutBenchServer(const TempServer& server) {
  std::vector<ItemRow> rows;
  for (int i = 0; i < records; ++i) rows.push_back({"item-" + std::to_string(i), 5 + i % 2});
  writeItemTable(makeItemDatabaseDir(server) + "/StdItems.DB", rows, 7, 32);
  std::string suitFile;
  for (int i = 1; i <= suits; ++i) suitFile += "suit" + std::to_string(i) + "=x|1\r\n";
  writeBytes(server.path("Envir/UserData/套装.txt"), suitFile);
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of this thread so far, in milliseconds.
double processorMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The average processor milliseconds per iteration, as a counter.
benchmark::Counter perIteration(double totalMs) {
  return benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
}

// Presses the start label, runs `inPicker` once the picker of the next
// suit is open (inside its modal wait), and returns once `inPicker` has
// closed it with Esc.
template <typename InPicker>
void withNextPicker(InPicker inPicker) {
  QTimer::singleShot(0, [&] {
    inPicker();
    QTest::keyClick(qtWidgetOf(itemPickerWindow), Qt::Key_Escape);
  });
  QTest::mousePress(qtWidgetOf(startLabel), Qt::LeftButton);
}

void pickerOpens(benchmark::State& state) {
  double processorTotal = 0;
  for (auto _ : state) {
    double openedMs = -1;
    int32_t listed = 0;
    const auto pressed = std::chrono::steady_clock::now();
    const double processorAtPress = processorMs();
    withNextPicker([&] {
      QApplication::processEvents();  // the list shown and the window drawn
      openedMs = msSince(pressed);
      processorTotal += processorMs() - processorAtPress;
      listed = itemCount(itemList);
    });
    if (listed != records) {
      state.SkipWithError("the picker did not list every item");
      break;
    }
    state.SetIterationTime(openedMs / 1e3);
  }
  state.counters["processor ms"] = perIteration(processorTotal);
}

// The search text typed and taken back again ("\b": backspace).
constexpr std::string_view searchKeys = "item-1\b\b\b\b\b\b";

void searchKeystroke(benchmark::State& state) {
  int32_t narrowest = records;
  double processorTotal = 0;
  withNextPicker([&] {
    QApplication::processEvents();
    QWidget* box = qtWidgetOf(searchBox);
    box->setFocus();
    std::size_t next = 0;
    for (auto _ : state) {
      const char key = searchKeys[next++ % searchKeys.size()];
      const auto start = std::chrono::steady_clock::now();
      const double processorAtStart = processorMs();
      if (key == '\b') {
        QTest::keyClick(box, Qt::Key_Backspace);
      } else {
        QTest::keyClick(box, key);
      }
      QApplication::processEvents();
      state.SetIterationTime(msSince(start) / 1e3);
      processorTotal += processorMs() - processorAtStart;
      narrowest = std::min(narrowest, itemCount(itemList));
    }
  });
  state.counters["processor ms"] = perIteration(processorTotal);
  // "item-1" is in item-1, item-10 ... item-19999: 11,111 names.
  if (narrowest != 11111) state.SkipWithError("the search did not narrow the list");
}

BENCHMARK(pickerOpens)->Name("picker opened, 20,000 records")->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(10)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(searchKeystroke)->Name("search keystroke, 20,000 names")->Unit(benchmark::kMillisecond)
    ->UseManualTime()->Iterations(static_cast<int64_t>(searchKeys.size()) * 3)->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// Keeps the median wall and processor times of every benchmark, to print
// the ratios.
class MedianCollector : public benchmark::ConsoleReporter {
 public:
  struct Median {
    double wallMs = 0;
    double processorMs = 0;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name != "median" || run.error_occurred) continue;
      const auto processor = run.counters.find("processor ms");
      medians[run.run_name.function_name] = {
          run.GetAdjustedRealTime(), processor == run.counters.end() ? 0 : processor->second.value};
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, Median> medians;
};

}  // namespace

int main(int argc, char** argv) {
  ensureQtApplication();
  benchmark::Initialize(&argc, argv);
  const TempServer server;
  layOutBenchServer(server);
  MedianCollector reporter;
  runProgramWithQtForTest(server.mir200, kestraneProgram, [&] {
    benchmark::RunSpecifiedBenchmarks(&reporter);
    QTest::mousePress(qtWidgetOf(exitLabel), Qt::LeftButton);
  }, 0);
  for (const auto& [name, median] : reporter.medians) {
    std::printf("%s: median %.2f ms, %.2f of the 16 ms target (processor %.2f ms, %.2f)\n",
                name.c_str(), median.wallMs, median.wallMs / frameMs, median.processorMs,
                median.processorMs / frameMs);
  }
  benchmark::Shutdown();
  return 0;
}
