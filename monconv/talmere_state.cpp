// Talmere's program-global state: one instance, made at program start.
#include "monconv/talmere_state.h"

#include <memory>

namespace {

std::unique_ptr<TalmereState> state;

}  // namespace

TalmereState& talmere() { return *state; }

void createTalmereState() { state = std::make_unique<TalmereState>(); }

void releaseTalmereState() { state.reset(); }
