// Texts of the Paradox date, time and timestamp values.
#pragma once

#include <cstdint>

#include "common/text/text.h"

// The date of day number `day` (0001-01-01 is day 1, proleptic Gregorian)
// as YYYY-MM-DD; years before 1 come out with a minus sign.
//   dateText(728783) == "1996-05-04"
Text dateText(int64_t day);

// `milliseconds` after midnight as HH:MM:SS, followed by .mmm when the
// milliseconds are not zero; hours past 23 are counted on, a negative
// value gets a minus sign before its magnitude.
//   timeText(1000) == "00:00:01", timeText(86399999) == "23:59:59.999"
Text timeText(int64_t milliseconds);

// A timestamp, milliseconds since the start of day 0 (day number times
// 86,400,000 plus the time of day), rounded to a whole millisecond, as
// "date time". Values too large for a date give the number's shortest
// decimal text instead.
//   timestampText(728783.0 * 86400000 + 1000) == "1996-05-04 00:00:01"
Text timestampText(double milliseconds);
