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

void appendSetListLine(Text& list, int32_t n) {
  const SuitTable& table = kestrane().suitTable;
  const std::size_t index = suitIndex(n);
  const char tab = '\t';
  list += intToText(n);
  list += tab;
  list += table.field1Texts[index];
  list += tab;
  list += table.suitNames[index];
  list += tab;
  list += table.itemTexts[index];
  list += tab;
  list += zeroBlock;
  list += table.attributeTexts[index];
  list += tab;
  list += table.field30Texts[index];
  list += "\r\n";
}

void advanceRun() {
  if (kestrane().suitCounter < numberOfSuits()) {
    runAfterHandlers(parseNextSuit);
  } else {
    writeSetList();
  }
}

void writeSetList() {
  Text lines;
  const int32_t count = kestrane().suitCounter;
  for (int32_t n = 1; n <= count; ++n) appendSetListLine(lines, n);
  setText(outputBufferBox, "");
  appendText(outputBufferBox, lines);
  const KestraneTexts& texts = kestraneTexts();
  const bool saved = writeWholeFile(texts.setListPath, getText(outputBufferBox));
  messageBox(saved ? texts.completion : texts.setListNotSaved);
}
