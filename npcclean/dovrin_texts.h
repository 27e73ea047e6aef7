// Dovrin's own texts as GBK bytes: the marker line pieces, the banner and
// the messages of the start label. Written here as UTF-8 and encoded once.
#pragma once

#include "common/text/text.h"

struct DovrinTexts {
  Text markerHead;       // ";去NPC变色程序", before the first random letter
  Text markerMiddle;     // "自动生成", between the two random letters
  Text banner;           // "您当前NPC总数为：\r\n等待处理...\r\n"
  Text listUnreadable;   // the list exists but could not be read at start-up
  Text listTooLarge;     // the list is larger than any merchant list
  Text listHasZeroByte;  // the list holds a zero byte
  Text listLineEnds;     // the list has a line end other than CR LF
  Text listNotWritten;   // the converted list could not be written
  Text noEnvir;          // no .\Envir directory: not started in a server's Mir200
  Text blockedBy;        // CR LF and the head of the name of a file that blocked the write
  Text listChanged;      // the list was changed after start-up; not written
};

// The texts, encoded with gbkText on the first call and kept for the
// program's lifetime.
//   dovrinTexts().markerMiddle == "\xD7\xD4\xB6\xAF\xC9\xFA\xB3\xC9"
const DovrinTexts& dovrinTexts();
