// Suit records: the suit file and its form, and the mapping of a suit line.
#include "setconv/suit_records.h"

#include <array>
#include <vector>

#include "common/files/files.h"
#include "common/text/text_scan.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"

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

// The number of fields of `line` split at "|": one more than its "|" at
// character boundaries.
std::size_t fieldCount(std::string_view line) {
  std::size_t count = 1;
  BoundaryFinder bars(line, "|", true);
  for (std::size_t at = bars.next(0); at != BoundaryFinder::npos; at = bars.next(at + 1)) ++count;
  return count;
}

// Whether `text`, holding no CR LF, has its lines ended by LF or CR alone:
// it ends in one, or they split it into two or more lines of at least as
// many fields as a suit line has (31).
bool endsLinesAlone(std::string_view text) {
  constexpr std::size_t suitLineFields = 31;
  if (text.ends_with('\n') || text.ends_with('\r')) return true;
  int suitSized = 0;
  for (std::string_view piece : splitAtViews(text, "\n")) {
    for (std::string_view line : splitAtViews(piece, "\r")) {
      suitSized += fieldCount(line) >= suitLineFields;
    }
  }
  return suitSized >= 2;
}

// Whether the first line of `lines` holds a TAB before its first "|", as
// every set-list line does after its suit number.
bool isSetList(const TextList& lines) {
  if (lines.empty()) return false;
  const int32_t tab = positionOf(lines.front(), "\t");
  const int32_t bar = positionOf(lines.front(), "|");
  return tab != -1 && (bar == -1 || tab < bar);
}

// What is wrong with the suit file whose text (no zero byte) is `text`
// and whose lines split at CR LF are `lines`; Loaded when nothing is.
SuitFileForm formOf(std::string_view text, const TextList& lines) {
  // A set list is named as such whatever its line ends are.
  if (isSetList(lines)) return SuitFileForm::SetListForm;
  // Any CR LF, even one behind a lone lead byte, makes CR LF the line end.
  if (text.find("\r\n") == std::string_view::npos && endsLinesAlone(text)) {
    return SuitFileForm::LoneLineEnds;
  }
  // splitAt takes a CR LF only where a character begins; one still inside
  // a line had its CR taken as the second byte of a lone lead byte.
  for (const Text& line : lines) {
    if (line.find("\r\n") != Text::npos) return SuitFileForm::LeadByteBeforeLineEnd;
  }
  if (positionOf(text, "|") == -1) return SuitFileForm::NoFields;
  return SuitFileForm::Loaded;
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

SuitFileForm loadSuitFile() {
  ReadOutcome outcome = ReadOutcome::Missing;
  const ByteBuffer bytes = readTextFile(kestraneTexts().suitFilePath, &outcome);
  if (outcome == ReadOutcome::TooLarge) return SuitFileForm::TooLarge;
  const Text text = bytesToText(bytes);
  if (text.empty()) return SuitFileForm::Missing;
  if (text.size() != bytes.size()) return SuitFileForm::ZeroByte;
  TextList lines = splitAt(text, "\r\n");
  const SuitFileForm form = formOf(text, lines);
  if (form != SuitFileForm::Loaded) return form;
  KestraneState& state = kestrane();
  state.suitLines = std::move(lines);
  const std::size_t count = state.suitLines.size();
  SuitTable& table = state.suitTable;
  for (TextList* list : {&table.attributeTexts, &table.field1Texts, &table.suitNames,
                         &table.field30Texts, &table.itemTexts}) {
    list->assign(count, Text());
  }
  state.picked.assign(count, false);
  return SuitFileForm::Loaded;
}
