// Talmere as a program: its state made at set-up and released at exit,
// and its main window.
#include "monconv/talmere_program.h"

#include "common/shell/tool_main_window.h"
#include "monconv/talmere_state.h"
#include "monconv/talmere_window.h"

const ProgramDescription talmereProgram{setUpToolState<createTalmereState, releaseTalmereState>,
                                        &talmereMainWindow};
