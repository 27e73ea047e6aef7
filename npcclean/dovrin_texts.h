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
  Text listLineEnds;     // the list has a line end other than CR LF, first on line %s
  Text listNotWritten;   // the converted list could not be written
  Text noEnvir;          // no .\Envir directory: not started in a server's Mir200
  Text blockedBy;        // CR LF and the head of the name of a file that blocked the write
  Text listChanged;      // the list was changed after start-up; not written
  // The backup of the list could not be made, the list not written: the
  // head, the run's folder (转换备份\<run>), then the tail.
  Text backupNotMadeHead;  // "无法把[\Envir\Merchant.txt]备份到["
  Text backupNotMadeTail;  // "]" CR LF "文件未作任何修改，请检查该目录能否写入、磁盘空间是否足够！"
  // The log line of a press, each with the number of the list's lines in
  // its first "%s" place and ending in CR LF; the second "%s" of the first
  // and the last takes the cut part below, or nothing.
  Text listWritten;        // "已写入[\Envir\Merchant.txt]，共 %s 行%s"
  Text listAlreadyHeld;    // "[\Envir\Merchant.txt]已是转换后的内容（%s 行），未改动"
  Text listWouldBeWritten; // "只检查：[\Envir\Merchant.txt]将写入 %s 行%s，未写入任何文件"
  // The number of lines that held fields past the eighth, where there were any.
  Text linesCutPart;       // "，其中 %s 行多于八个字段，多余的已去掉"
  Text linesToCutPart;     // "，其中 %s 行多于八个字段，多余的将去掉" (a check run's)
  // A stop (Ctrl-C in the terminal) came before the list was written.
  Text stoppedBeforeWrite; // "运行已中止，[\Envir\Merchant.txt]未改动" CR LF
};

// The texts, encoded with gbkText on the first call and kept for the
// program's lifetime.
//   dovrinTexts().markerMiddle == "\xD7\xD4\xB6\xAF\xC9\xFA\xB3\xC9"
const DovrinTexts& dovrinTexts();
