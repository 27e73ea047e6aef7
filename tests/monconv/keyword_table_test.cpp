// The keyword rewrite of a monster equipment file's text: the renames the
// server engines depend on, and that a converted text converts to itself.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/text/text.h"
#include "monconv/keyword_table.h"

namespace {

struct RenameCase {
  const char* what;
  std::string before;
  std::string after;
};

TEST(KeywordTable, RenamesSectionHeaderAndKeys) {
  // Some rows depend on the order of replacement. ARMRINGLNAME holds RINGLNAME, so replacing the
  // ring first would give ARMUseItems7. In DropIteMagic, replacing DropItem first would match
  // across the M and give DropUseItemagic. In \x81Magic the M belongs to the GBK character, so
  // only "agic" is left and nothing matches.
  const RenameCase cases[] = {
      {"header in lower case", "[baseinfo]\r\n", "[Info]\r\n"},
      {"header as the source engine writes it", "[BaseInfo]\r\nName=x\r\n", "[Info]\r\nName=x\r\n"},
      {"left armring before the ring row", "ARMRINGLNAME=a", "UseItems5=a"},
      {"right armring before the ring row", "ARMRINGRNAME=a", "UseItems6=a"},
      {"rings", "RingLName=a\r\nRINGRNAME=b", "UseItems7=a\r\nUseItems8=b"},
      {"key inside a longer word", "MagicList=1", "UseSkillList=1"},
      {"drop rate", "DropItemRate=5", "DropUseItemRate=5"},
      {"every slot",
       "DressName WeaponName RightHandName NecklaceName HelmetName ArmRingLName ArmRingRName "
       "RingLName RingRName BujukName BeltName BootsName CharmName",
       "UseItems0 UseItems1 UseItems2 UseItems3 UseItems4 UseItems5 UseItems6 "
       "UseItems7 UseItems8 UseItems9 UseItems10 UseItems11 UseItems12"},
      {"in a value too", "Name=magic", "Name=UseSkill"},
      {"Magic is replaced before DropItem", "DropIteMagic", "DropIteUseSkill"},
      {"no keyword", "Name=\xD7\xE6\xC2\xEA\r\n\r\n", "Name=\xD7\xE6\xC2\xEA\r\n\r\n"},
      {"second byte of a GBK character is not a letter", "\x81Magic", "\x81Magic"},
      {"GBK character right before a key", "\xD7\xE6Magic", "\xD7\xE6UseSkill"},
      {"lone lead byte at the end", "magic\x81", "UseSkill\x81"},
      {"empty", "", ""},
  };
  for (const RenameCase& c : cases) {
    EXPECT_EQ(applyKeywordTable(c.before), c.after) << c.what;
  }
}

// Texts of keyword pieces in random case, GBK characters (some with an
// ASCII letter as their second byte), CR LF and fillers.
std::string randomMonsterText(std::mt19937& random) {
  // Some pieces are parts of keywords, so that neighbours can join into one: ARM, RING and LNAME
  // make ARMRINGLNAME. A lone \x81 takes the first byte of the next piece as its second byte,
  // which can hide a keyword.
  static const char* const pieces[] = {
      "[BaseInfo]", "[baseinfo", "Magic", "DropItem", "DropIte", "agic", "DRESSNAME", "WEAPONNAME",
      "RIGHTHANDNAME", "NECKLACENAME", "HELMETNAME", "ARMRINGLNAME", "ARMRINGRNAME", "ARM",
      "RINGLNAME", "RINGRNAME", "RING", "LNAME", "BUJUKNAME", "BELTNAME", "BOOTSNAME", "CHARMNAME",
      "C", "M", "NAME", "=", "\r\n", " ", "\x81", "\xD7\xE6", "\x81M", "\xB0[", "UseItems", "0",
  };
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 24);
  std::bernoulli_distribution flip(0.3);
  std::string text;
  for (int n = length(random); n > 0; --n) {
    std::string piece = pieces[pick(random)];
    for (char& byte : piece) {
      // Flipping 0x20 changes the case of an ASCII letter, as M 0x4D to m 0x6D. The cast is needed
      // because std::isalpha is undefined for the negative values that bytes from 0x80 up have
      // where char is signed.
      if (flip(random) && std::isalpha(static_cast<unsigned char>(byte))) byte ^= 0x20;
    }
    text += piece;
  }
  return text;
}

TEST(KeywordTable, ConvertingAgainChangesNothing) {
  // The fixed seed repeats the same texts on each run with the same library, so a failure can be
  // reproduced.
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    const Text once = applyKeywordTable(randomMonsterText(random));
    // Holds only while no replacement, alone or with the text beside it, forms a keyword again:
    // DropItem becomes DropUseItem, which no longer contains DropItem.
    ASSERT_EQ(applyKeywordTable(once), once) << "text: " << once;
  }
}

}  // namespace
