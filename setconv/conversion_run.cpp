// The conversion run and the set-list writer.
#include "setconv/conversion_run.h"

#include "common/files.h"
#include "common/shell.h"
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

}  // namespace

void appendSetListLine(int32_t n) {
  const SuitTable& table = kestrane().suitTable;
  const std::size_t index = suitIndex(n);
  const Text number = intToText(n);
  const std::string_view tab = "\t";
  for (std::string_view piece :
       {std::string_view(number), tab, std::string_view(table.field1Texts[index]), tab,
        std::string_view(table.suitNames[index]), tab, std::string_view(table.itemTexts[index]),
        tab, zeroBlock, std::string_view(table.attributeTexts[index]), tab,
        std::string_view(table.field30Texts[index]), std::string_view("\r\n")}) {
    appendText(outputBufferBox, piece);
  }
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
  for (int32_t n = 1; n <= count; ++n) appendSetListLine(n);
  const KestraneTexts& texts = kestraneTexts();
  const bool saved = writeWholeFile(texts.setListPath, viewText(outputBufferBox));
  messageBox(saved ? texts.completion : texts.setListNotSaved);
}
