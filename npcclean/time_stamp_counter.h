// The processor's free-running cycle counter, the only source of
// randomness of Dovrin's marker letters.
#pragma once

#include <cstdint>

// The low 32 bits of the time-stamp counter (__rdtsc on x86); elsewhere
// the low 32 bits of a free-running nanosecond clock. Moves on between
// calls; never seeded.
//   uint32_t t = readTimeStampCounter();
uint32_t readTimeStampCounter();
