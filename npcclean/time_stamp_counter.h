// The free-running counter that stands for the processor's time-stamp
// counter: the only source of randomness of Dovrin's marker letters.
#pragma once

#include <cstdint>

// The low 32 bits of a free-running nanosecond clock (the system's
// steady clock, which runs on the time-stamp counter where there is one).
// Moves on between calls; never seeded.
//   uint32_t t = readTimeStampCounter();
uint32_t readTimeStampCounter();
