// Temporary server directories and headless runs for Kestrane's tests.
#include "tests/setconv/kestrane_server.h"

#include "common/text/gbk.h"
#include "setconv/item_picker.h"
#include "setconv/kestrane_program.h"
#include "tests/support/play.h"

// The initializer uses `server`, which is built first because it is declared first in the struct.
// Swapping the two members would hand over a directory that does not exist yet.
KestraneServer::KestraneServer() : itemDatabase(makeItemDatabaseDir(server)) {}

void KestraneServer::writeSuitFile(std::string_view bytes) const {
  writeBytes(server.path("Envir/UserData/套装.txt"), bytes);
}

void KestraneServer::writeItems(const std::vector<ItemRow>& rows) const {
  writeItemTable(itemDatabase + "/StdItems.DB", rows);
}

std::string KestraneServer::setListPath() const { return server.path("Envir/GroupItemList.txt"); }

std::string KestraneServer::setList() const { return readBytes(setListPath()); }

// Picker rows count offered items only: 魔杖 is the ninth record here but row 6. The repeated name,
// the pair differing in case and the record without a name keep the picker from relying on unique
// or filled names.
std::vector<ItemRow> smallItemTable() {
  return {
      {gbk("屠龙"), 5},          {"Sword", 10},     {"sword", 11},
      {gbk("药水"), 0},          {std::nullopt, 19}, {gbk("裁决之杖"), 93},
      {"Ring83", 83},            {gbk("屠龙"), 6},  {gbk("魔杖"), 26},
  };
}

std::vector<ItemRow> noEquipmentItemTable() { return {{gbk("药水"), 0}, {"Ring83", 83}}; }

HeadlessRun runKestrane(const KestraneServer& server, std::vector<Action> script) {
  return play(server.server.mir200, kestraneProgram, std::move(script));
}

Text gbk(std::string_view utf8) { return gbkText(utf8); }

std::string numbered(std::string_view prefix, int n) {
  std::string text(prefix);
  text += std::to_string(n);
  return text;
}

std::string suitLine(const std::vector<std::string>& fields) {
  std::string line;
  // A bar goes before every field but the first, so {"a", "", "b"} gives "a||b" and no fields give
  // an empty line.
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : "|") + fields[i];
  return line;
}

std::vector<Text> listedItems() {
  std::vector<Text> items;
  // Needs the picker open, since the list of a closed window counts no items.
  for (int32_t i = 0; i < itemCount(itemList); ++i) items.push_back(itemText(itemList, i));
  return items;
}

std::string zeroBlock() {
  // Starts with one value, so the loop adds 39 and no bar leads.
  std::string forty = "0";
  for (int i = 1; i < 40; ++i) forty += "|0";
  return forty + " " + forty;
}

std::string twentyZeros() {
  std::string zeros;
  for (int i = 0; i < 20; ++i) zeros += "|0";
  return zeros;
}

std::string emptyAttributeText() {
  std::string text = " ";
  // Each bar closes one empty value, which makes "100" the twentieth; the twenty zeros bring the
  // total to forty.
  text += std::string(19, '|');
  text += "100";
  text += twentyZeros();
  return text;
}
