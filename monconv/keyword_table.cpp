// Rewriting a monster equipment file's text with the keyword table.
#include "monconv/keyword_table.h"

#include <vector>

#include "monconv/replacement_passes.h"

namespace {

// The table's rows grouped into passes, planned once. For this table that
// is two passes: "DropItem" ends in the "m" that begins "Magic", so the
// two must not share a scan; every other row can.
const std::vector<ReplacementPass>& keywordPasses() {
  static const std::vector<ReplacementPass> passes = [] {
    std::vector<ReplacementRow> rows;
    for (const KeywordRow& row : keywordTable) rows.push_back({row.sourceText, row.targetText});
    return planReplacementPasses(rows);
  }();
  return passes;
}

}  // namespace

Text applyKeywordTable(std::string_view text) { return applyReplacementPasses(text, keywordPasses()); }
