// The line-break rule of the texts the shell shows: in a label, a
// multi-line edit box (the log) or a message box, a CR LF, a lone CR and a
// lone LF are one line break each, and a backend shows them as its native
// controls break lines. What the operator types into a multi-line box
// comes back with CR LF breaks, the form of the model's texts.
#pragma once

#include <string_view>

#include "common/text/text.h"

// `gbk` with every line break (CR LF, a lone CR, a lone LF) written as
// `lineBreak`, e.g. "\n" for Qt's widgets, "\r\n" for Win32 edit controls.
//   shownLineBreaks("a\rb\r\nc", "\n") == "a\nb\nc"
Text shownLineBreaks(std::string_view gbk, std::string_view lineBreak);

// What the operator typed into a multi-line box, whose control breaks
// lines with `lineBreak`, with CR LF breaks.
//   typedLineBreaks("a\nb", "\n") == "a\r\nb"
Text typedLineBreaks(std::string_view typed, std::string_view lineBreak);
