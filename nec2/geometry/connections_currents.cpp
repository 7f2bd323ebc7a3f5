// From the solved amplitudes to the current coefficients of every segment and the
// Cartesian currents of every patch.
#include <cmath>
#include <complex>

#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

void c_geometry::current_coefficients(double wavelength, safe_array<std::complex<double>>& currents,
                                      safe_array<double>& air, safe_array<double>& aii, safe_array<double>& bir,
                                      safe_array<double>& bii, safe_array<double>& cir, safe_array<double>& cii,
                                      const safe_array<std::complex<double>>& source_voltages, int source_count,
                                      const safe_array<int>& source_segments) {
  const int n = segment_count;
  if (currents.length() < n + 3 * patch_count)
    throw nec_exception("current vector of ")
        << currents.length() << " for " << n << " segments and " << patch_count << " patches";
  for (auto* array : {&air, &aii, &bir, &bii, &cir, &cii}) array->fill_range(0, n, 0.0);
  // Adds the current amplitude times the basis list now held to the coefficients.
  auto add_list = [&](std::complex<double> amplitude) {
    for (int k = 0; k < basis_count; ++k) {
      const int j = basis_segment[k] - 1;
      air[j] += basis_a[k] * amplitude.real();
      aii[j] += basis_a[k] * amplitude.imag();
      bir[j] += basis_b[k] * amplitude.real();
      bii[j] += basis_b[k] * amplitude.imag();
      cir[j] += basis_c[k] * amplitude.real();
      cii[j] += basis_c[k] * amplitude.imag();
    }
  };
  for (int i = 0; i < n; ++i) {
    segment_basis(i + 1, 1);
    add_list(currents[i]);
  }
  // A current-slope-discontinuity source: the basis function of its segment taken as
  // free at end 1, scaled to the source voltage.
  for (int q = 0; q < source_count; ++q) {
    const int g = source_segments[q];
    if (g < 1 || g > n) continue;
    const int saved = end1_link[g - 1];
    end1_link[g - 1] = 0;
    const int r = segment_basis(g, 0);
    end1_link[g - 1] = saved;
    if (r < 0 || basis_count == 0) continue;
    const double h = seg_length[g - 1] / 2;
    const double f = std::log(2 * h / seg_radius[g - 1]) - 1;
    const int last = basis_count - 1;
    const double t = (basis_b[last] * std::cos(two_pi * h) + basis_c[last] * std::sin(two_pi * h)) * f * wavelength;
    add_list(std::complex<double>(0.0, -0.01666666667) * source_voltages[q] / t);
  }
  for (int i = 0; i < n; ++i) currents[i] = {air[i] + cir[i], aii[i] + cii[i]};
  // From the last patch down, so that no tangential current is overwritten unread.
  for (int p = patch_count - 1; p >= 0; --p) {
    const std::complex<double> j1 = currents[n + 2 * p], j2 = currents[n + 2 * p + 1];
    currents[n + 3 * p] = j1 * patch_t1_x[p] + j2 * patch_t2_x[p];
    currents[n + 3 * p + 1] = j1 * patch_t1_y[p] + j2 * patch_t2_y[p];
    currents[n + 3 * p + 2] = j1 * patch_t1_z[p] + j2 * patch_t2_z[p];
  }
}

}  // namespace vorlix
