// A small deterministic generator for the benchmarks' data, so every run
// measures the same bytes: a 64-bit linear congruential generator whose
// high bits give the numbers.
#pragma once

#include <cstdint>

struct Lcg {
  uint64_t state;

  // A generator starting from `seed`; one seed gives one sequence.
  //   Lcg random(0x9E3779B97F4A7C15ull); random.next(100)  // the same each run
  explicit Lcg(uint64_t seed) : state(seed) {}

  // A number in [0, below).
  uint32_t next(uint32_t below) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33) % below;
  }
};
