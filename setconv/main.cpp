// Kestrane, the equipment-set converter: program entry.
#include "common/qt/shell_qt.h"
#include "setconv/kestrane_program.h"

int main(int argc, char** argv) { return runProgramWithQt(argc, argv, kestraneProgram); }
