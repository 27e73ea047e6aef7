// Dovrin as a program: its state made at set-up and released at exit, and
// its main window.
#include "npcclean/dovrin_program.h"

#include "common/shell/tool_main_window.h"
#include "npcclean/dovrin_state.h"
#include "npcclean/dovrin_window.h"

const ProgramDescription dovrinProgram{setUpToolState<createDovrinState, releaseDovrinState>, &dovrinMainWindow};
