// Talmere's own texts, as the GBK bytes that reach its files and controls.
//
// They are written once, as readable UTF-8, in talmere_texts.cpp and
// encoded to GBK there, the first time talmereTexts() is called.
#pragma once

#include "common/text/text.h"

struct TalmereTexts {
  Text monsterFilePattern;    // .\Envir\MonUseItems\*.txt
  Text monsterFileDirectory;  // .\Envir\MonUseItems\ (a name follows)
  Text countBanner;           // the log box text before the number of files
  Text waitingLines;          // CR LF, "等待处理...", CR LF after the number
  Text convertedLine;         // " 转换完成" CR LF after a converted file's name
  Text targetFormLine;        // " 已是转换后的格式，未改动" CR LF after a file already converted
  Text unchangedLine;         // " 无需改动" CR LF after a file the conversion gives back byte for
                              // byte (none of the keywords): not replaced, no backup
  Text blockedLine;           // " 转换失败，挡住它的文件：" after the name of a file whose
                              // rewrite a file beside it blocked; that file's name follows
  Text changedLine;           // " 在转换期间被修改，未改动" CR LF after the name of a file
                              // another program changed during the run, left as it made it
  // The failure lines that name their cause, each after a file's name and
  // ending in CR LF; the file is left as it was.
  Text notReadableLine;       // " 转换失败，无法读取": missing or unreadable
  Text tooLargeLine;          // " 转换失败，文件过大（超过256MB）"
  Text zeroByteLine;          // " 转换失败，含有空字符"
  Text readOnlyLine;          // " 转换失败，文件或所在目录只读"
  Text heldLine;              // " 转换失败，被其他程序占用"
  Text notRegularLine;        // " 转换失败，不是普通文件": a named pipe, a device, a directory
  Text writeFailedLine;       // " 转换失败，无法写入": the new content could not be written or put in place
  Text backupFailedLine;      // " 转换失败，无法备份到 " before the run's folder (转换备份\<run>) and CR LF
  Text byteOrderMarkLine;     // " 不是GBK编码（带字节顺序标记），未改动" CR LF: a UTF-8 or UTF-16 file
  Text wouldConvertLine;      // " 将转换" CR LF: a check run's line for a file --convert would convert
  // The report that ends a press, with the numbers of files in its
  // "%s" places: all, converted, left in the target form, changed
  // meanwhile, failed (a byte-order mark among them); then CR LF.
  Text reportLine;            // "共 %s 个文件：转换 %s 个，已是转换后的格式 %s 个，转换期间被修改 %s 个，失败 %s 个"
  Text checkReportLine;       // as reportLine for a check run, which writes nothing
  Text unchangedPart;         // "，无需改动 %s 个": put before the report's CR LF when files needed nothing
  Text linksPart;             // "，链接未改动 %s 个": put before the report's CR LF when links were left alone
  Text stoppedPart;           // "，运行已中止，其余 %s 个文件未处理": last before the report's CR LF
                              // when a stop (Ctrl-C in the terminal) ended the run early
  Text linkLine;              // " 是链接，未改动" CR LF after the name of a symbolic link
                              // among the monster files, neither it nor its target touched
};

// The texts above, encoded once and kept for the life of the process.
//   talmereTexts().convertedLine == "\x20\xD7\xAA\xBB\xBB\xCD\xEA\xB3\xC9\r\n"
const TalmereTexts& talmereTexts();
