// Kestrane as a program: its state made at set-up and released at exit,
// and its main window.
#include "setconv/kestrane_program.h"

#include "common/shell/tool_main_window.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_window.h"

const ProgramDescription kestraneProgram{setUpToolState<createKestraneState, releaseKestraneState>,
                                         &kestraneMainWindow};
