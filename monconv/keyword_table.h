// The keyword table of the monster equipment files: the section header and
// the fifteen keys that the target engine names differently, and the
// rewrite of a file's text with it.
#pragma once

#include <array>
#include <string_view>

#include "common/text/text.h"

// One rename: every occurrence of `sourceText` (ASCII letters in any case)
// becomes `targetText`, written exactly as here.
struct KeywordRow {
  std::string_view sourceText;
  std::string_view targetText;
};

// The sixteen rows, in the order they are applied. Rows 9 and 10 must come
// before 11 and 12: "RINGLNAME" and "RINGRNAME" end the armring keys.
inline constexpr std::array<KeywordRow, 16> keywordTable = {{
    {"[BaseInfo]", "[Info]"},
    {"Magic", "UseSkill"},
    {"DropItem", "DropUseItem"},
    {"DRESSNAME", "UseItems0"},
    {"WEAPONNAME", "UseItems1"},
    {"RIGHTHANDNAME", "UseItems2"},
    {"NECKLACENAME", "UseItems3"},
    {"HELMETNAME", "UseItems4"},
    {"ARMRINGLNAME", "UseItems5"},
    {"ARMRINGRNAME", "UseItems6"},
    {"RINGLNAME", "UseItems7"},
    {"RINGRNAME", "UseItems8"},
    {"BUJUKNAME", "UseItems9"},
    {"BELTNAME", "UseItems10"},
    {"BOOTSNAME", "UseItems11"},
    {"CHARMNAME", "UseItems12"},
}};

// `text` with the sixteen rows applied one after another, each row as
// replaceOccurrences(current, sourceText, targetText, 1, all, caseSensitive
// false) on the result of the row before.
//   applyKeywordTable("[baseinfo]\r\nArmRingLName=X\r\n")
//       == "[Info]\r\nUseItems5=X\r\n"
Text applyKeywordTable(std::string_view text);
