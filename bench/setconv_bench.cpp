// Kestrane's run, measured: a headless run of 500 suits against an item
// table of 20,000 equipment records, every item of every suit ticked
// (select-all, then done), against the baseline of 500 plain catalogue
// reads in the same process. Prints the ratio run / baseline (target: at
// most 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/shell_headless.h"
#include "setconv/catalogue.h"
#include "setconv/item_picker.h"
#include "setconv/kestrane_program.h"
#include "setconv/kestrane_window.h"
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
  for (int i = 0; i < records; ++i) rows.push_back({"item-" + std::to_string(i), 5 + i % 2});
  writeItemTable(db + "/StdItems.DB", rows, 7, 32);
  std::string suitFile;
  for (int i = 1; i <= suits; ++i) {
    suitFile += "suit" + std::to_string(i) + "=x|" + std::to_string(i);
    for (int field = 2; field <= 31; ++field) suitFile += "|" + std::to_string(field);
    suitFile += "\r\n";
  }
  writeBytes(made.path("Envir/UserData/套装.txt"), suitFile);
}

void catalogueReads(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t names = 0;
    for (int i = 0; i < suits; ++i) names += readCatalogue().size();
    if (names != static_cast<std::size_t>(suits) * records) state.SkipWithError("catalogue incomplete");
  }
}

void headlessRun(benchmark::State& state) {
  std::vector<Action> script = {pressLabel(startLabel)};
  for (int i = 0; i < suits; ++i) {
    script.push_back(clickCheckBox(selectAllBox));
    script.push_back(clickButton(doneButton));
  }
  script.push_back(dismissMessage());
  script.push_back(pressLabel(exitLabel));
  for (auto _ : state) {
    const HeadlessRun run = runHeadless(server->mir200, kestraneProgram, script);
    if (!run.failure.empty() || run.messages.size() != 1) state.SkipWithError("run did not finish");
  }
  state.counters["set list bytes"] =
      static_cast<double>(readBytes(server->path("Envir/GroupItemList.txt")).size());
}

BENCHMARK(catalogueReads)->Name("baseline: 500 readCatalogue")->Unit(benchmark::kMillisecond)
    ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(headlessRun)->Name("run: 500 suits, all ticked")->Unit(benchmark::kMillisecond)
    ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

// Keeps the median wall time of every benchmark, to print the ratio.
class MedianCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const TempServer made;
  layOutBenchServer(made);
  server = &made;
  MedianCollector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double baseline = reporter.medians["baseline: 500 readCatalogue"];
  const double run = reporter.medians["run: 500 suits, all ticked"];
  if (baseline > 0 && run > 0) {
    std::printf("Kestrane run / 500 readCatalogue (medians): %.2f (target: at most 2)\n",
                run / baseline);
  }
  benchmark::Shutdown();
  return 0;
}
