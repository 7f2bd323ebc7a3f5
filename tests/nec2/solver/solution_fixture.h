#pragma once
// Contexts prepared as the driver prepares them: a model of element records built into
// the structure, then ground, kernel, frequency, sources, loads and two-ports.
#include <array>
#include <complex>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_context.h"
#include "platform/core/text_lines.h"
#include "tests/nec2/geometry/structure_fixture.h"

namespace vorlix::solution_test {

using cdouble = std::complex<double>;

using structure_test::card;
using structure_test::wire;

// A model and its context; frequency 299.8 MHz (wavelength 1 m) unless set otherwise.
struct solution {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
  std::unique_ptr<nec_context> context = std::make_unique<nec_context>();
  std::vector<SegmentCurrent> segment_currents;

  solution& add(const ANTCARD& record) {
    model->Elements[model->ElementCount++] = record;
    return *this;
  }
  // Builds the structure and sets the inputs every run needs; the ground model as the
  // context takes it (-1 free space, 1 perfect, 0 reflection coefficients, 2 Sommerfeld,
  // 3 MININEC kind).
  nec_context& prepare(int ground_model = -1, double permittivity = 0.0, double conductivity = 0.0,
                       double mhz = 299.8) {
    context->engine_error = {};
    if (ground_model != -1) model->Env.GroundType = 1;
    nec_context& c = *context;
    c.reset_context();
    TextLines summary;
    BuildRealWires(*wires, *model, summary);
    if (c.geometry.build_from_model(c, *model, *wires) < 0) return c;
    c.size_segment_arrays();
    c.set_ground(ground_model, 0, permittivity, conductivity, 0, 0, 0, 0);
    c.set_extended_kernel(-1);
    c.set_frequency(0, 1, mhz, 0.0);
    segment_currents.assign(static_cast<std::size_t>(c.geometry.segment_count), {});
    c.segment_current_output = segment_currents;
    return c;
  }
  // The input impedance of the first source after a run.
  cdouble impedance() const { return context->source_inputs.at(0).impedance; }
};

// A straight dipole along z centred at height z0 with a 1 V source on its middle segment.
inline solution dipole(double length, int segments, double radius, double z0 = 0.0) {
  solution s;
  s.add(wire(1, segments, 0, 0, z0 - length / 2, 0, 0, z0 + length / 2, radius));
  return s;
}

// The thin half-wave dipole (21 segments, radius 0.001 wavelength) prepared for free
// space with a 1 V source on its middle segment.
inline solution fed_dipole() {
  solution s = dipole(0.5, 21, 0.001);
  s.prepare();
  s.context->add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0);
  return s;
}

// Peak gain over the sphere and the power radiated, from the far field in steps of
// step_deg (theta over 0 .. 180 in free space, 0 .. 90 over ground).
struct far_field_summary {
  double peak_gain_dbi = -999.0;
  double radiated_power = 0.0;  // watts
};

inline far_field_summary integrate_far_field(const nec_context& c, double step_deg = 2.0, bool over_ground = false) {
  far_field_summary out;
  const double step = to_radians(step_deg);
  const double theta_max = over_ground ? pi / 2 : pi;
  const int nt = static_cast<int>(std::lround(theta_max / step)), np = static_cast<int>(std::lround(two_pi / step));
  double max_intensity = 0.0;
  for (int it = 0; it <= nt; ++it) {
    const double theta = it * step;
    const double w = (it == 0 || it == nt) ? 0.5 : 1.0;  // trapezoid in theta
    for (int ip = 0; ip < np; ++ip) {
      cdouble et, ep;
      c.far_field(theta, ip * step, c.wavelength, et, ep);
      // |E r|^2 / (2 eta): the power per steradian, r in wavelengths times the wavelength.
      const double intensity = (std::norm(et) + std::norm(ep)) * c.wavelength * c.wavelength / (2.0 * 376.73);
      max_intensity = std::max(max_intensity, intensity);
      out.radiated_power += w * intensity * std::sin(theta) * step * step;
    }
  }
  // Gain against the input power: 4 pi U / P_in.
  out.peak_gain_dbi = 10.0 * std::log10(4.0 * pi * max_intensity / c.input_power);
  return out;
}

}  // namespace vorlix::solution_test
