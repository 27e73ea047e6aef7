// Dovrin, the NPC list cleaner: tidies Merchant.txt to at most eight
// fields a line. Without arguments its window; with them its terminal
// mode (--convert, --check, --help, --version).
#include "common/shell/tool_main.h"
#include "npcclean/dovrin_program.h"
#include "npcclean/dovrin_terminal.h"

int main(int argc, char** argv) { return runTool(argc, argv, {"Dovrin", dovrinProgram, dovrinTerminal}); }
