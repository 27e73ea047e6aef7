// The components of a relative host path, as the platforms' opened
// folders key them: split at the host's separators, "." and empty
// components left out, joined again with one separator, and whether one
// such key lies at or below another.
//   pathComponents("Envir//./MonUseItems/a.txt", "/") == {"Envir", "MonUseItems", "a.txt"}
//   joinedComponents({"Envir", "MonUseItems", "a.txt"}, 2, '/') == "Envir/MonUseItems"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The components of `path` between any of the bytes of `separators`.
std::vector<std::string_view> pathComponents(std::string_view path, std::string_view separators);

// The first `count` of `parts` joined by `separator`.
std::string joinedComponents(const std::vector<std::string_view>& parts, std::size_t count, char separator);

// True when the joined path `folder` is `key` or lies below it.
//   isAtOrBelow("Envir/MonUseItems", "Envir", '/') && !isAtOrBelow("Envir2", "Envir", '/')
bool isAtOrBelow(std::string_view folder, std::string_view key, char separator);
