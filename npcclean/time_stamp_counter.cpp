// Reads the steady clock's nanoseconds as the time-stamp value.
#include "npcclean/time_stamp_counter.h"

#include <chrono>

uint32_t readTimeStampCounter() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(ticks).count());
}
