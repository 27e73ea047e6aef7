// Writes test item tables with pxlib: four fields (Idx, Name, StdMode,
// Price), records appended in the order given, blanks left as zero bytes.
#include "tests/support/item_table_writer.h"

// paradox.h declares its functions without C linkage for C++.
extern "C" {
#include <paradox.h>
}

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int kNameWidth = 30;

// pxlib reports errors through a callback; remember the first one so the
// writer can throw once control is back in C++.
void recordError(pxdoc_t* doc, int /*type*/, const char* message, void* /*data*/) {
  auto* first = static_cast<std::string*>(doc->errorhandler_user_data);
  if (first != nullptr && first->empty()) *first = message;
}

char* duplicate(pxdoc_t* doc, const char* text) {
  char* copy = static_cast<char*>(doc->malloc(doc, std::strlen(text) + 1, "field name"));
  std::strcpy(copy, text);
  return copy;
}

// The field array, allocated with pxlib's allocator: PX_create_file takes
// ownership of it.
pxfield_t* makeFields(pxdoc_t* doc, StdModeType type) {
  auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, 4 * sizeof(pxfield_t), "fields"));
  std::memset(fields, 0, 4 * sizeof(pxfield_t));
  fields[0] = {duplicate(doc, "Idx"), pxfLong, 4, 0};
  fields[1] = {duplicate(doc, "Name"), pxfAlpha, kNameWidth, 0};
  fields[2] = type == StdModeType::Short ? pxfield_t{duplicate(doc, "StdMode"), pxfShort, 2, 0}
                                         : pxfield_t{duplicate(doc, "StdMode"), pxfLong, 4, 0};
  fields[3] = {duplicate(doc, "Price"), pxfNumber, 8, 0};
  return fields;
}

void checkArguments(const std::vector<ItemRow>& rows, int level, int blockSizeKB,
                    StdModeType type) {
  if (level != 5 && level != 7) throw std::runtime_error("pxlib writes levels 5 and 7 only");
  if (blockSizeKB < 1 || blockSizeKB > 32) throw std::runtime_error("block size out of range");
  for (const ItemRow& row : rows) {
    if (row.name && (row.name->size() > kNameWidth || row.name->find('\0') != std::string::npos))
      throw std::runtime_error("name does not fit the Name field");
    if (row.stdMode && type == StdModeType::Short &&
        (*row.stdMode < -32767 || *row.stdMode > 32767))
      throw std::runtime_error("StdMode does not fit a short field");
  }
}

// One record's bytes; blank members stay zero.
std::string encodeRow(pxdoc_t* doc, const ItemRow& row, size_t number, StdModeType type) {
  const int modeWidth = type == StdModeType::Short ? 2 : 4;
  std::string record(4 + kNameWidth + modeWidth + 8, '\0');
  char* at = record.data();
  PX_put_data_long(doc, at, 4, static_cast<int>(number));
  at += 4;
  if (row.name && !row.name->empty())
    PX_put_data_alpha(doc, at, kNameWidth, const_cast<char*>(row.name->c_str()));
  at += kNameWidth;
  if (row.stdMode) {
    if (type == StdModeType::Short)
      PX_put_data_short(doc, at, 2, static_cast<short>(*row.stdMode));
    else
      PX_put_data_long(doc, at, 4, *row.stdMode);
  }
  at += modeWidth;
  PX_put_data_double(doc, at, 8, static_cast<double>(number) * 1.5);
  return record;
}

}  // namespace

void writeItemTable(const std::string& hostFile, const std::vector<ItemRow>& rows, int level,
                    int blockSizeKB, StdModeType type) {
  checkArguments(rows, level, blockSizeKB, type);
  std::remove(hostFile.c_str());
  std::string error;
  pxdoc_t* doc = PX_new();
  if (doc == nullptr) throw std::runtime_error("PX_new failed");
  doc->errorhandler = recordError;
  doc->errorhandler_user_data = &error;
  if (PX_create_file(doc, makeFields(doc, type), 4, hostFile.c_str(), pxfFileTypNonIndexDB) < 0) {
    PX_delete(doc);
    throw std::runtime_error("cannot create " + hostFile + ": " + error);
  }
  // A short table name: a long one would run into the field names.
  PX_set_parameter(doc, "tablename", "StdItems");
  PX_set_value(doc, "codepage", 936);  // the names are GBK
  doc->px_head->px_fileversion = level * 10;
  doc->px_head->px_maxtablesize = blockSizeKB;
  for (size_t i = 0; i < rows.size() && error.empty(); ++i) {
    std::string record = encodeRow(doc, rows[i], i + 1, type);
    if (PX_put_record(doc, record.data()) < 0 && error.empty()) error = "PX_put_record failed";
  }
  PX_close(doc);
  PX_delete(doc);
  if (!error.empty()) throw std::runtime_error("writing " + hostFile + ": " + error);
}
