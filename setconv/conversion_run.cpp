// The conversion run and the set-list writer.
#include "setconv/conversion_run.h"

#include <array>

#include "common/files/files.h"
#include "common/shell/shell.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"
#include "setconv/kestrane_window.h"
#include "setconv/suit_records.h"

namespace {

// True when `content` is now the whole content of the file at `path`.
bool writeWholeFile(const Text& path, std::string_view content) {
  const FileNumber file = openForRewrite(path);
  if (file == 0) return false;
  const bool written = fileWrite(file, content);
  const bool closed = fileClose(file);
  return written && closed;
}

// The pieces of set-list line n, in order; `number` holds the decimal
// text of n and must outlive the pieces.
std::array<std::string_view, 12> setListLinePieces(int32_t n, const Text& number) {
  const SuitTable& table = kestrane().suitTable;
  const std::size_t index = suitIndex(n);
  const std::string_view tab = "\t";
  return {number, tab, table.field1Texts[index], tab, table.suitNames[index], tab,
          table.itemTexts[index], tab, zeroBlock, table.attributeTexts[index], tab,
          table.field30Texts[index]};
}

constexpr std::string_view lineEnd = "\r\n";

// The bytes of set-list lines 1 to `count`, CR LF included.
std::size_t setListBytes(int32_t count) {
  std::size_t bytes = 0;
  for (int32_t n = 1; n <= count; ++n) {
    const Text number = intToText(n);
    for (std::string_view piece : setListLinePieces(n, number)) bytes += piece.size();
    bytes += lineEnd.size();
  }
  return bytes;
}

}  // namespace

void appendSetListLine(int32_t n) {
  const Text number = intToText(n);
  for (std::string_view piece : setListLinePieces(n, number)) appendText(outputBufferBox, piece);
  appendText(outputBufferBox, lineEnd);
}

void advanceRun() {
  if (kestrane().suitCounter < numberOfSuits()) {
    runAfterHandlers(parseNextSuit);
  } else {
    writeSetList();
  }
}

void writeSetList() {
  setText(outputBufferBox, "");
  const int32_t count = kestrane().suitCounter;
  reserveText(outputBufferBox, setListBytes(count));
  for (int32_t n = 1; n <= count; ++n) appendSetListLine(n);
  const KestraneTexts& texts = kestraneTexts();
  const bool saved = writeWholeFile(texts.setListPath, viewText(outputBufferBox));
  messageBox(saved ? texts.completion : texts.setListNotSaved);
}
