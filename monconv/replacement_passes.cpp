// Grouping replacement rows into passes and running one pass over a text.
#include "monconv/replacement_passes.h"

#include <algorithm>

namespace {

unsigned char foldCase(unsigned char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

std::string foldedCopy(std::string_view text) {
  std::string folded(text);
  for (char& byte : folded) byte = static_cast<char>(foldCase(static_cast<unsigned char>(byte)));
  return folded;
}

// True when `text` placed at `offset` relative to the start of `fixed`
// (offset may be negative) shares at least one byte with it and agrees,
// letter case ignored, on every byte they share.
bool overlapsAgreeing(std::string_view fixed, std::string_view text, long offset) {
  const long from = std::max(0L, offset);
  const long to = std::min(static_cast<long>(fixed.size()), offset + static_cast<long>(text.size()));
  if (from >= to) return false;
  for (long at = from; at < to; ++at) {
    if (foldCase(static_cast<unsigned char>(fixed[static_cast<std::size_t>(at)])) !=
        foldCase(static_cast<unsigned char>(text[static_cast<std::size_t>(at - offset)]))) {
      return false;
    }
  }
  return true;
}

// True when an occurrence of `earlier`'s part could begin strictly inside
// an occurrence of `later`'s part.
bool beginsInside(const ReplacementRow& earlier, const ReplacementRow& later) {
  for (long offset = 1; offset < static_cast<long>(later.part.size()); ++offset) {
    if (overlapsAgreeing(later.part, earlier.part, offset)) return true;
  }
  return false;
}

// True when an occurrence of `later`'s part could share a byte with
// `earlier`'s replacement, wherever it stood, or, for an empty
// replacement, span the place where the earlier part was taken out.
bool touchesReplacement(const ReplacementRow& earlier, const ReplacementRow& later) {
  const long partLength = static_cast<long>(later.part.size());
  if (earlier.replacement.empty()) return partLength > 1;
  for (long offset = 1 - partLength; offset < static_cast<long>(earlier.replacement.size()); ++offset) {
    if (overlapsAgreeing(earlier.replacement, later.part, offset)) return true;
  }
  return false;
}

bool joinsPass(std::span<const ReplacementRow> group, const ReplacementRow& row) {
  return std::none_of(group.begin(), group.end(), [&](const ReplacementRow& earlier) {
    return beginsInside(earlier, row) || touchesReplacement(earlier, row);
  });
}

// Marks the byte pairs that may begin `part`, in any case of its letters.
void markPairs(ReplacementPass& pass, std::string_view part) {
  const auto first = foldCase(static_cast<unsigned char>(part.front()));
  for (int byte0 = 0; byte0 < 128; ++byte0) {
    if (foldCase(static_cast<unsigned char>(byte0)) != first) continue;
    for (int byte1 = 0; byte1 < 256; ++byte1) {
      const bool fits = part.size() == 1 || foldCase(static_cast<unsigned char>(byte1)) ==
                                                foldCase(static_cast<unsigned char>(part[1]));
      if (fits) pass.pairKinds[static_cast<std::size_t>(byte0 + 256 * byte1)] = ReplacementPass::candidate;
    }
  }
}

ReplacementPass makePass(std::span<const ReplacementRow> group) {
  ReplacementPass pass;
  pass.pairKinds.assign(65536, ReplacementPass::neither);
  for (int byte0 = 0x80; byte0 < 256; ++byte0) {
    for (int byte1 = 0; byte1 < 256; ++byte1) {
      pass.pairKinds[static_cast<std::size_t>(byte0 + 256 * byte1)] = ReplacementPass::doubleByte;
    }
  }
  for (const ReplacementRow& row : group) {
    markPairs(pass, row.part);
    pass.longestPart = std::max(pass.longestPart, row.part.size());
    const auto index = static_cast<uint8_t>(pass.rows.size());
    pass.rows.push_back({foldedCopy(row.part), row.replacement});
    const auto first = static_cast<unsigned char>(row.part.front());
    pass.rowsStartingWith[foldCase(first)].push_back(index);
    if (first >= 'a' && first <= 'z') pass.rowsStartingWith[first - ('a' - 'A')].push_back(index);
    if (first >= 'A' && first <= 'Z') pass.rowsStartingWith[first].push_back(index);
  }
  return pass;
}

// True when the folded `part` matches `text` at `at`, letter case ignored.
bool matchesAt(const unsigned char* text, std::size_t at, const std::string& part) {
  for (std::size_t k = 0; k < part.size(); ++k) {
    if (foldCase(text[at + k]) != static_cast<unsigned char>(part[k])) return false;
  }
  return true;
}

// The first row of `pass` whose part matches at the boundary `at`, or null.
const ReplacementPass::Row* firstMatchingRow(const ReplacementPass& pass, const unsigned char* text,
                                             std::size_t length, std::size_t at) {
  for (const uint8_t index : pass.rowsStartingWith[text[at]]) {
    const ReplacementPass::Row& row = pass.rows[index];
    if (length - at >= row.foldedPart.size() && matchesAt(text, at, row.foldedPart)) return &row;
  }
  return nullptr;
}

}  // namespace

std::vector<ReplacementPass> planReplacementPasses(std::span<const ReplacementRow> rows) {
  std::vector<ReplacementPass> passes;
  std::size_t groupStart = 0;
  for (std::size_t next = 1; next <= rows.size(); ++next) {
    if (next == rows.size() || !joinsPass(rows.subspan(groupStart, next - groupStart), rows[next])) {
      passes.push_back(makePass(rows.subspan(groupStart, next - groupStart)));
      groupStart = next;
    }
  }
  return passes;
}

std::size_t applyReplacementPassTo(std::string_view text, const ReplacementPass& pass, bool final,
                                   Text& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t length = text.size();
  const ReplacementPass::PairKind* pairKinds = pass.pairKinds.data();
  // Without the end of the text, a position is decided only when the
  // longest part (and a whole double-byte character) fits after it.
  const std::size_t keep = std::max<std::size_t>(pass.longestPart, 2);
  const std::size_t stopAt = final ? length : (length + 1 > keep ? length + 1 - keep : 0);
  std::size_t copied = 0;  // bytes before this are in `out`
  std::size_t at = 0;      // always a character boundary
  while (at < stopAt) {
    // The last byte has no second; 0 stands for it (a text holds no zero).
    const unsigned second = at + 1 < length ? bytes[at + 1] : 0;
    const ReplacementPass::PairKind kind = pairKinds[bytes[at] + 256 * second];
    if (kind == ReplacementPass::neither) {
      ++at;
      continue;
    }
    if (kind == ReplacementPass::doubleByte) {  // a lone last byte ends the scan
      at += 2;
      continue;
    }
    const ReplacementPass::Row* match = firstMatchingRow(pass, bytes, length, at);
    if (match == nullptr) {
      ++at;
      continue;
    }
    out.append(text.substr(copied, at - copied));
    out.append(match->replacement);
    at += match->foldedPart.size();
    copied = at;
  }
  const std::size_t consumed = final ? length : at;
  out.append(text.substr(copied, consumed - copied));
  return consumed;
}

Text applyReplacementPass(std::string_view text, const ReplacementPass& pass) {
  Text result;
  result.reserve(text.size() + text.size() / 8);
  applyReplacementPassTo(text, pass, true, result);
  return result;
}

namespace {

// The passes from `stage` on, fed with `piece`: each pass keeps what it
// could not decide yet in `pending` and hands what it wrote to the next.
void feedPasses(std::span<const ReplacementPass> passes, std::size_t stage, std::string_view piece,
                bool final, std::vector<Text>& pending, std::vector<Text>& written, Text& result) {
  Text& input = pending[stage];
  input.append(piece);
  const bool last = stage + 1 == passes.size();
  Text& output = last ? result : written[stage];
  if (!last) output.clear();
  const std::size_t consumed = applyReplacementPassTo(input, passes[stage], final, output);
  input.erase(0, consumed);
  if (!last) feedPasses(passes, stage + 1, output, final, pending, written, result);
}

}  // namespace

Text applyReplacementPasses(std::string_view text, std::span<const ReplacementPass> passes,
                            std::size_t chunkSize) {
  if (passes.empty()) return Text(text);
  chunkSize = std::max<std::size_t>(chunkSize, 1);
  Text result;
  result.reserve(text.size() + text.size() / 8);
  std::vector<Text> pending(passes.size());
  std::vector<Text> written(passes.size());
  std::size_t offset = 0;
  bool final = false;
  while (!final) {
    final = text.size() - offset <= chunkSize;
    const std::string_view piece = text.substr(offset, chunkSize);
    offset += piece.size();
    feedPasses(passes, 0, piece, final, pending, written, result);
  }
  return result;
}
