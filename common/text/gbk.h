// GBK <-> Unicode, at the only two places the system converts: showing a
// text in a control (and encoding what the operator types), and host file
// names. On Linux backed by Qt Core's ICU converters in stateless mode
// (posix/gbk.cpp), on Windows by code page 936 (win32/gbk.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/text/text.h"

// The UTF-8 form of `gbk`, or nothing when some byte sequence does not
// convert.
//   gbkToUtf8("\xD0\xC5\xCF\xA2") == "信息"
std::optional<std::string> gbkToUtf8(std::string_view gbk);

// The UTF-8 form of `gbk` for display: sequences that do not convert show
// as U+FFFD. Never used on the way to a file.
std::string gbkToUtf8ForDisplay(std::string_view gbk);

// The GBK form of `utf8`, or nothing when a character has no GBK code
// (an emoji) or the input is not valid UTF-8.
//   utf8ToGbk("信息") == "\xD0\xC5\xCF\xA2"
std::optional<Text> utf8ToGbk(std::string_view utf8);

// The GBK form of one of the program's own texts, written as UTF-8 in the
// source. Those texts always convert; one that does not ends the program
// at start with a message on stderr, since it is a build fault.
Text gbkText(std::string_view utf8);
