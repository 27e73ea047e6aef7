// Fixture access and whole-table reads for the catalogue tests.
#include "tests/paradox/table_files.h"

#include "tests/support/server_dir.h"

// The fixture helpers build on one another: a file is read once as raw bytes, which tests either
// patch in place with the put helpers or split into lines and then cells. allRecords turns a
// parsed table into plain texts that can be compared with such cells.
ByteBuffer fixtureBytes(const std::string& name) {
  return readBytes(std::string(CATALOGUE_FIXTURES) + "/" + name);
}

std::vector<std::string> fixtureLines(const std::string& name) {
  std::vector<std::string> lines;
  const std::string text = fixtureBytes(name);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline is kept too: its end becomes the text size, and the next start
    // then lies beyond it, which ends the loop.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A line with n tabs gives n + 1 cells, so an empty line gives one empty cell.
std::vector<std::string> cellsOf(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

// Both bytes must already exist, as nothing is appended; 0x1234 is stored as 34 12.
void putU16(ByteBuffer& file, size_t at, uint32_t value) {
  file[at] = static_cast<char>(value & 0xFF);
  file[at + 1] = static_cast<char>(value >> 8);
}

void putU32(ByteBuffer& file, size_t at, uint32_t value) {
  putU16(file, at, value & 0xFFFF);
  putU16(file, at + 2, value >> 16);
}

std::vector<std::vector<Text>> allRecords(const ParadoxTable& table) {
  std::vector<std::vector<Text>> records;
  for (size_t r = 0; r < table.records.size(); ++r) {
    std::vector<Text> fields;
    for (size_t f = 0; f < table.fields.size(); ++f)
      fields.push_back(paradoxRecordText(table, r, static_cast<int32_t>(f)));
    records.push_back(std::move(fields));
  }
  return records;
}
