// The item picker as the operator uses it: what it lists, how the search
// narrows the list, and which ticks become the suit's item text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setconv/item_picker.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "tests/setconv/kestrane_server.h"

namespace {

// `all` followed by `count` copies of `text`.
std::string repeated(const std::string& text, int count, std::string all = "") {
  // The copies are appended to the seed, which puts odd text before them: sixty double-byte
  // characters after "a" make 121 bytes.
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// Column 4 of set-list line `n` (from 1).
std::string itemColumn(const std::string& setList, int n) {
  // Line n must exist and hold at least three tabs, because the search results are used unchecked.
  // For "1\ta\tfirst\t屠龙|\t" the three skips pass the number, "a" and the suit name, and the text
  // up to the next tab is returned.
  std::size_t start = 0;
  for (int line = 1; line < n; ++line) start = setList.find("\r\n", start) + 2;
  for (int column = 1; column < 4; ++column) start = setList.find('\t', start) + 1;
  return setList.substr(start, setList.find('\t', start) - start);
}

struct PickCase {
  const char* what;
  std::vector<Action> actions;  // in the first suit's picker, before done
  Text itemText;
};

TEST(ItemPicker, TheTicksAtDoneBecomeTheItemText) {
  // An index in tickItem counts the rows listed at that moment: in the full list 0 and 5 are both
  // 屠龙, while after a search for 龙 the second 屠龙 is row 1. Each ticked name is written with a "|"
  // after it, in list order and not in tick order, so the empty name shows up as a doubled "||".
  // The split-character case types C0 C1, which do occur inside 屠龙 (CD C0 C1 FA) but straddle its
  // two characters, so a plain byte search would wrongly match.
  const PickCase cases[] = {
      {"first item", {tickItem(itemList, 0)}, gbk("屠龙|")},
      {"last item", {tickItem(itemList, 6)}, gbk("魔杖|")},
      {"nothing ticked", {}, ""},
      {"select all, the empty name included",
       {clickCheckBox(selectAllBox)},
       gbk("屠龙|Sword|sword||裁决之杖|屠龙|魔杖|")},
      {"select all, one unticked",
       {clickCheckBox(selectAllBox), tickItem(itemList, 1)},
       gbk("屠龙|sword||裁决之杖|屠龙|魔杖|")},
      {"same name ticked twice", {tickItem(itemList, 5), tickItem(itemList, 0)}, gbk("屠龙|屠龙|")},
      {"a search drops the ticks before it",
       {tickItem(itemList, 0), tickItem(itemList, 1), typeText(searchBox, gbk("龙")),
        tickItem(itemList, 1)},
       gbk("屠龙|")},
      {"a search that finds nothing",
       {tickItem(itemList, 0), typeText(searchBox, "xyz")},
       ""},
      {"case matters", {typeText(searchBox, "S"), clickCheckBox(selectAllBox)}, "Sword|"},
      {"half of two characters finds nothing",
       {typeText(searchBox, "\xC0\xC1"), clickCheckBox(selectAllBox)},
       ""},
      {"the empty name does not come back",
       {typeText(searchBox, "x"), clearText(searchBox), clickCheckBox(selectAllBox)},
       gbk("屠龙|Sword|sword|裁决之杖|屠龙|魔杖|")},
      {"select all stays checked over a search; two clicks tick all again",
       {clickCheckBox(selectAllBox), typeText(searchBox, gbk("杖")), clickCheckBox(selectAllBox),
        clickCheckBox(selectAllBox)},
       gbk("裁决之杖|魔杖|")},
      {"select all checked, then a search",
       {clickCheckBox(selectAllBox), typeText(searchBox, gbk("杖"))},
       ""},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    KestraneServer server;
    server.writeSuitFile("first|a\r\nsecond|b\r\n");
    server.writeItems(smallItemTable());
    // Pressing start opens the first suit's picker, and done moves on to the next suit. The
    // completion message comes after the last one and has to be dismissed before the exit label is
    // pressed.
    std::vector<Action> script = {pressLabel(startLabel)};
    script.insert(script.end(), c.actions.begin(), c.actions.end());
    script.push_back(clickButton(doneButton));
    script.push_back(tickItem(itemList, 0));  // the second suit: its own first item
    script.push_back(clickButton(doneButton));
    script.push_back(dismissMessage());
    script.push_back(pressLabel(exitLabel));
    const HeadlessRun run = runKestrane(server, std::move(script));
    EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion}) << c.what;
    EXPECT_EQ(itemColumn(server.setList(), 1), c.itemText) << c.what;
    EXPECT_EQ(itemColumn(server.setList(), 2), gbk("屠龙|")) << c.what;
  }
}

