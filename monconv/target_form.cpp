// Recognising a monster equipment file already in the target form.
#include "monconv/target_form.h"

#include "common/text/text_scan.h"

namespace {

// Whether `header` occurs in `text` at a character boundary, letter case
// ignored.
bool holdsHeader(std::string_view text, std::string_view header) {
  return BoundaryFinder(text, header, false).next(0) != BoundaryFinder::npos;
}

}  // namespace

bool isInTargetForm(std::string_view text) {
  return holdsHeader(text, "[Info]") && !holdsHeader(text, "[BaseInfo]");
}
