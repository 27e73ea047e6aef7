// Feeds arbitrary bytes to the Paradox reader as a table file and reads
// every field of every record it accepts: nothing may read outside the
// bytes, crash, or hang.
#include <cstddef>
#include <cstdint>

#include "setconv/paradox/paradox_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<ParadoxTable> table =
      parseParadoxTable(ByteBuffer(reinterpret_cast<const char*>(data), size));
  if (!table) return 0;
  size_t total = 0;
  for (size_t r = 0; r < table->records.size(); ++r)
    for (size_t f = 0; f < table->fields.size(); ++f)
      total += paradoxRecordText(*table, r, static_cast<int32_t>(f)).size();
  paradoxFieldNumber(*table, "StdMode");
  return total == SIZE_MAX ? 1 : 0;
}
