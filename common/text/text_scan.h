// Finding a part inside a text at character boundaries, shared by
// splitAt, positionOf and replaceOccurrences.
//
// Candidates are found with memchr/memmem, then checked against the
// boundary rule: a position is a boundary unless it is the second byte of
// a double-byte character. Whether a candidate is one follows from the
// run of bytes of 0x80 or more just before it, looked at back to the last
// position already known to be a boundary (isCharBoundary in
// gbk_chars.h), so a whole scan stays linear.
#pragma once

#include <cstddef>
#include <string_view>

class BoundaryFinder {
 public:
  // Looks for `part` (not empty) in `text`; with `caseSensitive` false,
  // single-byte ASCII letters match without regard to case.
  BoundaryFinder(std::string_view text, std::string_view part, bool caseSensitive);

  // The position of the first match at or after `from` that begins at a
  // character boundary, or npos. `from` must be a boundary and must not
  // lie before the end of an earlier match returned by this finder.
  //   BoundaryFinder("\x81|a|", "|", true).next(0) == 3
  std::size_t next(std::size_t from);

  static constexpr std::size_t npos = std::string_view::npos;

 private:
  std::size_t nextCandidate(std::size_t from);
  bool matchesAt(std::size_t pos) const;
  bool isBoundary(std::size_t pos);

  std::string_view text_;
  std::string_view part_;
  bool caseSensitive_;
  std::size_t knownBoundary_ = 0;  // a boundary at or before every later candidate
  // Case-insensitive search for a letter: the next position of each case
  // of the part's first byte, kept between calls so neither is searched
  // for twice over the same bytes.
  unsigned char firstLower_ = 0, firstUpper_ = 0;
  std::size_t nextLower_ = 0, nextUpper_ = 0;
  bool lowerValid_ = false, upperValid_ = false;
};
