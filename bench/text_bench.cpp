// Throughput of replaceOccurrences (one part, without letter case) and
// splitAt over 64 MB of merchant-list-like text mixing ASCII and GBK.
// Each benchmark reports its MB/s, the MB/s of memcpy over the same bytes
// measured right after it in the same run, and the ratio of the two
// (x_memcpy: 1.0 would be as fast as copying the text into a new buffer;
// x_memcpy_warm: the same against a copy into memory already in use).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>

#include "common/text/text.h"

namespace {

constexpr std::size_t kTextBytes = 64u << 20;

// Lines of ASCII keys and GBK names, "|" and TAB separated, CR LF ended,
// with "magic" in assorted letter cases now and then. Second bytes span
// 0x40..0xFE, so "|" (0x7C), "\" and letters occur inside characters.
const Text& sampleText() {
  static const Text text = [] {
    std::mt19937 random(12345);
    Text t;
    t.reserve(kTextBytes + 256);
    const char* words[] = {"magic", "MAGIC", "Magic", "DropItem", "Hp", "npc", "=1", "200"};
    while (t.size() < kTextBytes) {
      const int fields = 3 + static_cast<int>(random() % 6);
      for (int f = 0; f < fields; ++f) {
        if (random() % 2) {
          const int chars = 1 + static_cast<int>(random() % 6);
          for (int c = 0; c < chars; ++c) {
            t += static_cast<char>(0x81 + random() % 0x7E);
            char second = static_cast<char>(0x40 + random() % 0xBF);
            if (second == 0x7F) second = 0x7C;
            t += second;
          }
        } else {
          t += words[random() % std::size(words)];
        }
        t += (f + 1 < fields) ? (random() % 3 ? "|" : "\t") : "\r\n";
      }
    }
    return t;
  }();
  return text;
}

using Clock = std::chrono::steady_clock;

// Seconds per memcpy of the whole text into a new buffer, as the
// operations build new results (the pages are touched for the first time),
// and into a buffer already in use; the best of a few copies each.
struct CopyTimes {
  double fresh = 1e9;
  double warm = 1e9;
};

CopyTimes memcpySeconds() {
  const Text& text = sampleText();
  static std::string warmTarget(text.size(), '\0');
  CopyTimes best;
  auto seconds = [](Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  for (int i = 0; i < 5; ++i) {
    auto start = Clock::now();
    {
      std::unique_ptr<char[]> target(new char[text.size()]);
      std::memcpy(target.get(), text.data(), text.size());
      benchmark::DoNotOptimize(target.get());
      benchmark::ClobberMemory();
    }
    best.fresh = std::min(best.fresh, seconds(start));
    start = Clock::now();
    std::memcpy(warmTarget.data(), text.data(), text.size());
    benchmark::DoNotOptimize(warmTarget.data());
    benchmark::ClobberMemory();
    best.warm = std::min(best.warm, seconds(start));
  }
  return best;
}

// Runs `operation` over the sample text as the timed body and sets the
// counters MB/s, memcpy_MB/s,
// x_memcpy and x_memcpy_warm.
template <typename Operation>
void measure(benchmark::State& state, Operation operation) {
  const Text& text = sampleText();
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto result = operation(text);
    benchmark::DoNotOptimize(result);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
  }
  const double megabytes = static_cast<double>(text.size()) / 1e6;
  const double rate = megabytes * static_cast<double>(state.iterations()) / seconds;
  const CopyTimes copy = memcpySeconds();
  state.counters["MB/s"] = rate;
  state.counters["memcpy_MB/s"] = megabytes / copy.fresh;
  state.counters["x_memcpy"] = rate / (megabytes / copy.fresh);
  state.counters["x_memcpy_warm"] = rate / (megabytes / copy.warm);
}

void BM_ReplaceOccurrencesAnyCase(benchmark::State& state) {
  measure(state, [](const Text& text) {
    return replaceOccurrences(text, "Magic", "UseSkill", 1, std::nullopt, false);
  });
}

void BM_SplitAtLines(benchmark::State& state) {
  measure(state, [](const Text& text) { return splitAt(text, "\r\n"); });
}

void BM_SplitAtBars(benchmark::State& state) {
  measure(state, [](const Text& text) { return splitAt(text, "|"); });
}

void BM_SplitAtViewsLines(benchmark::State& state) {
  measure(state, [](const Text& text) { return splitAtViews(text, "\r\n"); });
}

BENCHMARK(BM_ReplaceOccurrencesAnyCase)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAtLines)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAtBars)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAtViewsLines)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
