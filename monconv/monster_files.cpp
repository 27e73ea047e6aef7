// Listing and rewriting the monster equipment files.
#include "monconv/monster_files.h"

#include "common/files/files.h"
#include "common/shell/shell.h"
#include "monconv/keyword_table.h"
#include "monconv/talmere_state.h"
#include "monconv/talmere_texts.h"
#include "monconv/talmere_window.h"

int32_t collectMonsterFiles() {
  TalmereState& state = talmere();
  state.monsterFileCount = 0;
  FileSearch search;
  for (Text name = firstMatchingFile(talmereTexts().monsterFilePattern, search); !name.empty();
       name = nextMatchingFile(search)) {
    ++state.monsterFileCount;
    state.monsterFileList.push_back(name);
  }
  endFileSearch(search);
  return state.monsterFileCount;
}

bool convertMonsterFile(const Text& name) {
  const Text path = talmereTexts().monsterFileDirectory + name;
  ReadOutcome outcome = ReadOutcome::Unreadable;
  const ByteBuffer content = readWholeFile(path, &outcome);
  // A file that is gone or can not be read is not re-created or emptied;
  // one holding a zero byte would lose everything after it as a text.
  if (outcome != ReadOutcome::Read || content.find('\0') != ByteBuffer::npos) return false;
  // Without a zero byte the buffer is the file's text as it stands
  // (bytesToText would only copy it).
  const Text converted = applyKeywordTable(content);
  const FileNumber file = openForRewrite(path);
  if (file == 0) return false;
  const bool written = fileWrite(file, converted);
  const bool closed = fileClose(file);
  return written && closed;
}

void convertMonsterFiles() {
  const int32_t count = talmere().monsterFileCount;
  for (int32_t i = 1; i <= count; ++i) {
    const Text& name = talmere().monsterFileList[static_cast<std::size_t>(i - 1)];
    const bool converted = convertMonsterFile(name);
    appendText(talmereLogBox, name + (converted ? talmereTexts().convertedLine : talmereTexts().failedLine));
    showProgress();
  }
}
