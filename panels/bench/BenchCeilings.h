#pragma once
// The ceilings a bench supply's set points obey: its own limits from the bench
// file and the [Limits] of the settings file, the stricter of the two for each
// kind. A ceiling that cannot be read wins, so that every value of its kind is
// refused until it is mended.

#include "core/BenchLimits.h"

namespace dalto::bench {

BenchLimits BenchCeilings(const BenchLimits& supply, const BenchLimits& settings);

} // namespace dalto::bench
