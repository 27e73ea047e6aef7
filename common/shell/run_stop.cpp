// The stop request: one lock-free flag, so a signal handler may set it.
#include "common/shell/run_stop.h"

#include <atomic>

namespace {

std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets the flag");

}  // namespace

void requestRunStop() { stopRequested.store(true, std::memory_order_relaxed); }

bool runStopRequested() { return stopRequested.load(std::memory_order_relaxed); }

void clearRunStop() { stopRequested.store(false, std::memory_order_relaxed); }
