// The merchant list rewrite: .\Envir\Merchant.txt converted at start-up
// into the main window's output buffer box, and written back over the
// file from that box on the operator's command.
#pragma once

#include "common/files/files.h"
#include "common/text/text.h"

// The merchant list, relative to the program's directory.
inline constexpr const char* kMerchantListPath = ".\\Envir\\Merchant.txt";

// The directory the merchant list lies in.
inline constexpr const char* kEnvirPath = ".\\Envir";

// Reads the merchant list and appends its converted text to the output
// buffer box: for each CR LF line, its first eight fields each followed by
// a TAB, or for an empty line the marker line ";去NPC变色程序", a letter,
// "自动生成", a letter; then CR LF. A missing list converts to nothing.
// A list that exists but can not be read, is larger than kTextFileLimit
// (files.h), holds a zero byte or has a line end other than CR LF is not
// converted: the box stays empty and
// dovrin().list says why. Needs the main window and the state.
//   "a b\r\n\r\n" -> box "a\tb\t\r\n;去NPC变色程序x自动生成Y\r\n"
void prepareMerchantList();

// What became of the merchant list at one press of the start label.
enum class ListWrite {
  Written,  // it holds the box's text now (or held it already; a check run: it would)
  Refused,  // left as it was; a message box said why
  Stopped,  // a stop asked for before the write: left as it was, said in the log box
};

// Replaces the merchant list's content with the output buffer box's text,
// unchanged. Leaves the file as it is and says why in a message box when
// start-up did not convert the list, when there is no .\Envir directory
// (the program is not in a server's Mir200), when the list no longer holds
// what was converted (it was edited after start-up, or after the last
// write, up to the moment of its replacement), or when the file can not be
// written (naming the file beside it that blocked the write, if one did).
// A backup that can not be made is said, naming the run's folder. A list
// written gets the log line "已写入[\Envir\Merchant.txt]，共 N 行" (and
// "，其中 M 行多于八个字段，多余的已去掉" where M lines lost fields), one that
// held the box's text already "...已是转换后的内容（N 行），未改动". A stop
// asked for before the call (run_stop.h) leaves the list as it is, said in
// the log box. A refused list with a lone CR or LF names its first line.
// A list replaced keeps its old file in `run` (backup_steps.h), and the
// log box tells where after that line; with a check run
// (BackupRun::check()) nothing is written, and the log line says how many
// lines a write would put in the list. Gives what became of the list.
//   BackupRun run = BackupRun::start("Dovrin");
//   writeMerchantList(run) == ListWrite::Written  // Merchant.txt now holds the box's text
ListWrite writeMerchantList(BackupRun& run);

// The marker line that stands for an empty line, without its CR LF:
// ";去NPC变色程序", randomLetters(1, 2), "自动生成", randomLetters(1, 2).
//   markerLine() == ";去NPC变色程序" "k" "自动生成" "T" (as GBK)
Text markerLine();
