// Dovrin's program description: state set-up, exit routine, start window.
#include "npcclean/dovrin_program.h"

#include "npcclean/dovrin_state.h"
#include "npcclean/dovrin_window.h"

namespace {

void setUpDovrin() {
  createDovrinState();
  setExitRoutine(releaseDovrinState);
}

}  // namespace

const ProgramDescription dovrinProgram{setUpDovrin, &dovrinMainWindow};
