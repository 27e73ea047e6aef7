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

ReplacementPass makePass(std::span<const ReplacementRow> group) {
  ReplacementPass pass;
  for (const ReplacementRow& row : group) {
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

Text applyReplacementPass(std::string_view text, const ReplacementPass& pass) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t length = text.size();
  Text result;
  result.reserve(length + length / 8);
  std::size_t copied = 0;  // bytes before this are in `result`
  std::size_t at = 0;      // always a character boundary
  while (at < length) {
    const unsigned char byte = bytes[at];
    if (byte >= 0x80) {  // a double-byte character; a lone last byte ends the scan
      at += 2;
      continue;
    }
    const ReplacementPass::Row* match = nullptr;
    for (const uint8_t index : pass.rowsStartingWith[byte]) {
      const ReplacementPass::Row& row = pass.rows[index];
      if (length - at >= row.foldedPart.size() && matchesAt(bytes, at, row.foldedPart)) {
        match = &row;
        break;
      }
    }
    if (match == nullptr) {
      ++at;
      continue;
    }
    result.append(text.substr(copied, at - copied));
    result.append(match->replacement);
    at += match->foldedPart.size();
    copied = at;
  }
  result.append(text.substr(copied));
  return result;
}
