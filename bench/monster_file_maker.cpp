// Monster equipment files for Talmere's benchmarks (see the header).
#include "bench/monster_file_maker.h"

#include <utility>

#include "bench/lcg.h"

namespace {

// `word` as the files write it: as given, upper case, lower case, or with
// random letters flipped.
std::string mixedCase(Lcg& random, std::string word) {
  const uint32_t form = random.next(4);
  for (char& byte : word) {
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    if (!letter) continue;
    if (form == 1) byte = static_cast<char>(byte & ~0x20);
    if (form == 2) byte = static_cast<char>(byte | 0x20);
    if (form == 3 && random.next(2) == 0) byte = static_cast<char>(byte ^ 0x20);
  }
  return word;
}

// One monster's section: the header, the thirteen slot keys, skills, drops,
// a Chinese name and a comment, CR LF lines (about 500 bytes).
void appendMonster(Lcg& random, std::string& out) {
  static const char* const slots[] = {
      "DressName", "WeaponName", "RightHandName", "NecklaceName", "HelmetName",
      "ArmRingLName", "ArmRingRName", "RingLName", "RingRName", "BujukName",
      "BeltName", "BootsName", "CharmName"};
  out += mixedCase(random, "[BaseInfo]") + "\r\n";
  out += "Name=\xD7\xE6\xC2\xEA\xCE\xC0\xCA\xBF" + std::to_string(random.next(100000)) + "\r\n";
  out += "Level=" + std::to_string(random.next(100)) + "\r\n";
  for (const char* slot : slots) {
    out += mixedCase(random, slot) + "=Item" + std::to_string(random.next(5000)) + "\r\n";
  }
  out += mixedCase(random, "Magic") + "=Skill" + std::to_string(random.next(60)) + "\r\n";
  out += mixedCase(random, "MagicList") + "=Fireball|Thunder\r\n";
  out += mixedCase(random, "DropItem") + "=" + std::to_string(random.next(2)) + "\r\n";
  out += mixedCase(random, "DropItemRate") + "=" + std::to_string(random.next(1000)) + "\r\n";
  out += "; comment for monster " + std::to_string(random.next(1000)) + "\r\n\r\n";
}

}  // namespace

std::vector<std::string> makeMonsterFiles(int count) {
  Lcg random(0x9E3779B97F4A7C15ull);
  std::vector<std::string> files;
  for (int i = 0; i < count; ++i) {
    const std::size_t size = 3000 + random.next(2000);
    std::string text;
    while (text.size() < size) appendMonster(random, text);
    files.push_back(std::move(text));
  }
  return files;
}

std::string monsterFileName(int index) {
  std::string name = "m";
  name += std::to_string(index);
  return name += ".txt";
}
