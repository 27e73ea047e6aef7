// prepareMerchantList and writeMerchantList: the list converted into the
// output buffer box, and the box written back over the list.
#include "npcclean/merchant_list.h"

#include <string>
#include <string_view>

#include "common/files/files.h"
#include "common/shell/shell.h"
#include "npcclean/dovrin_state.h"
#include "npcclean/dovrin_texts.h"
#include "npcclean/dovrin_window.h"
#include "npcclean/merchant_list_form.h"
#include "npcclean/merchant_text.h"
#include "npcclean/random_letters.h"

namespace {

// The list is read and converted this many bytes at a time (a whole number
// of 64-byte blocks), so that it is never held in memory besides the box.
constexpr size_t kPieceSize = 1 << 20;

}  // namespace

Text markerLine() {
  const DovrinTexts& texts = dovrinTexts();
  return texts.markerHead + randomLetters(1, 2) + texts.markerMiddle + randomLetters(1, 2);
}

void prepareMerchantList() {
  FormCheck form;
  ConversionState conversion;
  ConvertedChunk chunk{[](std::string_view converted) { appendText(outputBufferBox(), converted); }};
  bool firstPiece = true;
  const ReadOutcome outcome =
      readFileInPieces(kMerchantListPath, kPieceSize, [&](std::string_view piece, size_t listSize) {
        // Converted lines are about as long as the raw ones (a TAB per
        // field for the separators, a marker for an empty line): room for
        // an eighth more spares the box its moves while it grows.
        if (firstPiece) reserveText(outputBufferBox(), listSize + listSize / 8);
        firstPiece = false;
        checkFormPiece(form, piece);
        // Once the list is known not to fit, converting the rest is no use.
        if (!form.zeroByte && !form.loneLineEnd) {
          convertMerchantPiece(conversion, piece, chunk, markerLine);
        }
      });
  finishMerchantConversion(conversion, chunk);
  chunk.flush();
  dovrinState->list = outcome == ReadOutcome::Unreadable ? ListCondition::Unreadable : formOf(form);
  // A list that is not converted leaves the box empty.
  if (dovrinState->list != ListCondition::Converted) setText(outputBufferBox(), "");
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
