#pragma once
// Standing-wave ratio of a load impedance on a line of reference impedance Z0.

namespace vorlix {

// A load with negative resistance is taken with both parts negated. The reflection
// magnitude is capped at 0.999999, so the result is finite (at most about 2e6).
double ComputeSwr(double z_re, double z_im, double z0_re, double z0_im);

}  // namespace vorlix
