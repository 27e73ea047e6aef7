// The temporary name of a file (temp_name.h).
#include "common/files/temp_name.h"

#include <cstdint>
#include <string_view>

#include "common/files/host_paths.h"

namespace {

// The longest name a file system takes (bytes on Linux; Windows counts
// UTF-16 units, never more than the GBK bytes of a name).
constexpr std::size_t kLongestName = 255;

// A short hash of a name: FNV-1a, 32 bits, in eight hex digits.
std::string nameHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  constexpr char kHex[] = "0123456789abcdef";
  std::string digits(8, '0');
  for (int i = 7; i >= 0; --i, hash >>= 4) digits[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
  return digits;
}

}  // namespace

std::string tempPathOf(const std::string& target) {
  return hostPathIn(hostDirectoryOf(target), tempNameOf(hostBaseName(target)));
}

bool isTempNameOf(std::string_view candidate, std::string_view name) { return candidate == tempNameOf(name); }

// The name's start is cut at a character boundary, so the temporary name
// is still one name per target.
std::string tempNameOf(std::string_view name) {
  std::string temp = ".";
  temp.append(name).append(".tmp");
  if (temp.size() > kLongestName) {
    const std::size_t room = kLongestName - std::string_view(".~.tmp").size() - 8;
    // Built by appending: GCC 12 reports a false overlap (-Wrestrict) for
    // a literal joined to a temporary string here.
    temp = ".";
    temp += hostNamePrefix(name, room);
    temp += "~";
    temp += nameHash(name);
    temp += ".tmp";
  }
  return temp;
}
