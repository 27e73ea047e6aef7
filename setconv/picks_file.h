// The operator's picks as they are kept beside a run
// (".\转换备份\<run>.picks": one line per suit done, its number, name and
// item text joined by TABs, GBK, CR LF) and read back: by --resume from
// the newest picks file, by --convert --picks from a picks file or from an
// earlier set list.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/text/text.h"

struct PickedSuit {
  int32_t number = 0;
  Text name;
  Text itemText;
};

// One line of a picks file.
//   picksLine(3, "bone", "a|b|") == "3\tbone\ta|b|\r\n"
Text picksLine(int32_t number, std::string_view name, std::string_view itemText);

// The picks that `bytes` hold: the lines of a picks file, or, when its
// first line is a set-list line (five columns or more, the fifth opening
// with the zero block), the suit number, name and item column of every
// set-list line. Lines of neither form are passed over.
std::vector<PickedSuit> readPicks(std::string_view bytes);

// The name (GBK) of the newest of Kestrane's picks files in .\转换备份,
// by the date, time and number its run folder's name gives; empty when
// there is none.
//   newestPicksFile() == "20270103-182301 Kestrane (2).picks"
Text newestPicksFile();

// How a pick finds its suit: by number and name both, or else, for a suit
// that none matches so, by the first pick of the same name not yet taken.
enum class PickMatch { NumberAndName, NameToo };

// Gives every suit of the loaded suit file that a pick of `picks` matches
// that pick's item text (and the suit name it maps to) and marks it
// picked; the number of suits that found a pick.
int32_t takePicks(const std::vector<PickedSuit>& picks, PickMatch match);
