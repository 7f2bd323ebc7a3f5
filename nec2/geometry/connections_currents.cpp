// From the solved amplitudes to the current coefficients of every segment and the
// Cartesian currents of every patch.
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

#include "nec2/geometry/basis_table.h"
#include "nec2/geometry/c_geometry.h"
#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_exception.h"
#include "platform/core/work_poll.h"

namespace vorlix {

int c_geometry::current_coefficients(double wavelength, safe_array<std::complex<double>>& currents,
                                     safe_array<double>& air, safe_array<double>& aii, safe_array<double>& bir,
                                     safe_array<double>& bii, safe_array<double>& cir, safe_array<double>& cii,
                                     const safe_array<std::complex<double>>& source_voltages, int source_count,
                                     const safe_array<int>& source_segments, const basis_table& table, PollRef go_on) {
  const int n = segment_count;
  if (currents.length() < n + 3 * patch_count)
    throw nec_exception("current vector of ")
        << currents.length() << " for " << n << " segments and " << patch_count << " patches";
  if (table.junction_at.size() != static_cast<std::size_t>(n))
    throw nec_exception("basis table of ") << table.junction_at.size() << " segments for " << n;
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
  // Each segment's terms once: a junction's members are met by every member's function.
  const std::vector<segment_terms> terms = all_terms();
  // Asked once per so many parts of the basis functions: a small structure never, a junction
  // that is not summed every few of its members.
  WorkPoll poll(go_on, std::size_t{1} << 16);
  for (int i = 0; i < n; ++i) {
    const std::array<int, 2>& at = table.junction_at[static_cast<std::size_t>(i)];
    if (at[0] < 0 && at[1] < 0) {
      segment_basis(i + 1, 1, terms);
    } else if (listed_basis(i + 1, table.scale[static_cast<std::size_t>(i)], at[0] >= 0, at[1] >= 0, terms) < 0) {
      return -1;
    }
    add_list(currents[i]);
    if (!poll.Spend(static_cast<std::size_t>(basis_count))) return -2;
  }
  // A summed junction: member k's function gives each other member j its scale there times j's
  // factors, so j takes its factors times the sum of the other members' scaled amplitudes.
  std::vector<std::complex<double>> before;
  for (const summed_junction& junction : table.junctions) {
    const std::size_t members = junction.segment.size();
    before.assign(members + 1, 0.0);
    for (std::size_t k = 0; k < members; ++k)
      before[k + 1] = before[k] + junction.scale[k] * currents[junction.segment[k] - 1];
    std::complex<double> after = 0.0;
    for (std::size_t k = members; k-- > 0;) {
      const int j = junction.segment[k] - 1;
      const std::complex<double> others = before[k] + after;
      after += junction.scale[k] * currents[j];
      const std::array<double, 3>& f = junction.factors[k];
      air[j] += f[0] * others.real();
      aii[j] += f[0] * others.imag();
      bir[j] += f[1] * others.real();
      bii[j] += f[1] * others.imag();
      cir[j] += f[2] * others.real();
      cii[j] += f[2] * others.imag();
    }
    if (!poll.Spend(members)) return -2;
  }
  // A current-slope-discontinuity source: the basis function of its segment taken as
  // free at end 1, scaled to the source voltage.
  for (int q = 0; q < source_count; ++q) {
    std::complex<double> amplitude;
    if (slope_source_basis(source_segments[q], source_voltages[q], wavelength, amplitude) == 0) add_list(amplitude);
  }
  for (int i = 0; i < n; ++i) currents[i] = {air[i] + cir[i], aii[i] + cii[i]};
  // From the last patch down, so that no tangential current is overwritten unread.
  for (int p = patch_count - 1; p >= 0; --p) {
    const std::complex<double> j1 = currents[n + 2 * p], j2 = currents[n + 2 * p + 1];
    currents[n + 3 * p] = j1 * patch_t1_x[p] + j2 * patch_t2_x[p];
    currents[n + 3 * p + 1] = j1 * patch_t1_y[p] + j2 * patch_t2_y[p];
    currents[n + 3 * p + 2] = j1 * patch_t1_z[p] + j2 * patch_t2_z[p];
  }
  return 0;
}

int c_geometry::slope_source_basis(int g, std::complex<double> voltage, double wavelength,
                                   std::complex<double>& amplitude) {
  amplitude = 0.0;
  if (g < 1 || g > segment_count) return -1;
  const int saved = end1_link[g - 1];
  end1_link[g - 1] = 0;
  const int r = segment_basis(g, 0);
  end1_link[g - 1] = saved;
  if (r < 0 || basis_count == 0) return -1;
  // The gap voltage is the jump of the scalar potential, q F / (2 pi eps), with q the
  // charge per unit length the current slope carries (continuity: q = -I' / (j w)).
  // F is the thin-wire charge-potential factor ln(2 / (beta a)) - gamma of a line
  // charge varying at wavenumber beta (the basis functions use it with beta = 2 pi),
  // here at the scale beta = 2 / h the source segment resolves, h its half length.
  // With it a source radiates the power it puts in (within 0.5 % on segments longer
  // than about 20 radii, 2 % at 12); ln(2h / a) - 1, used before, drove only about
  // 0.88 V for 1 V on a 21-segment half-wave dipole, less on finer segments.
  const double h = seg_length[g - 1] / 2;
  const double f = std::log(h / seg_radius[g - 1]) - euler_gamma;
  const int last = basis_count - 1;
  // The slope at end 1 over 2 pi: the sine and cosine terms' derivative at -h.
  const double slope = basis_b[last] * std::cos(two_pi * h) + basis_c[last] * std::sin(two_pi * h);
  amplitude = std::complex<double>(0.0, -0.01666666667) * voltage / (f * slope * wavelength);
  // A segment shorter than a few radii has no positive F: the current would be infinite
  // or of the wrong sign.
  if (!(f > 0.0) || !std::isfinite(amplitude.real()) || !std::isfinite(amplitude.imag())) {
    amplitude = 0.0;
    return -2;
  }
  return 0;
}

}  // namespace vorlix
