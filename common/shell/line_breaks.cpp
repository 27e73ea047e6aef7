// The line-break rule of shown and typed texts (line_breaks.h). CR and LF
// are single bytes in GBK, never part of a two-byte character, so the rule
// works on the GBK bytes.
#include "common/shell/line_breaks.h"

Text shownLineBreaks(std::string_view gbk, std::string_view lineBreak) {
  Text shown;
  shown.reserve(gbk.size() + gbk.size() / 16);
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    const char c = gbk[i];
    if (c == '\r' || c == '\n') {
      shown += lineBreak;
      if (c == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n') ++i;
    } else {
      shown += c;
    }
  }
  return shown;
}

Text typedLineBreaks(std::string_view typed, std::string_view lineBreak) {
  if (lineBreak.empty() || lineBreak == "\r\n") return Text(typed);
  Text model;
  model.reserve(typed.size() + typed.size() / 16);
  for (std::size_t at = 0;;) {
    const std::size_t next = typed.find(lineBreak, at);
    model += typed.substr(at, next - at);
    if (next == std::string_view::npos) break;
    model += "\r\n";
    at = next + lineBreak.size();
  }
  return model;
}
