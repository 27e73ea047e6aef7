// The programs' paths on Windows: used as they are (backslashes, drive
// letters, relative to the current directory, which program start makes
// the program's own), their GBK names converted with code page 936 for
// the wide-character calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The UTF-16 form of the GBK path `path`, or nothing when it is empty or
// not valid GBK (such a file can not be named, so it is not reached). A
// character that a listed name held and GBK can not (see hostNameOfWide)
// comes back as it was.
//   widePath(".\\Envir\\Merchant.txt") == L".\\Envir\\Merchant.txt"
std::optional<std::wstring> widePath(std::string_view path);

// The host name, in the programs' GBK paths, of the entry `wide` that a
// listing found: its GBK form, where a character without one is written
// as the byte 0xFF (never part of GBK) and its UTF-16 unit in four hex
// digits, so that widePath reaches the entry again. textNameOf shows such
// a character as '?'.
//   hostNameOfWide(L"\uD55C.txt") == "\xFF" "D55C.txt"
std::string hostNameOfWide(std::wstring_view wide);
