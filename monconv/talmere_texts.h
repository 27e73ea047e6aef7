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
  Text failedLine;            // " 转换失败" CR LF after the name of a file left as it was
  Text targetFormLine;        // " 已是转换后的格式，未改动" CR LF after a file already converted
  Text blockedLine;           // " 转换失败，挡住它的文件：" after the name of a file whose
                              // rewrite a file beside it blocked; that file's name follows
  Text changedLine;           // " 在转换期间被修改，未改动" CR LF after the name of a file
                              // another program changed during the run, left as it made it
  Text linkLine;              // " 是链接，未改动" CR LF after the name of a symbolic link
                              // among the monster files, neither it nor its target touched
};

// The texts above, encoded once and kept for the life of the process.
//   talmereTexts().convertedLine == "\x20\xD7\xAA\xBB\xBB\xCD\xEA\xB3\xC9\r\n"
const TalmereTexts& talmereTexts();
