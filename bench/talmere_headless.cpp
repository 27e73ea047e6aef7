// Talmere on the headless backend as a program of its own, for the
// benchmark's whole-program runs: converts the monster equipment files of
// the Mir200 directory given as the argument (start label, then Esc) and
// exits with 0 when the run went as scripted.
#include <cstdio>

#include "tests/support/headless_script.h"
#include "monconv/talmere_program.h"
#include "monconv/talmere_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s MIR200_DIRECTORY\n", argv[0]);
    return 2;
  }
  const HeadlessRun run =
      runHeadless(argv[1], talmereProgram, {pressLabel(startLabel), pressEsc(talmereMainWindow)});
  if (!run.failure.empty()) std::fprintf(stderr, "%s\n", run.failure.c_str());
  return run.failure.empty() && run.ended ? 0 : 1;
}
