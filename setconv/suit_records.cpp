// Suit records: the suit file, the mapping of a suit line, the suit step.
#include "setconv/suit_records.h"

#include <array>
#include <vector>

#include "common/files/files.h"
#include "common/shell/shell.h"
#include "setconv/item_picker.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"

namespace {

// One space, twenty values joined by "|", then twenty values "0".
constexpr std::string_view attributeFormat =
    " %s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s"
    "|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";

// The fields that give attribute values 1 to 19, in the target engine's
// order; value 20 is the scaled value of field 16.
constexpr std::array<int, 19> attributeFields = {2,  3,  6,  8,  10, 12, 14, 4,  5, 28,
                                                 29, 27, 25, 26, 7,  9,  11, 13, 15};

constexpr std::size_t scaledField = 16;
constexpr std::size_t nameField = 0;
constexpr std::size_t field1 = 1;
constexpr std::size_t field30 = 30;

std::string_view fieldOf(const std::vector<std::string_view>& fields, std::size_t number) {
  return number < fields.size() ? fields[number] : std::string_view();
}

}  // namespace

Text scaledValueOf(std::string_view field16) {
  const int32_t value = parseLeadingInt(field16);
  if (value == 0) return "100";
  return realToText(static_cast<double>(value) * 10.0);
}

MappedSuit mapSuitLine(std::string_view line) {
  const std::vector<std::string_view> fields = splitAtViews(line, "|");
  TextList values;
  values.reserve(attributeFields.size() + 1);
  for (int number : attributeFields) values.emplace_back(fieldOf(fields, number));
  values.push_back(scaledValueOf(fieldOf(fields, scaledField)));

  const std::vector<std::string_view> nameParts = splitAtViews(fieldOf(fields, nameField), "=");
  MappedSuit suit;
  suit.attributeText = formatArgs(attributeFormat, values);
  suit.field1Text = Text(fieldOf(fields, field1));
  suit.suitName = nameParts.empty() ? Text() : Text(nameParts.front());
  suit.field30Text = Text(fieldOf(fields, field30));
  return suit;
}

int32_t loadSuitFile() {
  const Text text = bytesToText(readWholeFile(kestraneTexts().suitFilePath));
  if (text.empty()) return 0;
  KestraneState& state = kestrane();
  state.suitLines = splitAt(text, "\r\n");
  const std::size_t count = state.suitLines.size();
  SuitTable& table = state.suitTable;
  for (TextList* list : {&table.attributeTexts, &table.field1Texts, &table.suitNames,
                         &table.field30Texts, &table.itemTexts}) {
    list->assign(count, Text());
  }
  return numberOfSuits();
}

void parseNextSuit() {
  KestraneState& state = kestrane();
  const int32_t n = ++state.suitCounter;
  const std::size_t index = suitIndex(n);
  MappedSuit suit = mapSuitLine(state.suitLines[index]);
  SuitTable& table = state.suitTable;
  table.attributeTexts[index] = std::move(suit.attributeText);
  table.field1Texts[index] = std::move(suit.field1Text);
  table.suitNames[index] = std::move(suit.suitName);
  table.field30Texts[index] = std::move(suit.field30Text);
  loadWindow(itemPickerWindow, &kestraneMainWindow, true);
}
