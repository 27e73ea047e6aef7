// Kestrane's program-global state, held behind one pointer.
#include "setconv/kestrane_state.h"

#include <memory>

namespace {
std::unique_ptr<KestraneState> state;
}

KestraneState& kestrane() { return *state; }

// References obtained earlier from kestrane() dangle after this call, because the assignment
// destroys any state that was still held.
void createKestraneState() { state = std::make_unique<KestraneState>(); }

void releaseKestraneState() { state.reset(); }

int32_t numberOfSuits() { return static_cast<int32_t>(state->suitLines.size()); }
