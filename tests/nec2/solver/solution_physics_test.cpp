#include <gtest/gtest.h>

#include <cmath>

#include "solution_fixture.h"

namespace vorlix {
namespace {

using namespace solution_test;

TEST(SolutionPhysics, HalfWaveDipoleInFreeSpace) {
  solution s = dipole(0.5, 21, 0.001);
  nec_context& c = s.prepare();
  ASSERT_EQ(c.add_source(0, 1, 11, 0, 1.0, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(c.run_solution(false), 0) << engine_error.group << " " << engine_error.code;
  const cdouble z = s.impedance();
  std::printf("Z = %g %+g j\n", z.real(), z.imag());
  const far_field_summary f = integrate_far_field(c);
  std::printf("gain %g dBi, Prad %g Pin %g\n", f.peak_gain_dbi, f.radiated_power, c.input_power);
}

}  // namespace
}  // namespace vorlix
