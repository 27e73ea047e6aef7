// Reads a Paradox table file in two steps, its size and header and then
// the rest, through the file layer.
#include "setconv/paradox/paradox_file.h"

#include "common/files/files.h"
#include "setconv/paradox/paradox_limits.h"

namespace {

// Enough for any header: its size is a 16-bit value.
constexpr std::size_t kHeaderRead = 0x10000;

// True when a table file of `size` bytes whose first bytes are `head` is
// worth reading whole: within the size limit, and with a sound header
// whose records fit the limits and the file.
bool worthReading(std::string_view head, uint64_t size) {
  if (size > kMaxTableFileBytes) return false;
  const std::optional<ParadoxHeader> header = readParadoxHeader(head);
  return header && tableFitsLimits(*header, size);
}

}  // namespace

std::optional<ParadoxTable> readParadoxTableFile(const Text& path) {
  ReadOutcome outcome = ReadOutcome::Unreadable;
  ByteBuffer file = readWholeFileIf(path, kHeaderRead, worthReading, &outcome);
  if (outcome != ReadOutcome::Read) return std::nullopt;
  return parseParadoxTable(std::move(file));
}
