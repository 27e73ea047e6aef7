// The conversion run, suit after suit: each suit line mapped into its
// record and handed to the item picker, and after the last suit the set
// list .\Envir\GroupItemList.txt written.
#pragma once

#include <string_view>

#include "common/files/files.h"

// The fixed 159 bytes that open column 5 of every set-list line: forty
// values "0" joined by "|", a space, and forty more.
inline constexpr std::string_view zeroBlock =
    "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"
    " "
    "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
static_assert(zeroBlock.size() == 159);

// What a press's run came to when the start label's step returned.
enum class RunEnd {
  Picking,                  // a picker opened: the run goes on from its done button
  Written,                  // the set list was written, every suit with a pick
  WrittenWithoutSomePicks,  // written; suits an unattended run found no pick for are listed
  NotWritten,               // the set list was left as it was; a message said why
};

// The start label's step: when a picker is to open and the set list could
// not be written at the end as far as can be seen now (a check run of the
// write), or the item table can not be read (item_table_check.h), tells
// the operator why and does nothing more. Otherwise opens the picker of
// the next suit not yet picked (the first, or the one after a picker
// closed with Esc) and returns when that picker is gone; when no suit is
// left to open (the last picker was closed with Esc, the run is finished,
// or every suit left was picked before), writes the set list from the
// records as they stand. Each press is a backup run, `run`, kept until the
// run ends (backup_steps.h): the old set list, when replaced, is kept,
// and the log box tells where; every done press keeps the picks so far
// beside the run's folder (".picks", picks_file.h) and the end of the run
// its log (".log").
//   startRun(BackupRun::start("Kestrane")) == RunEnd::Picking  // the first picker opened
RunEnd startRun(BackupRun run);
