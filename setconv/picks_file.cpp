// The picks file's lines, written and read back, the newest picks file of
// the backups folder, and the picks matched with the suits.
#include "setconv/picks_file.h"

#include <map>
#include <tuple>
#include <utility>

#include "common/files/files.h"
#include "setconv/conversion_run.h"
#include "setconv/kestrane_state.h"
#include "setconv/suit_records.h"

namespace {

constexpr std::string_view kPicksEnd = ".picks";
constexpr std::string_view kToolEnd = " Kestrane";
constexpr std::size_t kStampLength = 15;  // "20270103-182301"

// Whether `fields` (a line split at TAB; an empty last column, field 30,
// gives no field) is a set-list line.
bool isSetListLine(const std::vector<std::string_view>& fields) {
  return fields.size() >= 5 && fields[4].starts_with(zeroBlock);
}

// The stamp and number of a picks file's name, after its run folder's
// ("<date>-<time> <tool>", a second run in one second " (n)") ("<stamp> Kestrane.picks" or
// "<stamp> Kestrane (n).picks"); none for any other name.
std::optional<std::pair<std::string, int32_t>> runOrderOf(std::string_view name) {
  if (!name.ends_with(kPicksEnd) || name.size() < kStampLength + kToolEnd.size() + kPicksEnd.size()) return {};
  std::string_view stem = name.substr(0, name.size() - kPicksEnd.size());
  const std::string_view stamp = stem.substr(0, kStampLength);
  if (stamp[8] != '-') return {};
  for (std::size_t i = 0; i < kStampLength; ++i) {
    if (i != 8 && (stamp[i] < '0' || stamp[i] > '9')) return {};
  }
  stem.remove_prefix(kStampLength);
  if (!stem.starts_with(kToolEnd)) return {};
  stem.remove_prefix(kToolEnd.size());
  if (stem.empty()) return std::make_pair(std::string(stamp), 1);
  if (!stem.starts_with(" (") || !stem.ends_with(")")) return {};
  const int32_t n = parseLeadingInt(stem.substr(2));
  if (n < 2 || intToText(n) + ")" != stem.substr(2)) return {};
  return std::make_pair(std::string(stamp), n);
}

}  // namespace

Text picksLine(int32_t number, std::string_view name, std::string_view itemText) {
  Text line = intToText(number);
  line.append("\t").append(name).append("\t").append(itemText).append("\r\n");
  return line;
}

std::vector<PickedSuit> readPicks(std::string_view bytes) {
  std::vector<PickedSuit> picks;
  bool setList = false;
  bool first = true;
  for (std::string_view line : splitAtViews(bytes, "\r\n")) {
    const std::vector<std::string_view> fields = splitAtViews(line, "\t");
    if (first) setList = isSetListLine(fields);
    first = false;
    if (setList) {
      if (isSetListLine(fields)) picks.push_back({parseLeadingInt(fields[0]), Text(fields[2]), Text(fields[3])});
      continue;
    }
    // Number TAB name TAB item text: the item text is the rest of the
    // line, TABs and all (TAB is ASCII, never the second byte of a GBK
    // character).
    const std::size_t nameAt = line.find('\t');
    const std::size_t itemsAt = nameAt == std::string_view::npos ? nameAt : line.find('\t', nameAt + 1);
    if (itemsAt == std::string_view::npos) continue;
    picks.push_back({parseLeadingInt(line.substr(0, nameAt)), Text(line.substr(nameAt + 1, itemsAt - nameAt - 1)),
                     Text(line.substr(itemsAt + 1))});
  }
  return picks;
}

Text newestPicksFile() {
  FileSearch search;
  Text newest;
  std::pair<std::string, int32_t> newestOrder;
  for (ListedFile file = firstMatchingFile(".\\" + backupsFolderName() + "\\*" + std::string(kPicksEnd), search);
       !file.name.empty(); file = nextMatchingFile(search)) {
    const auto order = runOrderOf(file.name);
    if (order && (newest.empty() || *order > newestOrder)) {
      newest = file.name;
      newestOrder = *order;
    }
  }
  return newest;
}

int32_t takePicks(const std::vector<PickedSuit>& picks, PickMatch match) {
  KestraneState& state = kestrane();
  SuitTable& table = state.suitTable;
  std::map<std::pair<int32_t, Text>, std::size_t> byNumber;
  std::multimap<Text, std::size_t> byName;
  for (std::size_t at = picks.size(); at-- > 0;) {
    // The last pick of a suit counts: a later line was written later.
    byNumber.emplace(std::make_pair(picks[at].number, picks[at].name), at);
  }
  for (std::size_t at = 0; at < picks.size(); ++at) byName.emplace(picks[at].name, at);
  std::vector<bool> taken(picks.size(), false);
  int32_t found = 0;
  const int32_t count = numberOfSuits();
  // A pick found by number and name is nobody's by name.
  std::vector<std::optional<std::size_t>> chosen(static_cast<std::size_t>(count));
  std::vector<Text> names(static_cast<std::size_t>(count));
  for (int32_t n = 1; n <= count; ++n) {
    names[suitIndex(n)] = mapSuitLine(state.suitLines[suitIndex(n)]).suitName;
    const auto exact = byNumber.find({n, names[suitIndex(n)]});
    if (exact == byNumber.end()) continue;
    chosen[suitIndex(n)] = exact->second;
    taken[exact->second] = true;
  }
  for (int32_t n = 1; n <= count; ++n) {
    const std::size_t index = suitIndex(n);
    if (!chosen[index] && match == PickMatch::NameToo) {
      const auto [from, to] = byName.equal_range(names[index]);
      for (auto it = from; it != to; ++it) {
        if (taken[it->second]) continue;
        chosen[index] = it->second;
        taken[it->second] = true;
        break;
      }
    }
    if (!chosen[index]) continue;
    table.suitNames[index] = names[index];
    table.itemTexts[index] = picks[*chosen[index]].itemText;
    state.picked[index] = true;
    state.picksText += picksLine(n, names[index], table.itemTexts[index]);
    ++found;
  }
  return found;
}
