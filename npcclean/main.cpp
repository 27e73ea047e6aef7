// Dovrin, the NPC colour cleaner: the shipped program on the Qt backend.
#include "common/qt/shell_qt.h"
#include "npcclean/dovrin_program.h"

int main(int argc, char** argv) { return runProgramWithQt(argc, argv, dovrinProgram); }