TEST(ItemPicker, ListsTheCatalogueAndNarrowsItInCatalogueOrder) {
  KestraneServer server;
  server.writeSuitFile("first|a\r\n");
  server.writeItems(smallItemTable());
  // Both vectors are filled by look while runKestrane plays the script, so entry k of each
  // describes the same moment.
  std::vector<std::vector<Text>> seen;
  std::vector<int> ticked;
  const auto look = [&] {
    seen.push_back(listedItems());
    int count = 0;
    for (int32_t i = 0; i < itemCount(itemList); ++i) count += isItemChecked(itemList, i);
    ticked.push_back(count);
  };
  // The four looks come at the opening, after the search for 杖, after clearing it and after the
  // search for 龙. Select all is clicked before the first search so that there are ticks to lose;
  // the later zero counts would prove nothing without it.
  const HeadlessRun run = runKestrane(
      server, {pressLabel(startLabel), inspect(look), clickCheckBox(selectAllBox),
               typeText(searchBox, gbk("杖")), inspect(look), clearText(searchBox), inspect(look),
               typeText(searchBox, gbk("龙")), inspect(look), pressEsc(itemPickerWindow),
               pressLabel(exitLabel)});
  // The lists hold 7, 2, 6 and 2 names. The third is one shorter than the first because the empty
  // name is listed only until the search text first changes.
  const std::vector<std::vector<Text>> expected = {
      {gbk("屠龙"), "Sword", "sword", "", gbk("裁决之杖"), gbk("屠龙"), gbk("魔杖")},
      {gbk("裁决之杖"), gbk("魔杖")},
      {gbk("屠龙"), "Sword", "sword", gbk("裁决之杖"), gbk("屠龙"), gbk("魔杖")},
      {gbk("屠龙"), gbk("屠龙")},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(ticked, (std::vector<int>{0, 0, 0, 0}));
}

// field0 is what the suit file holds before the "|". The caption takes the part before "=", or all
// of it when there is none.
struct CaptionCase {
  std::string field0;
  Text suitName;  // as the caption shows it
};

// "…" in GBK, after a suit name cut short in the caption.
const Text ellipsis = "\xA1\xAD";

TEST(ItemPicker, CaptionNamesTheSuit) {
  // The limit is 60 characters, not bytes: 60 double-byte characters (120 bytes) stay whole, while
  // 61 letters are cut to 60 and get the ellipsis. With "a" in front of 60 double-byte characters
  // there are 61, so "a" and 59 of them remain.
  const CaptionCase cases[] = {
      {"\xC0\xD7\xF6\xAA=\xD5\xBD\xBC\xD7", "\xC0\xD7\xF6\xAA"},
      {"=nameless", ""},
      {"", ""},
      {std::string(60, 'x') + "=y", std::string(60, 'x')},
      {std::string(61, 'x'), std::string(60, 'x') + ellipsis},
      // Sixty double-byte characters, then one more: cut between characters.
      {repeated(gbk("雷"), 60, "a"), repeated(gbk("雷"), 59, "a").append(ellipsis)},
      {repeated(gbk("雷"), 60), repeated(gbk("雷"), 60)},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.field0.substr(0, 20));
    KestraneServer server;
    server.writeSuitFile(std::string(c.field0) + "|a\r\n");
    server.writeItems(noEquipmentItemTable());
    // The caption is copied by an inspect step because it has to be read while the picker is open;
    // by the time runKestrane returns the script has closed it.
    Text caption;
    const HeadlessRun run = runKestrane(
        server, {pressLabel(startLabel), inspect([&] { caption = windowText(itemPickerWindow); }),
                 pressEsc(itemPickerWindow), pressLabel(exitLabel)});
    EXPECT_EQ(caption, kestraneTexts().pickerCaptionStart + c.suitName +
                           kestraneTexts().pickerCaptionEnd)
        << c.field0.substr(0, 20);
  }
}

// A suit name of 20 MB: the caption shows its start, the set list the
// whole name.
TEST(ItemPicker, AHugeSuitNameIsCutInTheCaptionAndKeptInTheSetList) {
  // The shift gives 20 * 1,048,576 = 20,971,520 bytes.
  const std::string name(20u << 20, 'n');
  KestraneServer server;
  server.writeSuitFile(name + "|a\r\n");
  server.writeItems(noEquipmentItemTable());
  Text caption;
  // The picker is left with done rather than Esc here, since the set list must be written for the
  // full name to be looked up in it.
  const HeadlessRun run = runKestrane(
      server, {pressLabel(startLabel), inspect([&] { caption = windowText(itemPickerWindow); }),
               clickButton(doneButton), dismissMessage(), pressLabel(exitLabel)});
  EXPECT_EQ(caption, kestraneTexts().pickerCaptionStart + std::string(60, 'n') + ellipsis +
                         kestraneTexts().pickerCaptionEnd);
  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion});
  // Compared whole, so a failure does not print 20 MB.
  EXPECT_TRUE(server.setList().starts_with("1\ta\t" + name + "\t"));
}

TEST(ItemPicker, AnItemTableWithoutEquipmentGivesAnEmptyList) {
  KestraneServer server;
  server.writeSuitFile("only|a\r\n");
  server.writeItems(noEquipmentItemTable());
  // Starting at -1 tells an inspect step that never ran from a list that really is empty.
  int listed = -1;
  const HeadlessRun run = runKestrane(
      server, {pressLabel(startLabel), inspect([&] { listed = itemCount(itemList); }),
               clickCheckBox(selectAllBox), clickButton(doneButton), dismissMessage(),
               pressLabel(exitLabel)});
  EXPECT_EQ(listed, 0);
  EXPECT_EQ(run.messages, std::vector<Text>{kestraneTexts().completion});
  // Select all over no rows ticks nothing, so the suit is still written, with an empty item
  // column, and the run completes as usual.
  EXPECT_EQ(itemColumn(server.setList(), 1), "");
}

}  // namespace
