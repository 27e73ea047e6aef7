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

Text setListLine(int32_t n) {
  const SuitTable& table = kestrane().suitTable;
  const std::size_t index = static_cast<std::size_t>(n - 1);
  const Text tab = codeToChar(9);
  Text line = intToText(n);
  line += tab;
  line += table.field1Texts[index];
  line += tab;
  line += table.suitNames[index];
  line += tab;
  line += table.itemTexts[index];
  line += tab;
  line += zeroBlock;
  line += table.attributeTexts[index];
  line += tab;
  line += table.field30Texts[index];
  line += codeToChar(13);
  line += codeToChar(10);
  return line;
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
  for (int32_t n = 1; n <= count; ++n) appendText(outputBufferBox, setListLine(n));
  const KestraneTexts& texts = kestraneTexts();
  const bool saved = writeWholeFile(texts.setListPath, getText(outputBufferBox));
  messageBox(saved ? texts.completion : texts.setListNotSaved);
}
