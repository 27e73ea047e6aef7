// prepareMerchantList and writeMerchantList: the list converted into the
// output buffer box, and the box written back over the list.
#include "npcclean/merchant_list.h"

#include <string_view>

#include "common/files/files.h"
#include "common/shell/shell.h"
#include "npcclean/dovrin_state.h"
#include "npcclean/dovrin_texts.h"
#include "npcclean/dovrin_window.h"
#include "npcclean/merchant_list_form.h"
#include "npcclean/merchant_text.h"
#include "npcclean/random_letters.h"

Text markerLine() {
  const DovrinTexts& texts = dovrinTexts();
  return texts.markerHead + randomLetters(1, 2) + texts.markerMiddle + randomLetters(1, 2);
}

void prepareMerchantList() {
  ReadOutcome outcome = ReadOutcome::Read;
  ByteBuffer bytes = readWholeFile(kMerchantListPath, &outcome);
  dovrinState->list =
      outcome == ReadOutcome::Unreadable ? ListCondition::Unreadable : merchantListForm(bytes);
  if (dovrinState->list != ListCondition::Converted) return;
  // The list holds no zero byte, so its bytes are its text (bytesToText).
  const Text converted = convertMerchantText(bytes, markerLine);
  bytes = ByteBuffer();  // the list's bytes are not needed beside the box
  appendText(outputBufferBox(), converted);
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
