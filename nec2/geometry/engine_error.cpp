/*
 * Holds one program-wide error record and a setter that replaces all four of its fields together.
 */
#include "nec2/geometry/engine_error.h"

namespace vorlix {

EngineErrorRecord engine_error;

void set_engine_error(int group, int code, int parameter, int extra) { engine_error = {group, code, parameter, extra}; }

}  // namespace vorlix
