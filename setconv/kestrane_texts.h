// Kestrane's own texts, as the GBK bytes that reach its files and controls.
//
// They are written once, as readable UTF-8, in kestrane_texts.cpp and
// encoded to GBK there, the first time kestraneTexts() is called.
#pragma once

#include "common/text/text.h"

struct KestraneTexts {
  Text suitFilePath;        // .\Envir\UserData\套装.txt
  Text setListPath;         // .\Envir\GroupItemList.txt
  Text missingSuitFile;     // shown when the suit file is missing or empty
  Text suitFileZeroByte;    // shown when the suit file holds a zero byte
  Text suitFileTooLarge;    // shown when the suit file is beyond the text file limit
  Text suitFileLeadByte;    // shown when a lone lead byte hides a CR LF
  Text suitFileLineEnds;    // shown when the suit file's lines end in LF or CR alone
  Text suitFileSetList;     // shown when the suit file is already a set list
  Text suitFileNoFields;    // shown when no line of the suit file holds a "|"
  Text itemTableMissing;    // shown when the item table is not there
  Text itemTablePath;       // D:\Mirserver\Mud2\DB\StdItems.DB
  Text itemTableNotFound;   // the head of itemTableMissing, before nothingWritten
  Text itemTableLookedIn;   // CR LF and the head of the host places the table was looked for
  Text nothingWritten;      // CR LF and the tail of every refusal: the set list is unchanged
  Text itemTableNotAFile;   // shown when the item table is no file that opens
  Text itemTableDamaged;    // shown when the item table is damaged or encrypted
  Text itemTableTooLarge;   // shown when the item table is beyond the limits
  Text suitCountBanner;     // the log box text before the number of suits
  Text waitingLine;         // CR LF and "等待处理..." after the number
  Text completion;          // shown after the set list was written
  Text setListNotSaved;     // shown when the set list could not be written
  Text blockedBy;           // CR LF and the head of the name of a file that blocked it
  Text backupNotMadeHead;   // shown, then the run's folder (转换备份\<run>), then
  Text backupNotMadeTail;   // this, when the old set list's backup could not be made
  Text picksKept;          // CR LF and the tail of a failed write: the picks stay, the start label saves
  Text picksNotKept;       // CR LF and the log line when the picks can not be kept beside the run
  Text picksTaken;         // CR LF and the head of the resumed picks' file name (--resume)
  Text picksTakenCount;    // then this, the number of suits taken, and picksTakenTail
  Text picksTakenTail;
  Text noPicksHead;        // CR LF and the head of the suits written without picks (--picks)
  Text noPicksLine;        // CR LF and "  第"; then the suit's number, noPicksName and its name
  Text noPicksName;
  Text pickerCaptionStart;  // the picker caption before the suit name
  Text pickerCaptionEnd;    // the picker caption after the suit name
  Text pickerCaptionCut;    // "…" after a suit name cut short in the caption
};

// The texts above, encoded once and kept for the life of the process.
//   kestraneTexts().completion starts with the GBK bytes of "全部套装"
const KestraneTexts& kestraneTexts();
