// prepareMerchantList and writeMerchantList: the list converted into the
// output buffer box, and the box written back over the list.
#include "npcclean/merchant_list.h"

#include <string>
#include <string_view>

#include "common/files.h"
#include "common/shell.h"
#include "npcclean/dovrin_state.h"
#include "npcclean/dovrin_texts.h"
#include "npcclean/dovrin_window.h"
#include "npcclean/merchant_list_form.h"
#include "npcclean/merchant_text.h"
#include "npcclean/random_letters.h"

namespace {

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
  ConvertedChunk chunk{[](std::string_view converted) { appendText(outputBufferBox(), converted); }};
  convertMerchantText(text, chunk, markerLine);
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
