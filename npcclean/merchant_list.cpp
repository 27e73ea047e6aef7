// prepareMerchantList and writeMerchantList: the list converted into the
// output buffer box, and the box written back over the list.
#include "npcclean/merchant_list.h"

#include <cstring>
#include <string>
#include <string_view>

#include "common/files.h"
#include "common/shell.h"
#include "npcclean/dovrin_state.h"
#include "npcclean/dovrin_texts.h"
#include "npcclean/dovrin_window.h"
#include "npcclean/merchant_line.h"
#include "npcclean/merchant_list_form.h"
#include "npcclean/random_letters.h"

namespace {

// Converted lines are gathered into chunks of up to this size and each
// chunk goes to the box in one appendText: the box ends with exactly the
// text that appending piece by piece would give.
constexpr size_t kChunkSize = 64 * 1024;

// The list as text, or the empty text with the reason it was not taken.
// The read buffer is gone when this returns.
Text readMerchantText(ListCondition& condition) {
  ReadOutcome outcome = ReadOutcome::Read;
  ByteBuffer bytes = readWholeFile(kMerchantListPath, &outcome);
  condition = outcome == ReadOutcome::Unreadable ? ListCondition::Unreadable
                                                  : merchantListForm(bytes);
  if (condition != ListCondition::Converted) return Text();
  // With no zero byte in them, the bytes are exactly what bytesToText
  // gives; they become the text without a copy of the whole list.
  return bytes;
}

// Converted lines gathered in a buffer of fixed room, handed to the
// output buffer box a chunk at a time; the room is made once, so no
// line's bytes are cleared before they are written.
struct ConvertedChunk {
  std::string room = std::string(kChunkSize, '\0');
  size_t used = 0;

  // Room for `bytes` more after what is gathered, the gathered lines
  // going to the box first when they would not fit.
  char* reserve(size_t bytes) {
    if (used + bytes > room.size()) {
      flush();
      if (bytes > room.size()) room.resize(bytes);
    }
    return room.data() + used;
  }
  void flush() {
    if (used != 0) appendText(outputBufferBox(), std::string_view(room.data(), used));
    used = 0;
  }
};

// The cleanup changes no line's length, so a line is empty after it
// exactly when it was empty before; the cut reads the separators itself.
void appendConvertedLine(std::string_view line, ConvertedChunk& chunk) {
  if (line.empty()) {
    const Text marker = markerLine();
    char* write = chunk.reserve(marker.size() + 2);
    std::memcpy(write, marker.data(), marker.size());
    chunk.used += marker.size();
  } else {
    char* const start = chunk.reserve(merchantFieldsRoom(line.size()) + 2);
    chunk.used += static_cast<size_t>(writeMerchantFields(line, start) - start);
  }
  chunk.room[chunk.used++] = '\r';
  chunk.room[chunk.used++] = '\n';
}

}  // namespace

Text markerLine() {
  const DovrinTexts& texts = dovrinTexts();
  return texts.markerHead + randomLetters(1, 2) + texts.markerMiddle + randomLetters(1, 2);
}

void prepareMerchantList() {
  ListCondition condition = ListCondition::Converted;
  const Text text = readMerchantText(condition);
  dovrinState->list = condition;

  // Converted lines are about as long as the raw ones (a TAB per field
  // for the separators, a marker for an empty line): room for an eighth
  // more spares the box its moves while it grows.
  reserveText(outputBufferBox(), text.size() + text.size() / 8);
  ConvertedChunk chunk;
  forEachCrLfLine(text, [&](std::string_view line) { appendConvertedLine(line, chunk); });
  chunk.flush();
}

namespace {

// The message that explains why an unconverted list is not written.
const Text& refusalMessage(ListCondition condition) {
  const DovrinTexts& texts = dovrinTexts();
  switch (condition) {
    case ListCondition::Unreadable: return texts.listUnreadable;
    case ListCondition::HasZeroByte: return texts.listHasZeroByte;
    case ListCondition::LoneLineEnd: return texts.listLineEnds;
    case ListCondition::Converted: break;
  }
  return texts.listNotWritten;
}

}  // namespace

void writeMerchantList() {
  if (dovrinState->list != ListCondition::Converted) {
    messageBox(refusalMessage(dovrinState->list));
    return;
  }
  const FileNumber file = openForRewrite(kMerchantListPath);
  const bool written = fileWrite(file, viewText(outputBufferBox()));
  const bool closed = fileClose(file);
  if (file == 0 || !written || !closed) messageBox(dovrinTexts().listNotWritten);
}
