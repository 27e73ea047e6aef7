// Random integers and random ASCII letters drawn from the processor's
// time-stamp counter, for the letters of the merchant list's marker lines.
#pragma once

#include <cstdint>

#include "common/text/text.h"

// An integer in [low, high] from t, the low 32 bits of the processor's
// time-stamp counter (a free-running counter where it has none): low plus ((t * 23 + 7) mod 2^32) mod (high - low + 1), all
// unsigned 32-bit.
// 0 when high is below low. No seed, no state between calls. The whole
// 32-bit range (width 2^32) gives low plus that value.
//   randomInteger(7, 7) == 7, randomInteger(5, 4) == 0
int32_t randomInteger(int32_t low, int32_t high);

// `count` ASCII letters (none when count is below 1): mode 0 lower case
// "a".."z", mode 1 upper case "A".."Z", any other mode each letter's case
// drawn first with randomInteger(1, 2) (1: lower, 2: upper).
//   randomLetters(1, 2) is one of the 52 letters, e.g. "q" or "Q"
Text randomLetters(int32_t count, int32_t mode);
