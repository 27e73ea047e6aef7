// Writes the demo server's item table, demo/D/Mirserver/Mud2/DB/StdItems.DB:
// a few dozen equipment and other items with made-up but plausible names.
// Built on request only (target demo_item_table); run it by hand with the
// output path when the demo items change:
//   build-C/bin/demo_item_table demo/D/Mirserver/Mud2/DB/StdItems.DB
#include <cstdio>
#include <vector>

#include "common/text/gbk.h"
#include "tests/support/item_table_writer.h"

namespace {

struct DemoItem {
  const char* name;  // UTF-8 here, GBK in the table
  int32_t stdMode;
};

const DemoItem kItems[] = {
    {"木剑", 5},       {"屠龙", 5},       {"井中月", 5},     {"裁决之杖", 6},
    {"骨玉权杖", 6},   {"嗜魂法杖", 6},   {"龙纹剑", 6},     {"炼狱", 6},
    {"布衣(男)", 10},  {"布衣(女)", 11},  {"天魔神甲", 10},  {"圣战宝甲", 10},
    {"法神披风", 10},  {"霓裳羽衣", 11},  {"天尊道袍", 10},  {"天师长袍", 11},
    {"圣战头盔", 15},  {"法神头盔", 15},  {"天尊头盔", 15},  {"绿色项链", 19},
    {"圣战项链", 20},  {"法神项链", 21},  {"天尊项链", 19},  {"圣战手镯", 26},
    {"法神手镯", 26},  {"天尊手镯", 26},  {"圣战戒指", 22},  {"法神戒指", 22},
    {"天尊戒指", 22},  {"麻痹戒指", 22},  {"护身戒指", 23},  {"护身符", 25},
    {"勋章", 30},      {"圣战靴", 62},    {"圣战腰带", 63},  {"金创药(小量)", 0},
    {"魔法药(小量)", 0}, {"太阳水", 0},   {"回城卷", 3},     {"随机传送卷", 3},
    {"火球术", 4},     {"祝福油", 2},     {"金条", 83},      {"屠龙", 5},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_item_table <output .DB path>\n");
    return 2;
  }
  std::vector<ItemRow> rows;
  for (const DemoItem& item : kItems) rows.push_back({gbkText(item.name), item.stdMode});
  writeItemTable(argv[1], rows, 5, 2);
  return 0;
}
