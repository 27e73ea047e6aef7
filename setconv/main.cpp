// Kestrane, the equipment-set converter: picks the items of each suit from
// the item table and writes GroupItemList.txt. Without arguments (or with
// --resume) its window, where the suits' items are picked; with
// --convert --picks FILE the set list written from earlier picks, on the
// terminal; --help, --version.
#include "common/shell/tool_main.h"
#include "setconv/kestrane_program.h"
#include "setconv/kestrane_terminal.h"

int main(int argc, char** argv) { return runTool(argc, argv, {"Kestrane", kestraneProgram, kestraneTerminal}); }
