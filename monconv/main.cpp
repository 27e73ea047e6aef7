// Talmere, the humanoid-monster converter: renames the keys of the monster
// equipment files in Envir/MonUseItems. Without arguments its window; with
// them its terminal mode (--convert, --check, --help, --version).
#include "common/shell/tool_main.h"
#include "monconv/talmere_program.h"
#include "monconv/talmere_terminal.h"

int main(int argc, char** argv) { return runTool(argc, argv, {"Talmere", talmereProgram, talmereTerminal}); }
