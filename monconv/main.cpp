// Talmere, the humanoid-monster converter: program entry.
#include "common/qt/shell_qt.h"
#include "monconv/talmere_program.h"

int main(int argc, char** argv) { return runProgramWithQt(argc, argv, talmereProgram); }
