// The monster equipment files: listing them once at start-up and
// rewriting each of them in place with the keyword table.
#pragma once

#include <cstdint>

#include "common/files/files.h"
#include "common/text/text.h"

// Lists the files .\Envir\MonUseItems\*.txt (names matched without regard
// to case, hidden files included, directories passed over) into the
// monster file list in listing order, and returns their number: 0 when
// the directory is missing or holds no such file.
//   collectMonsterFiles() == 3 with a.txt, B.TXT and .hidden.txt there
int32_t collectMonsterFiles();

// What became of the files of one press of the start label, counted as
// their log lines are written: the numbers of the report line.
struct FileCounts {
  int32_t converted = 0;   // converted (or would be, in a check run)
  int32_t targetForm = 0;  // left as they were: already in the target form
  int32_t unchanged = 0;   // left as they were: the conversion gives their bytes back
  int32_t changed = 0;     // left as another program made them during the run
  int32_t failed = 0;      // left as they were for a cause their line names
  int32_t links = 0;       // symbolic links, left as they were with their targets
  int32_t all() const { return converted + targetForm + unchanged + changed + failed + links; }
  // A file meant to be converted was left as it was: it failed, or
  // another program changed it meanwhile (the terminal's exit code 1).
  bool anyFailed() const { return changed + failed > 0; }
};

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
// now and then within one. Each file replaced keeps its old file in `run`
// (backup_steps.h), and a last log line tells where, when any was kept;
// with a check run (BackupRun::check()) it writes nothing, a file it
// would convert is logged " 将转换" and the report says it checked only.
// Gives the counts of the report line.
//   BackupRun run = BackupRun::start("Talmere");
//   convertMonsterFiles(run).converted == 2 after two files were converted
FileCounts convertMonsterFiles(BackupRun& run);
