// Recognising a monster equipment file written in a Unicode encoding
// rather than the server's code page (GBK): read as GBK, its mark's bytes
// join the first characters, so "[" may no longer start a character and
// the keyword rewrite would half convert it.
#pragma once

#include <string_view>

// Whether `bytes` begins with a UTF-8 (EF BB BF) or UTF-16 (FF FE, FE FF)
// byte-order mark.
//   startsWithByteOrderMark("\xEF\xBB\xBF[Info]") == true
//   startsWithByteOrderMark("[Info]\xFF\xFE") == false
bool startsWithByteOrderMark(std::string_view bytes);
