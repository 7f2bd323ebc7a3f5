#pragma once
// End conditions of the extended thin-wire kernel, one rule for the matrix fill, the
// near field and the slope sources.
#include "nec2/geometry/c_geometry.h"

namespace vorlix {

// The condition of end 1 (end1 true) or end 2 of segment (from 1): 1 free end; 0 a
// collinear segment of equal radius (confirmed from its side: a 1e-6 relative radius
// and a 0.999999 direction-cosine tolerance), or the ground plane under a vertical
// segment; 2 any other connection, an end on a patch included.
int extended_kernel_end_kind(const c_geometry& geometry, int segment, bool end1);

}  // namespace vorlix
