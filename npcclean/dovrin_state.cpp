// Creation and release of Dovrin's program-global state.
#include "npcclean/dovrin_state.h"

DovrinState* dovrinState = nullptr;

void createDovrinState() {
  delete dovrinState;
  dovrinState = new DovrinState{};
}

void releaseDovrinState() {
  delete dovrinState;
  dovrinState = nullptr;
}
