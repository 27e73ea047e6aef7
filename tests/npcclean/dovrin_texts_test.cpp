// The exact GBK bytes of Dovrin's texts: the marker pieces that reach the
// merchant list, and the banner.
#include <gtest/gtest.h>

#include "npcclean/dovrin_texts.h"
#include "tests/npcclean/dovrin_runs.h"
#include "tests/support/pinned_texts.h"

namespace {

const PinnedText<DovrinTexts> pinnedTexts[] = {
    // ";去NPC变色程序" and "自动生成", the bytes the program-level tests
    // expect in a marker line.
    {"markerHead", &DovrinTexts::markerHead, Text(kMarkerHead)},
    {"markerMiddle", &DovrinTexts::markerMiddle, Text(kMarkerMiddle)},
    // "您当前NPC总数为：" CR LF "等待处理..." CR LF.
    {"banner", &DovrinTexts::banner,
     "\xC4\xFA\xB5\xB1\xC7\xB0\x4E\x50\x43\xD7\xDC\xCA\xFD\xCE\xAA\xA3\xBA\r\n"
     "\xB5\xC8\xB4\xFD\xB4\xA6\xC0\xED\x2E\x2E\x2E\r\n"},
    // "没有发现[\Envir]目录，无法写入[\Envir\Merchant.txt]" CR LF
    // "请将程序手动放置到服务端的\Mir200里！".
    {"noEnvir", &DovrinTexts::noEnvir,
     "\xC3\xBB\xD3\xD0\xB7\xA2\xCF\xD6[\\Envir]\xC4\xBF\xC2\xBC\xA3\xAC\xCE\xDE\xB7\xA8"
     "\xD0\xB4\xC8\xEB[\\Envir\\Merchant.txt]\r\n\xC7\xEB\xBD\xAB\xB3\xCC\xD0\xF2\xCA\xD6"
     "\xB6\xAF\xB7\xC5\xD6\xC3\xB5\xBD\xB7\xFE\xCE\xF1\xB6\xCB\xB5\xC4\\Mir200\xC0\xEF\xA3\xA1"},
    // "[\Envir\Merchant.txt]过大（超过256MB）" CR LF "无法转换，文件未作任何修改！".
    {"listTooLarge", &DovrinTexts::listTooLarge,
     "[\\Envir\\Merchant.txt]\xB9\xFD\xB4\xF3\xA3\xA8\xB3\xAC\xB9\xFD" "256MB\xA3\xA9\r\n"
     "\xCE\xDE\xB7\xA8\xD7\xAA\xBB\xBB\xA3\xAC\xCE\xC4\xBC\xFE\xCE\xB4\xD7\xF7\xC8\xCE\xBA\xCE"
     "\xD0\xDE\xB8\xC4\xA3\xA1"},
    // CR LF "挡住写入的文件：\Envir\".
    {"blockedBy", &DovrinTexts::blockedBy,
     "\r\n\xB5\xB2\xD7\xA1\xD0\xB4\xC8\xEB\xB5\xC4\xCE\xC4\xBC\xFE\xA3\xBA\x5C" "Envir\x5C"},
    // "，其中 %s 行多于八个字段，多余的已去掉": put into the written line.
    {"linesCutPart", &DovrinTexts::linesCutPart,
     "\xA3\xAC\xC6\xE4\xD6\xD0 %s \xD0\xD0\xB6\xE0\xD3\xDA\xB0\xCB\xB8\xF6\xD7\xD6\xB6\xCE\xA3\xAC\xB6\xE0\xD3\xE0"
     "\xB5\xC4\xD2\xD1\xC8\xA5\xB5\xF4"},
    // "运行已中止，[\Envir\Merchant.txt]未改动" CR LF.
    {"stoppedBeforeWrite", &DovrinTexts::stoppedBeforeWrite,
     "\xD4\xCB\xD0\xD0\xD2\xD1\xD6\xD0\xD6\xB9\xA3\xAC[\\Envir\\Merchant.txt]\xCE\xB4\xB8\xC4\xB6\xAF\r\n"},
};

TEST(DovrinTexts, AreTheseGbkBytes) { expectPinnedTexts(dovrinTexts(), pinnedTexts); }

}  // namespace
