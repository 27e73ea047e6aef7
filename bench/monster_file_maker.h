// Monster equipment files for Talmere's benchmarks: the same deterministic
// files on every run, 3 to 5 KB each, with the keywords in mixed case.
#pragma once

#include <cstdint>
#include <string>

// A small deterministic generator, so every run measures the same bytes.
struct Lcg {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  uint32_t next(uint32_t below) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33) % below;
  }
};

// A file of 3 to 5 KB: monster sections (header, slot keys, skills, drops,
// a Chinese name and a comment, CR LF lines), keywords in mixed case.
std::string makeMonsterFile(Lcg& random);

// The name of file `index`: "m<index>.txt".
//   monsterFileName(7) == "m7.txt"
std::string monsterFileName(int index);
