// randomInteger and randomLetters over the processor's time-stamp counter.
#include "npcclean/random_letters.h"

// __rdtsc, the marker letters' source of randomness.
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#if defined(_MSC_VER)
#include <intrin.h>
#else
#include <x86intrin.h>
#endif
#define RANDOM_LETTERS_HAVE_TSC 1
#else
#include <chrono>
#endif

namespace {

// The low 32 bits of the processor's time-stamp counter: the marker
// letters' only source of randomness. It moves on between calls by some
// tens of cycles, odd and even alike; never seeded. A processor without
// one takes the steady clock's nanoseconds, a free-running counter too.
uint32_t counterValue() {
#ifdef RANDOM_LETTERS_HAVE_TSC
  return static_cast<uint32_t>(__rdtsc());
#else
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(ticks).count());
#endif
}

}  // namespace

int32_t randomInteger(int32_t low, int32_t high) {
  if (high < low) return 0;
  const uint32_t t = counterValue();
  const uint32_t v = t * 23u + 7u;
  const uint32_t width = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
  // A width of 0 is the whole 32-bit range, where every v is already in it.
  const uint32_t offset = width == 0 ? v : v % width;
  return static_cast<int32_t>(static_cast<uint32_t>(low) + offset);
}

namespace {

int32_t lowerCaseCode() { return randomInteger(97, 122); }
int32_t upperCaseCode() { return randomInteger(65, 90); }

}  // namespace

Text randomLetters(int32_t count, int32_t mode) {
  Text letters;
  for (int32_t i = 0; i < count; ++i) {
    int32_t code;
    if (mode == 0) {
      code = lowerCaseCode();
    } else if (mode == 1) {
      code = upperCaseCode();
    } else {
      code = randomInteger(1, 2) == 1 ? lowerCaseCode() : upperCaseCode();
    }
    letters += codeToChar(code);
  }
  return letters;
}
