// Loads as an impedance per segment, divided by the segment length in wavelengths, for
// the current frequency.
#include <cmath>
#include <complex>

#include "nec2/geometry/nec_context.h"
#include "nec2/solver/loaded_segments.h"
#include "nec2/solver/solution_error.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;
using namespace solution_error;

// j omega times the wavelength: j 2 pi 299.8e6.
constexpr cdouble kOmegaLambda{0.0, 1.883698955e9};

}  // namespace

int nec_context::apply_loads() {
  const c_geometry& g = geometry;
  const int n = g.segment_count;
  load_impedance.resize(n);
  load_impedance.fill_range(0, n, cdouble(0.0, 0.0));
  const double lambda = wavelength;
  const cdouble t = kOmegaLambda;

  for (int e = 0; e < load_count; ++e) {
    const int kind = load_kind[e];
    if (kind < 0 || kind > 5) return fail(engine_error, load_kind_group, kind, e + 1, -1);
    const double r = load_r[e], l = load_l[e], c = load_c[e];
    // A parallel load needs at least one element, and a wire a conductivity.
    const bool parallel = kind == 1 || kind == 3;
    if ((parallel && std::fabs(r) <= 1e-20 && std::fabs(l) <= 1e-20 && c == 0.0) || (kind == 5 && !(r > 0.0)))
      return fail(engine_error, solution_group, load_value, e + 1, -1);

    const int tag = load_tag[e], first = load_first[e], last = load_last[e];
    if (tag == 0 && (first != 0 || last != 0) && (first < 1 || last > n || last < first))
      return fail(engine_error, solution_group, load_range, e + 1, -2);

    auto impedance_of = [&](int i) -> cdouble {
      const double si = g.seg_length[i];
      switch (kind) {
        case 0: {
          cdouble z = r / si + t * l / (si * lambda);
          if (std::fabs(c) > 1e-20) z += lambda / (t * si * c);
          return z;
        }
        case 1: {
          cdouble y = t * si * c / lambda;
          if (std::fabs(l) > 1e-20) y += si * lambda / (t * l);
          if (std::fabs(r) > 1e-20) y += si / r;
          return 1.0 / y;
        }
        case 2: {
          cdouble z = r * lambda + t * l;
          if (std::fabs(c) > 1e-20) z += 1.0 / (t * si * si * c);
          return z;
        }
        case 3: {
          cdouble y = t * si * si * c;
          if (std::fabs(l) > 1e-20) y += 1.0 / (t * l);
          if (std::fabs(r) > 1e-20) y += 1.0 / (r * lambda);
          return 1.0 / y;
        }
        case 4:
          return cdouble(r, l) / si;
        default:
          return wire_internal_impedance(r * lambda, g.seg_radius[i]);
      }
    };

    bool selected = false;
    ForEachLoadedSegment(g, tag, first, last, [&](int i) {
      load_impedance[i] += impedance_of(i);
      selected = true;
    });
    if (!selected) return fail(engine_error, load_tag_group, tag, engine_error_none, -2);
    // A load that is not finite (a series capacitor of zero length, an overflow) would
    // poison the whole matrix.
    for (int i = 0; i < n; ++i)
      if (!std::isfinite(load_impedance[i].real()) || !std::isfinite(load_impedance[i].imag()))
        return fail(engine_error, solution_group, load_value, e + 1, -1);
  }
  return 0;
}

}  // namespace vorlix
