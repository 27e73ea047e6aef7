// A Paradox field value read as text, the way the catalogue reads every
// field.
#pragma once

#include <string_view>

#include "common/text/text.h"
#include "setconv/paradox/paradox_header.h"

// The text of the value `bytes` (exactly `field.width` bytes of a record)
// of `field`. A blank field (all bytes zero) gives the empty text, for
// every type. Otherwise, by type:
//   A alpha, Y bytes   the bytes up to the first zero, unconverted
//   S, I, + integers   plain decimal, a minus sign for negative values
//   N number, $ money  the shortest decimal text that reads back as the
//                      same double ("1.5", "-1e-300", "123456789")
//   D date             YYYY-MM-DD
//   T time             HH:MM:SS, then .mmm when the milliseconds are not 0
//   @ timestamp        the date and the time as above, one space between
//   L logical          "1" for true, "0" for false
//   # BCD              decimal with exactly the field's decimals
//                      ("-24365.01"); a damaged digit gives the empty text
//   memo, binary, formatted memo, OLE, graphic: the empty text (their
//                      values live in the .MB file, which is not read)
//   paradoxFieldText(shortField, "\x80\x05") == "5"
Text paradoxFieldText(const ParadoxField& field, std::string_view bytes);
