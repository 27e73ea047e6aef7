// Reads a Paradox table file in two steps, its size and header and then
// the rest, through the file layer.
#include "setconv/paradox/paradox_file.h"

#include "common/files/files.h"
#include "setconv/paradox/paradox_limits.h"

namespace {

// Enough for any header: its size is a 16-bit value.
constexpr std::size_t kHeaderRead = 0x10000;

// Whether a table file of `size` bytes whose first bytes are `head` is
// worth reading whole: within the size limit, and with a sound header
// whose records fit the limits and the file. Why not, when it is not.
TableFileProblem judgeHead(std::string_view head, uint64_t size) {
  if (size > kMaxTableFileBytes) return TableFileProblem::TooLarge;
  const std::optional<ParadoxHeader> header = readParadoxHeader(head);
  if (!header) return TableFileProblem::Damaged;
  if (header->numRecords > kMaxTableRecords) return TableFileProblem::TooLarge;
  return tableFitsLimits(*header, size) ? TableFileProblem::None : TableFileProblem::Damaged;
}

}  // namespace

std::optional<ParadoxTable> readParadoxTableFile(const Text& path, TableFileProblem* problem) {
  TableFileProblem ignored;
  TableFileProblem& result = problem ? *problem : ignored;
  // A file that is never judged could not be opened as a regular file.
  result = TableFileProblem::NotAFile;
  const auto worthReading = [&result](std::string_view head, uint64_t size) {
    result = judgeHead(head, size);
    return result == TableFileProblem::None;
  };
  ReadOutcome outcome = ReadOutcome::Unreadable;
  ByteBuffer file = readWholeFileIf(path, kHeaderRead, worthReading, &outcome);
  if (outcome == ReadOutcome::Missing) result = TableFileProblem::Missing;
  if (outcome != ReadOutcome::Read) {
    // Judged sound but not read to its end: it could not be read.
    if (result == TableFileProblem::None) result = TableFileProblem::NotAFile;
    return std::nullopt;
  }
  std::optional<ParadoxTable> table = parseParadoxTable(std::move(file));
  if (!table) result = TableFileProblem::Damaged;
  return table;
}
