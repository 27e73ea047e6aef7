// Calendar arithmetic for Paradox dates: day numbers to civil dates
// (H. Hinnant's days-to-civil algorithm), times of day, timestamps.
#include "setconv/paradox/paradox_dates.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace {

// Day 1 is 0001-01-01: dateText(1) passes -719162, which the shift below turns into 306, giving
// month 1, day 1, year 1.
constexpr int64_t kDayOfUnixEpoch = 719163;  // day number of 1970-01-01
constexpr int64_t kMillisecondsPerDay = 86400000;

struct CivilDate {
  int64_t year;
  unsigned month;
  unsigned day;
};

CivilDate civilFromUnixDays(int64_t z) {
  // Counts from 0000-03-01, so a leap day falls at the end of its counting year.
  z += 719468;
  // Rounds down for negative days too, keeping dayOfEra within 0 to 146096.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const unsigned day = static_cast<unsigned>(dayOfYear - (153 * mp + 2) / 5 + 1);
  const unsigned month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a year counted from March, so they belong to the next civil year.
  return {yearOfEra + era * 400 + (month <= 2), month, day};
}

}  // namespace

Text dateText(int64_t day) {
  const CivilDate date = civilFromUnixDays(day - kDayOfUnixEpoch);
  char text[48];
  std::snprintf(text, sizeof text, "%04" PRId64 "-%02u-%02u", date.year, date.month, date.day);
  return text;
}

Text timeText(int64_t milliseconds) {
  const char* sign = milliseconds < 0 ? "-" : "";
  // Negating as unsigned avoids overflow for the smallest int64_t.
  const uint64_t magnitude =
      milliseconds < 0 ? 0 - static_cast<uint64_t>(milliseconds) : static_cast<uint64_t>(milliseconds);
  const uint64_t seconds = magnitude / 1000;
  char text[64];
  // Hours are not wrapped at 24: 90061001 gives "25:01:01.001".
  int length = std::snprintf(text, sizeof text, "%s%02" PRIu64 ":%02" PRIu64 ":%02" PRIu64, sign,
                             seconds / 3600, seconds / 60 % 60, seconds % 60);
  if (magnitude % 1000 != 0)
    std::snprintf(text + length, sizeof text - length, ".%03" PRIu64, magnitude % 1000);
  return text;
}

// The negated comparison also sends NaN to the plain-number branch, so llround gets only finite
// values that fit.
Text timestampText(double milliseconds) {
  // Beyond about 2.9 million years the day number no longer fits the
  // calendar arithmetic; such a value is shown as a plain number.
  if (!(std::fabs(milliseconds) < 9.0e16)) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, milliseconds);
    return Text(text, result.ptr);
  }
  const int64_t whole = std::llround(milliseconds);
  int64_t day = whole / kMillisecondsPerDay;
  int64_t ofDay = whole % kMillisecondsPerDay;
  // Division truncates toward zero, so -1 ms must borrow a day: day -1 with 86399999 ms gives
  // "0000-12-30 23:59:59.999".
  if (ofDay < 0) {
    ofDay += kMillisecondsPerDay;
    --day;
  }
  return dateText(day) + " " + timeText(ofDay);
}
