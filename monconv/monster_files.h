// The monster equipment files: listing them once at start-up and
// rewriting each of them in place with the keyword table.
#pragma once

#include <cstdint>

#include "common/text/text.h"

// Lists the files .\Envir\MonUseItems\*.txt (names matched without regard
// to case, hidden files included, directories passed over) into the
// monster file list in listing order, sets the monster file count and
// returns it. 0 when the directory is missing or holds no such file.
//   collectMonsterFiles() == 3 with a.txt, B.TXT and .hidden.txt there
int32_t collectMonsterFiles();

// Rewrites the file `name` of .\Envir\MonUseItems\ with the keyword table,
// reading it once and writing it once. True when the file now holds the
// converted text; false, with the file left byte for byte as it was, when
// it could not be read (missing, unreadable), holds a zero byte, or could
// not be rewritten.
//   convertMonsterFile("Guard.txt") turns its "[BaseInfo]" into "[Info]"
bool convertMonsterFile(const Text& name);

// Converts every file of the monster file list, in list order, and after
// each appends its log line to the log box: the name, then " 转换完成"
// or, for a file left as it was, " 转换失败", then CR LF.
//   after collectMonsterFiles() == 2: two log lines follow the banner
void convertMonsterFiles();
