// How Kestrane was asked to start, beyond its window run: with --resume,
// to go on from the newest picks file, or for --convert --picks FILE, to
// write the set list from picks given, opening no picker. The choice is
// made before the program starts and taken by its start-up.
#pragma once

#include <string>

#include "common/text/text.h"

// --resume: the start-up takes the picks of the newest picks file in
// .\转换备份, and the run opens pickers only for the suits it has none for.
void chooseResume();

// --picks FILE: the start-up takes the picks `bytes` hold (a picks file or
// an earlier set list; `shownName`, GBK, names it in the log box), and the
// run opens no picker: a suit without a pick gets the empty item text and
// is listed in the log box.
void choosePicks(std::string bytes, Text shownName);

// The start-up's step once the suit file is loaded: takes the picks that
// the start asked for, says in the log box how many suits found one, and
// forgets the choice.
void takeStartPicks();
