// Kestrane as a program: set-up of its state and its start window.
#include "setconv/kestrane_program.h"

#include "setconv/kestrane_state.h"
#include "setconv/kestrane_window.h"

namespace {

void setUpKestrane() {
  createKestraneState();
  setExitRoutine(releaseKestraneState);
}

}  // namespace

const ProgramDescription kestraneProgram = {setUpKestrane, &kestraneMainWindow};
