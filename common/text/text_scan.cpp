// Boundary-respecting search: memchr/memmem candidates checked against the
// double-byte character rule.
#include "common/text/text_scan.h"

#include <cstring>

namespace {

bool isLead(char c) { return static_cast<unsigned char>(c) >= 0x80; }

unsigned char lowerAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

bool isAsciiLetter(unsigned char c) { return lowerAscii(c) >= 'a' && lowerAscii(c) <= 'z'; }

// Position of the byte `c` at or after `from` in `text`, or npos.
std::size_t findByte(std::string_view text, unsigned char c, std::size_t from) {
  if (from >= text.size()) return std::string_view::npos;
  const void* hit = std::memchr(text.data() + from, c, text.size() - from);
  return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data())
             : std::string_view::npos;
}

}  // namespace

BoundaryFinder::BoundaryFinder(std::string_view text, std::string_view part, bool caseSensitive)
    : text_(text), part_(part), caseSensitive_(caseSensitive) {
  const auto first = static_cast<unsigned char>(part.front());
  if (!caseSensitive_ && isAsciiLetter(first)) {
    firstLower_ = lowerAscii(first);
    firstUpper_ = static_cast<unsigned char>(firstLower_ - ('a' - 'A'));
  }
}

std::size_t BoundaryFinder::next(std::size_t from) {
  if (from > knownBoundary_) knownBoundary_ = from;
  // From here on `from` may be the second byte of a character: candidates
  // are checked against knownBoundary_, not against it.
  while (from < text_.size() && text_.size() - from >= part_.size()) {
    const std::size_t candidate = nextCandidate(from);
    if (candidate == npos || text_.size() - candidate < part_.size()) return npos;
    if (isBoundary(candidate) && matchesAt(candidate)) return candidate;
    from = candidate + 1;
  }
  return npos;
}

// The next position at or after `from` whose first byte can begin a match
// (for the case-sensitive search: where the whole part occurs).
std::size_t BoundaryFinder::nextCandidate(std::size_t from) {
  if (caseSensitive_) {
#ifdef _WIN32
    // The Windows C library has no memmem.
    return text_.find(part_, from);
#else
    const void* hit = memmem(text_.data() + from, text_.size() - from, part_.data(), part_.size());
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data()) : npos;
#endif
  }
  if (firstLower_ == 0) return findByte(text_, static_cast<unsigned char>(part_.front()), from);
  if (!lowerValid_ || (nextLower_ != npos && nextLower_ < from)) {
    nextLower_ = findByte(text_, firstLower_, from);
    lowerValid_ = true;
  }
  if (!upperValid_ || (nextUpper_ != npos && nextUpper_ < from)) {
    nextUpper_ = findByte(text_, firstUpper_, from);
    upperValid_ = true;
  }
  return nextLower_ < nextUpper_ ? nextLower_ : nextUpper_;
}

// Whether the part's bytes stand at `pos`. Without case, an ASCII letter
// of the part matches either case; both bytes of a double-byte character
// of the part must be equal, so its second byte is never folded.
bool BoundaryFinder::matchesAt(std::size_t pos) const {
  if (caseSensitive_) return true;  // memmem found the exact bytes
  const char* at = text_.data() + pos;
  for (std::size_t i = 0; i < part_.size(); ++i) {
    const auto p = static_cast<unsigned char>(part_[i]);
    const auto t = static_cast<unsigned char>(at[i]);
    if (isLead(part_[i])) {
      if (t != p) return false;
      if (i + 1 < part_.size()) {
        ++i;
        if (at[i] != part_[i]) return false;
      }
    } else if (lowerAscii(t) != lowerAscii(p)) {
      return false;
    }
  }
  return true;
}

// Whether `pos` (at or after knownBoundary_) is a character boundary. The
// bytes of 0x80 or more just before it, back to a byte below 0x80 or to
// the known boundary, pair up as double-byte characters from their start.
bool BoundaryFinder::isBoundary(std::size_t pos) {
  if (pos == knownBoundary_ || !isLead(text_[pos - 1])) {
    knownBoundary_ = pos;
    return true;
  }
  std::size_t runStart = pos - 1;
  while (runStart > knownBoundary_ && isLead(text_[runStart - 1])) --runStart;
  const bool boundary = (pos - runStart) % 2 == 0;
  knownBoundary_ = boundary ? pos : pos + 1;
  return boundary;
}
