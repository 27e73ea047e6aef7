// A temporary server directory for Kestrane's program-level tests: the
// suit file, a small item table on drive D:, the set list, and a run of
// the program on the headless shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/headless_script.h"
#include "common/text/text.h"
#include "tests/support/item_table_writer.h"
#include "tests/support/server_dir.h"

struct KestraneServer {
  KestraneServer();

  TempServer server;
  std::string itemDatabase;  // host directory of D:\Mirserver\Mud2\DB

  void writeSuitFile(std::string_view bytes) const;
  void writeItems(const std::vector<ItemRow>& rows) const;
  std::string setListPath() const;  // host path of .\Envir\GroupItemList.txt
  std::string setList() const;      // its bytes; empty when missing
};

// A small item table. Its equipment items, in table order, are 屠龙,
// Sword, sword, an empty name, 裁决之杖, 屠龙 (again) and 魔杖; a potion
// (mode 0) and a mode-83 item lie between them and are not offered.
std::vector<ItemRow> smallItemTable();

// An item table that is read but holds no equipment item (a potion and a
// mode-83 item): every picker lists nothing.
std::vector<ItemRow> noEquipmentItemTable();

// Runs Kestrane in `server`'s Mir200 with the operator's `script`; the
// test fails when the script runs out while the program waits.
HeadlessRun runKestrane(const KestraneServer& server, std::vector<Action> script);

// The GBK bytes of a UTF-8 text written in a test.
Text gbk(std::string_view utf8);

// `prefix` followed by the decimal digits of `n`.
//   numbered("v", 16) == "v16"
std::string numbered(std::string_view prefix, int n);

// One suit line: `fields` joined by "|".
std::string suitLine(const std::vector<std::string>& fields);

// The expected zero block of the set list: forty values "0" joined by
// "|", a space, and forty more.
std::string zeroBlock();

// Twenty values "0", each after a "|": the end of every attribute text.
std::string twentyZeros();

// The attribute text of a suit line whose attribute fields are all empty
// and whose field 16 reads as 0: a space, nineteen empty values, "100"
// and twenty values "0", joined by "|".
std::string emptyAttributeText();

// The texts of the picker's item list as it stands.
std::vector<Text> listedItems();
