// The names listings delivered and the host entries they came from
// (listed_names.h), kept for the life of the program, one table per
// directory as the program names it.
#include "common/files/listed_names.h"

#include <map>

#include "common/files/host_paths.h"

namespace {

// Directory (as the program wrote it) -> delivered name -> host path.
std::map<std::string, std::map<Text, std::string>, std::less<>>& listed() {
  static std::map<std::string, std::map<Text, std::string>, std::less<>> names;
  return names;
}

// `name` with "~<n>" before its extension ('.' is never part of a
// two-byte GBK character, so the last one ends the stem).
Text numbered(const Text& name, int n) {
  const std::size_t dot = name.rfind('.');
  const std::size_t at = dot == Text::npos || dot == 0 ? name.size() : dot;
  return name.substr(0, at) + "~" + std::to_string(n) + name.substr(at);
}

}  // namespace

void forgetListedNames(std::string_view directory) {
  if (auto found = listed().find(directory); found != listed().end()) listed().erase(found);
}

Text deliverListedName(std::string_view directory, const Text& name, const std::string& hostDirectory,
                       const std::string& hostName) {
  std::map<Text, std::string>& names = listed()[std::string(directory)];
  Text delivered = name;
  for (int n = 2; names.count(delivered) != 0; ++n) delivered = numbered(name, n);
  names.emplace(delivered, hostPathIn(hostDirectory, hostName));
  return delivered;
}

std::optional<std::string> listedHostPath(std::string_view path) {
  // Every directory a listing delivered names in is tried as a prefix: a
  // handful at most.
  for (const auto& [directory, names] : listed()) {
    if (path.size() <= directory.size() || path.substr(0, directory.size()) != directory) continue;
    const auto found = names.find(Text(path.substr(directory.size())));
    if (found != names.end()) return found->second;
  }
  return std::nullopt;
}
