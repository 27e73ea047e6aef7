// The programs' paths on Windows: used as they are (backslashes, drive
// letters, relative to the current directory, which program start makes
// the program's own), their GBK names converted with code page 936 for
// the wide-character calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-16 form of the GBK path `path`, or nothing when it is empty or
// not valid GBK (such a file can not be named, so it is not reached).
//   widePath(".\\Envir\\Merchant.txt") == L".\\Envir\\Merchant.txt"
std::optional<std::wstring> widePath(std::string_view path);
