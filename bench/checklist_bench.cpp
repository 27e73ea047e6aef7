// Refilling a check-list box as the item picker does on every search
// keystroke: all items removed from the end, then 20,000 names (an empty
// search text) or the 2,000 of them that hold the search text added, and
// the window repainted. Runs under offscreen Qt; prints the median time
// per refill and its ratio to one 16 ms frame.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/qt/shell_qt_testing.h"
#include "common/text/text.h"

namespace {

constexpr double frameMs = 16.0;
constexpr int names = 20000;

const ControlDescription pickerControls[] = {
    {.name = "选择列表框1", .kind = ControlKind::CheckListBox, .left = 0, .top = 40,
     .width = 176, .height = 432},
};
const WindowDescription picker{.name = "选择窗口", .caption = "选择套装内的物品", .width = 183,
                               .height = 530, .border = Border::Fixed,
                               .controls = pickerControls};
constexpr Control list{&picker, "选择列表框1"};

// 20,000 GBK names; every tenth holds the search text "\xCC\xD8" (特).
const std::vector<Text>& catalogue() {
  static const std::vector<Text> all = [] {
    std::vector<Text> result;
    for (int i = 0; i < names; ++i)
      result.push_back((i % 10 == 7 ? "\xCC\xD8\xCA\xE2" : "\xCE\xEF\xC6\xB7") + std::to_string(i));
    return result;
  }();
  return all;
}

void refill(std::string_view search) {
  for (int32_t i = itemCount(list) - 1; i >= 0; --i) deleteItem(list, i);
  for (const Text& name : catalogue())
    if (positionOf(name, search) != -1) addItem(list, name);
  showProgress();  // the refresh and the repaint of the window
}

void refillBenchmark(benchmark::State& state, std::string_view search) {
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    refill(search);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const double perRefill = totalMs / static_cast<double>(state.iterations());
  state.counters["ms_per_refill"] = perRefill;
  state.counters["vs_16ms_frame"] = perRefill / frameMs;
  state.counters["items"] = itemCount(list);
}

void BM_RefillAllItems(benchmark::State& state) { refillBenchmark(state, ""); }
void BM_RefillSearchHits(benchmark::State& state) { refillBenchmark(state, "\xCC\xD8"); }

BENCHMARK(BM_RefillAllItems)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_RefillSearchHits)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void openPicker() {}
const ProgramDescription program{openPicker, &picker};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ensureQtApplication();
  const std::string dir = std::filesystem::temp_directory_path().string();
  runProgramWithQtForTest(dir, program, [] {
    benchmark::RunSpecifiedBenchmarks();
    destroyWindow(picker);  // the last window: the program ends
  }, 0);
  benchmark::Shutdown();
  return 0;
}
