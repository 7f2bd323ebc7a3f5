#pragma once
// The 3-D grid of a request as both engines give it: the points sized by the request,
// filled by the engine, and the peak gain read once the fill has completed.
#include <vector>

#include "engine/calculation_engine.h"
#include "platform/core/worker_pool.h"

namespace vorlix {

// fill says whether it completed; it may throw. An empty request, a failed fill or a throw
// gives no points.
GridOutcome FillPatternGrid(const Pattern3DRequest& request, CallableRef<bool(std::vector<PatternPoint>&)> fill,
                            CallableRef<double()> peak_gain);

}  // namespace vorlix
