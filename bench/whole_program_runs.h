// What the benchmarks that time whole programs share: how each benchmark
// is run, and the main's run of them before it prints its figures.
#pragma once

#include <benchmark/benchmark.h>

// One iteration that times its rounds itself (SetIterationTime), reported
// in milliseconds. Use as BENCHMARK(BM_x)->Apply(timedByItsRounds);
inline void timedByItsRounds(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Runs the benchmarks that the command line selects and ends the library;
// the main then prints the figures the benchmarks kept.
inline void runBenchmarks(int* argc, char** argv) {
  benchmark::Initialize(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
