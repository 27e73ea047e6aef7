// Pinning a tool's texts to their GBK bytes: a table of the texts-struct
// members and the bytes each must hold, written in the test as escapes so
// that they do not depend on the program's own encoding of its texts.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "common/text/text.h"

template <typename Texts>
struct PinnedText {
  const char* name;     // the member's name, shown when it differs
  Text Texts::*member;  // the text in the tool's texts struct
  Text bytes;           // the GBK bytes it must hold
};

// Checks every member of `texts` that `pins` names against its bytes.
//   expectPinnedTexts(dovrinTexts(), pinnedTexts)  // a PinnedText<DovrinTexts>[]
template <typename Texts, std::size_t count>
void expectPinnedTexts(const Texts& texts, const PinnedText<Texts> (&pins)[count]) {
  for (const PinnedText<Texts>& pin : pins) EXPECT_EQ(texts.*pin.member, pin.bytes) << pin.name;
}
