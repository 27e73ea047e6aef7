// GBK <-> UTF-16 on Windows, where the system's wide-character functions
// take names and window texts. Always code page 936, never the system's
// ANSI code page, so a Windows whose locale is not Chinese reads and
// writes the same bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/text/text.h"

// The UTF-16 form of `gbk`, or nothing when some byte sequence is not GBK.
//   gbkToWide("\xD0\xC5\xCF\xA2") == L"信息"
std::optional<std::wstring> gbkToWide(std::string_view gbk);

// The UTF-16 form of `gbk` for display: sequences that do not convert
// show as U+FFFD. Never used on the way to a file.
std::wstring gbkToWideForDisplay(std::string_view gbk);

// The GBK form of `wide`, or nothing when a character has no GBK code
// (an emoji) or would only be written as a look-alike.
//   wideToGbk(L"信息") == "\xD0\xC5\xCF\xA2"
std::optional<Text> wideToGbk(std::wstring_view wide);
