// Backup runs' folder and marker names (run_name.h).
#include "common/files/run_name.h"

#include <ctime>

namespace {

constexpr std::string_view kMarkerEnd = ".unfinished";

// The number that `digits` spells when it is all ASCII digits, else -1.
int numberOf(std::string_view digits) {
  if (digits.empty()) return -1;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// "YYYYMMDD-HHMMSS" naming a real day and time (a leap second's 60 too,
// which strftime may write).
bool isDateAndTime(std::string_view stamp) {
  if (stamp.size() != 15 || stamp[8] != '-') return false;
  const int year = numberOf(stamp.substr(0, 4));
  const int month = numberOf(stamp.substr(4, 2));
  const int day = numberOf(stamp.substr(6, 2));
  const int hour = numberOf(stamp.substr(9, 2));
  const int minute = numberOf(stamp.substr(11, 2));
  const int second = numberOf(stamp.substr(13, 2));
  if (year < 0 || month < 1 || month > 12 || day < 1) return false;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int days = kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
  return day <= days && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 60;
}

}  // namespace

std::string runNameNow(std::string_view toolName) {
  const std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  // The programs are single-threaded: localtime's shared buffer is theirs.
  if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  std::string name = stamp;
  name.append(" ").append(toolName);
  return name;
}

std::string runFolderName(std::string_view name, int n) {
  std::string folder(name);
  if (n > 1) folder.append(" (").append(std::to_string(n)).append(")");
  return folder;
}

bool isRunFolderOf(std::string_view folder, std::string_view toolName) {
  constexpr std::size_t kStampLength = 15;  // "20261216-130522"
  if (folder.size() < kStampLength + 1 + toolName.size() || !isDateAndTime(folder.substr(0, kStampLength)) ||
      folder[kStampLength] != ' ' || folder.substr(kStampLength + 1, toolName.size()) != toolName) {
    return false;
  }
  const std::string_view rest = folder.substr(kStampLength + 1 + toolName.size());
  if (rest.empty()) return true;
  if (!rest.starts_with(" (") || !rest.ends_with(")")) return false;
  const std::string_view digits = rest.substr(2, rest.size() - 3);
  if (digits.size() > 3) return false;
  // Spelled as runFolderName spells it: no leading zero.
  const int n = digits.starts_with('0') ? -1 : numberOf(digits);
  return n >= 2 && n <= kRunFolderAttempts;
}

// Built by appending: GCC 12 reports a false -Wrestrict for a literal
// joined to a temporary string.
std::string markerName(std::string_view folderName) {
  std::string name = ".";
  name.append(folderName).append(kMarkerEnd);
  return name;
}

std::optional<std::string> folderOfMarker(std::string_view name) {
  if (name.size() <= 1 + kMarkerEnd.size() || !name.starts_with('.') || !name.ends_with(kMarkerEnd)) {
    return std::nullopt;
  }
  return std::string(name.substr(1, name.size() - 1 - kMarkerEnd.size()));
}
