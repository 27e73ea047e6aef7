// Rewriting a monster equipment file's text with the keyword table.
#include "monconv/keyword_table.h"

Text applyKeywordTable(std::string_view text) {
  Text current(text);
  for (const KeywordRow& row : keywordTable) {
    current = replaceOccurrences(current, row.sourceText, row.targetText, 1, std::nullopt, false);
  }
  return current;
}
