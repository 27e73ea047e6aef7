// Talmere as a program: set-up of its state and its start window.
#include "monconv/talmere_program.h"

#include "monconv/talmere_state.h"
#include "monconv/talmere_window.h"

namespace {

void setUpTalmere() {
  createTalmereState();
  setExitRoutine(releaseTalmereState);
}

}  // namespace

const ProgramDescription talmereProgram = {setUpTalmere, &talmereMainWindow};
