/*
 * Picks, per set-point kind, the stricter limit: an unreadable one wins, an unset one yields to
 * the other, otherwise the lower value wins, and equal values give a.
 */
#include "BenchCeilings.h"

namespace dalto::bench {

namespace {

const BenchLimit& stricter(const BenchLimit& a, const BenchLimit& b)
{
    if (!a.isSet() || b.unreadable())
        return b;
    if (!b.isSet() || a.unreadable())
        return a;
    return *b.value < *a.value ? b : a;
}

} // namespace

BenchLimits BenchCeilings(const BenchLimits& supply, const BenchLimits& settings)
{
    BenchLimits ceilings;
    for (std::size_t kind = 0; kind < SetPointKindCount; ++kind)
        ceilings.byKind[kind] = stricter(supply.byKind[kind], settings.byKind[kind]);
    return ceilings;
}

} // namespace dalto::bench
