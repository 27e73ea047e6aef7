// prepareMerchantList and writeMerchantList: the list converted into the
// output buffer box, and the box written back over the list, unless the
// list was changed in the meantime.
#include "npcclean/merchant_list.h"

#include <functional>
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

namespace {

ListStamp stampOf(std::string_view bytes) {
  return {bytes.size(), std::hash<std::string_view>{}(bytes)};
}

// Reads the list, notes in dovrinState how it fits the format and what it
// held, and gives its converted text: the empty text when it is not
// converted. The list's bytes go when it returns, before the box takes
// the converted text.
Text readAndConvertList() {
  ReadOutcome outcome = ReadOutcome::Read;
  const ByteBuffer bytes = readWholeFile(kMerchantListPath, &outcome);
  dovrinState->list =
      outcome == ReadOutcome::Unreadable ? ListCondition::Unreadable : merchantListForm(bytes);
  if (dovrinState->list != ListCondition::Converted) return {};
  dovrinState->converted = stampOf(bytes);
  // The list holds no zero byte, so its bytes are its text (bytesToText).
  return convertMerchantText(bytes, markerLine);
}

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

// Why rewrite `file` must not replace the list: the message that says
// so, or null when the list still holds what the box's text was
// converted from.
const Text* reasonNotToReplace(FileNumber file) {
  ReadOutcome outcome = ReadOutcome::Read;
  const ByteBuffer now = readRewriteTarget(file, &outcome);
  if (outcome != ReadOutcome::Read) return &dovrinTexts().listNotWritten;
  if (stampOf(now) != dovrinState->converted) return &dovrinTexts().listChanged;
  return nullptr;
}

}  // namespace

void prepareMerchantList() { appendText(outputBufferBox(), readAndConvertList()); }

void writeMerchantList() {
  if (dovrinState->list != ListCondition::Converted) {
    messageBox(refusalMessage(dovrinState->list));
    return;
  }
  const FileNumber file = openForRewrite(kMerchantListPath);
  if (file == 0) {
    messageBox(dovrinTexts().listNotWritten);
    return;
  }
  // Checked under the rewrite's lock, so that no other rewrite slips in
  // between the check and the replacement. The rewrite is given up before
  // the message waits for the operator.
  if (const Text* reason = reasonNotToReplace(file)) {
    abandonRewrite(file);
    messageBox(*reason);
    return;
  }
  const std::string_view text = viewText(outputBufferBox());
  const bool written = fileWrite(file, text);
  if (!fileClose(file) || !written) {
    messageBox(dovrinTexts().listNotWritten);
    return;
  }
  // The list now holds the box's text: a second press writes it again.
  dovrinState->converted = stampOf(text);
}
