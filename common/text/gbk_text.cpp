// The program's own texts, written in the source as UTF-8, in GBK; the
// same on every platform, over whichever codec it has.
#include <cstdio>
#include <cstdlib>

#include "common/text/gbk.h"

Text gbkText(std::string_view utf8) {
  std::optional<Text> gbk = utf8ToGbk(utf8);
  if (!gbk) {
    std::fprintf(stderr, "text has no GBK form: %.*s\n", static_cast<int>(utf8.size()),
                 utf8.data());
    std::exit(EXIT_FAILURE);
  }
  return *gbk;
}
