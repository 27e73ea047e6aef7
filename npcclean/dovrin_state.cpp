// Dovrin's program-global state, held behind one pointer.
#include "npcclean/dovrin_state.h"

#include <memory>

namespace {
std::unique_ptr<DovrinState> state;
}

DovrinState& dovrin() { return *state; }

void createDovrinState() { state = std::make_unique<DovrinState>(); }

void releaseDovrinState() { state.reset(); }
