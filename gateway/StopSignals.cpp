/*
 * Catches SIGTERM and SIGINT in a flag that a timer on the owning thread checks every 50 ms, and
 * emits stopRequested from there.
 */
#include "gateway/StopSignals.h"

#include <csignal>

namespace dalto::gateway {

namespace {

volatile std::sig_atomic_t stopRaised = 0;

// Only sets the flag, since a signal handler may touch little more than a volatile sig_atomic_t.
void raiseStop(int)
{
    stopRaised = 1;
}

// Often enough that stopping feels immediate.
constexpr int LookIntervalMs = 50;

} // namespace

StopSignals::StopSignals()
{
    std::signal(SIGTERM, &raiseStop);
    std::signal(SIGINT, &raiseStop);
    connect(&look_, &QTimer::timeout, this, [this] {
        if (stopRaised)
            emit stopRequested();
    });
    look_.start(LookIntervalMs);
}

} // namespace dalto::gateway
