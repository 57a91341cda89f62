/*
 * Pumps the clock's events in slices for a wait, reporting false as soon as the wait is stopped.
 */
#include "EventWait.h"

#include "Clock.h"

namespace dalto {

bool EventWait::forSeconds(double seconds) const
{
    const double start = clock_.now();
    while (!stopped() && clock_.now() - start < seconds)
        clock_.pump(SliceMs);
    return !stopped();
}

bool EventWait::slice(int maxWaitMs) const
{
    if (stopped())
        return false;
    clock_.pump(maxWaitMs);
    return !stopped();
}

} // namespace dalto
