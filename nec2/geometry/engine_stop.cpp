#include "nec2/geometry/engine_stop.h"

namespace vorlix {

bool nec_cancelled = false;

}  // namespace vorlix
