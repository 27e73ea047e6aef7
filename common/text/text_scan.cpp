// Boundary-respecting search: memchr/memmem candidates checked against the
// double-byte character rule.
#include "common/text/text_scan.h"

#include <cstring>

#include "common/text/gbk_chars.h"

namespace {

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
  const char first = part.front();
  if (!caseSensitive_ && isAsciiLetter(first)) {
    firstLower_ = static_cast<unsigned char>(lowerAscii(first));
    firstUpper_ = static_cast<unsigned char>(upperAscii(first));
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
  return caseSensitive_  // memmem found the exact bytes
         || textEqualIgnoringCase(part_, text_.substr(pos, part_.size()));
}

// Whether `pos` (at or after knownBoundary_) is a character boundary; the
// known boundary moves up to it, or past it when it is a second byte.
bool BoundaryFinder::isBoundary(std::size_t pos) {
  const bool boundary = isCharBoundary(text_, knownBoundary_, pos);
  knownBoundary_ = boundary ? pos : pos + 1;
  return boundary;
}
