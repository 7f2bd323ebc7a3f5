#pragma once
// The patch-source blocks of the interaction matrix.
#include <complex>

#include "nec2/geometry/nec_context.h"

namespace vorlix {

// Writes the columns of every section's patch currents in the rows of the first
// section (row length r; np segments and mp patches per section). Runs on the calling
// thread in the context's own field workspace: the junction quadrature is dealt out to
// the four quarters of a junction patch in turn, so the patches must be met in order.
void fill_patch_sources(nec_context& context, safe_array<std::complex<double>>& target, int r, int np, int mp,
                        int sections);

}  // namespace vorlix
