// Splitting a relative host path into its components and joining them
// again, and whether one key lies below another (path_components.h).
#include "common/files/path_components.h"

std::vector<std::string_view> pathComponents(std::string_view path, std::string_view separators) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const std::size_t end = path.find_first_of(separators);
    const std::string_view part = path.substr(0, end);
    if (!part.empty() && part != ".") parts.push_back(part);
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return parts;
}

std::string joinedComponents(const std::vector<std::string_view>& parts, std::size_t count, char separator) {
  std::string joined;
  for (std::size_t i = 0; i < count && i < parts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += parts[i];
  }
  return joined;
}

bool isAtOrBelow(std::string_view folder, std::string_view key, char separator) {
  return folder == key || (folder.size() > key.size() && folder.starts_with(key) && folder[key.size()] == separator);
}
