// The exact GBK bytes of Dovrin's texts: the marker pieces that reach the
// merchant list, and the banner.
#include <gtest/gtest.h>

#include "npcclean/dovrin_texts.h"
#include "tests/npcclean/dovrin_runs.h"

namespace {

TEST(DovrinTexts, MarkerPiecesAreTheirGbkBytes) {
  // ";去NPC变色程序" and "自动生成".
  EXPECT_EQ(dovrinTexts().markerHead, "\x3B\xC8\xA5\x4E\x50\x43\xB1\xE4\xC9\xAB\xB3\xCC\xD0\xF2");
  EXPECT_EQ(dovrinTexts().markerMiddle, "\xD7\xD4\xB6\xAF\xC9\xFA\xB3\xC9");
  EXPECT_EQ(dovrinTexts().markerHead, kMarkerHead);
  EXPECT_EQ(dovrinTexts().markerMiddle, kMarkerMiddle);
}

TEST(DovrinTexts, BannerIsItsGbkBytes) {
  // "您当前NPC总数为：" CR LF "等待处理..." CR LF.
  EXPECT_EQ(dovrinTexts().banner,
            "\xC4\xFA\xB5\xB1\xC7\xB0\x4E\x50\x43\xD7\xDC\xCA\xFD\xCE\xAA\xA3\xBA\r\n"
            "\xB5\xC8\xB4\xFD\xB4\xA6\xC0\xED\x2E\x2E\x2E\r\n");
}

TEST(DovrinTexts, TheHeadOfABlockingFilesNameIsItsGbkBytes) {
  // CR LF "挡住写入的文件：\Envir\".
  EXPECT_EQ(dovrinTexts().blockedBy,
            "\r\n\xB5\xB2\xD7\xA1\xD0\xB4\xC8\xEB\xB5\xC4\xCE\xC4\xBC\xFE\xA3\xBA\x5C" "Envir\x5C");
}

}  // namespace
