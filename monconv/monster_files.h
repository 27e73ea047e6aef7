// The monster equipment files: listing them once at start-up and
// rewriting each of them in place with the keyword table.
#pragma once

#include <cstdint>

#include "common/text/text.h"

// Lists the files .\Envir\MonUseItems\*.txt (names matched without regard
// to case, hidden files included, directories passed over) into the
// monster file list in listing order, and returns their number: 0 when
// the directory is missing or holds no such file.
//   collectMonsterFiles() == 3 with a.txt, B.TXT and .hidden.txt there
int32_t collectMonsterFiles();

// Converts every file of the monster file list, in list order, in batches
// that wait for the disk once (files.h), and appends each file's log line
// to the log box once its batch is finished: the name, then " 转换完成"
// for a file now in place; " 已是转换后的格式，未改动" for a file already in
// the target form (target_form.h), which is read but never opened for
// rewriting; " 无需改动" for a file the conversion gives back byte for
// byte (none of the keywords), never opened for rewriting and not backed
// up; " 在转换期间被修改，未改动" for a file another program changed
// between its read and its replacement (it keeps that program's bytes);
// " 不是GBK编码（带字节顺序标记），未改动" for a file that begins with a UTF-8
// or UTF-16 byte-order mark (counted as failed); or, for a file left byte
// for byte as it was, " 转换失败，" and its cause: not readable, too large,
// a zero byte, read-only, held by another program, not a regular file,
// blocked by the named file beside it, its backup not made (where), its
// write failed; then CR LF. A last line counts the files of each kind
// (talmere_texts.h), then the backup run's line. A stop asked for
// (run_stop.h) takes no more files: the batch under way is finished and
// logged, and the count says how many listed files were left untouched.
// Lines come in list order; the screen catches up after each batch and
// now and then within one. The call is a backup run (backup_steps.h): each
// file replaced keeps its old file, and a last log line tells where, when
// any was kept. With talmere().checkOnly it is a check run instead: it
// writes nothing, and a file it would convert is logged " 将转换".
//   after collectMonsterFiles() == 2: two log lines and the report follow the banner
void convertMonsterFiles();
