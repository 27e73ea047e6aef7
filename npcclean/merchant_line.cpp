// Cleanup of a merchant line: replaceBatch with TAB and space by "|".
#include "npcclean/merchant_line.h"

#include <array>

#include "npcclean/replace_batch.h"

Text cleanMerchantLine(std::string_view line) {
  static constexpr std::array<Replacement, 2> kSeparatorsToBar{{{"\t", "|"}, {" ", "|"}}};
  return replaceBatch(line, 1, std::nullopt, false, kSeparatorsToBar);
}
