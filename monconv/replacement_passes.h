// Applying a list of text replacements in fewer passes than one per row,
// with the very result of applying them one after another.
//
// Each row is a case-insensitive replaceOccurrences: left to right, at
// character boundaries, never overlapping, emitted text not searched again,
// each row working on the result of the row before. Consecutive rows are
// grouped into one pass when a single scan, trying the group's rows in
// order at each character boundary, provably gives the same text. That
// holds for rows i < j of a group when
//   - no occurrence of row i's part can begin inside an occurrence of row
//     j's part (else the scan would take j's part where row i, run first,
//     had already taken its own), and
//   - no occurrence of row j's part can share a byte with row i's
//     replacement, nor span the place of an empty one (else running j
//     after i would find a part that the single scan, which never searches
//     emitted text, would not).
// Under these two conditions every match of the rows in sequence lies in
// text that no earlier row touched, so taking, at each boundary, the first
// row that matches there makes the same choices as the rows in sequence.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/text.h"

// One row: `part` (non-empty) and `replacement`, both ASCII.
struct ReplacementRow {
  std::string_view part;
  std::string_view replacement;
};

// Rows that one scan applies together.
struct ReplacementPass {
  struct Row {
    std::string foldedPart;  // the part in lower case
    std::string_view replacement;
  };
  std::vector<Row> rows;  // in table order
  // For each byte value, the indexes into `rows` of the rows whose part
  // begins with that byte in either case, in table order.
  std::array<std::vector<uint8_t>, 128> rowsStartingWith;
  // For each pair of bytes (first + 256 * second): whether a character
  // boundary followed by them may begin a part (candidate), is a
  // double-byte character, or neither. Lets the scan pass over most
  // positions with one look-up.
  enum PairKind : uint8_t { neither = 0, candidate = 1, doubleByte = 2 };
  std::vector<PairKind> pairKinds;  // 65536 entries
  std::size_t longestPart = 0;
};

// The passes that apply `rows` (all ASCII, parts non-empty, at most 255
// rows) with the result of applying them one after another.
//   planReplacementPasses({{"Magic","UseSkill"},{"DropItem","DropUseItem"}})
//   gives two passes: "DropItem" ends in the "M" that begins "Magic".
std::vector<ReplacementPass> planReplacementPasses(std::span<const ReplacementRow> rows);

// `text` after one scan of `pass`: at each character boundary the first
// row whose part matches there (ASCII letters in any case) is replaced and
// the scan goes on after the match; other characters are copied, both
// bytes of a double-byte character together.
//   applyReplacementPass("magicX", planReplacementPasses(
//       {{"Magic","UseSkill"}})[0]) == "UseSkillX"
Text applyReplacementPass(std::string_view text, const ReplacementPass& pass);

// One scan of `pass` over the beginning of a longer text of which `text`
// is the part at hand: appends to `out` what the scan writes and returns
// how many bytes of `text` it has decided. With `final` (the text ends
// here) that is all of them; otherwise the scan stops at the first
// character boundary after which the longest part or a double-byte
// character might not fit, and the caller passes the rest again with the
// bytes that follow it.
//   applyReplacementPassTo("magic ma", magicPass, false, out) == 5,
//   with out == "UseSkill": " ma" might begin "magic"
std::size_t applyReplacementPassTo(std::string_view text, const ReplacementPass& pass, bool final,
                                   Text& out);

// `text` with `passes` applied one after another, the same as calling
// applyReplacementPass for each, but streamed through them `chunkSize`
// bytes at a time, so that no whole-size intermediate text is made and
// each piece is still in the cache for the next pass.
//   applyReplacementPasses(text, planReplacementPasses(rows))
Text applyReplacementPasses(std::string_view text, std::span<const ReplacementPass> passes,
                            std::size_t chunkSize = 1 << 16);
