#include <benchmark/benchmark.h>

#include <cmath>

#include "nec2/geometry/nec_context.h"

// The inner loops of the NEC-2 matrix fill and pattern: the segment E field in its lumped
// and its integrated branch, and the far field of a large structure per direction.

namespace {

void set_segment(vorlix::field_workspace& w, double length) {
  w.src_x = w.src_y = w.src_z = 0.0;
  w.src_dir_x = 0.0, w.src_dir_y = 0.0, w.src_dir_z = 1.0;
  w.src_length = length;
  w.src_radius = 0.001;
}

}  // namespace

// One call in the lumped-element branch (an observation point two wavelengths away).
static void BM_SegmentEFieldLumped(benchmark::State& state) {
  vorlix::nec_context c;
  set_segment(c, 0.05);
  double x = 1.2;
  for (auto _ : state) {
    c.segment_e_field(x, 0.9, 1.3, 0.001, 1);
    benchmark::DoNotOptimize(c.field_const);
    x = x < 1.3 ? x + 1e-4 : 1.2;  // keep the compiler from hoisting the call
  }
}
BENCHMARK(BM_SegmentEFieldLumped)->Unit(benchmark::kNanosecond);

// One call in the integrated branch: the centre of the next segment of the same wire,
// 0.05 wavelength long, thin-wire kernel.
static void BM_SegmentEFieldAdjacent(benchmark::State& state) {
  vorlix::nec_context c;
  set_segment(c, 0.05);
  for (auto _ : state) {
    c.segment_e_field(0.0, 0.0, 0.05, 0.001, 1);
    benchmark::DoNotOptimize(c.field_const);
  }
}
BENCHMARK(BM_SegmentEFieldAdjacent)->Unit(benchmark::kNanosecond);

// far_field per direction for 2000 segments in free space (a 2000-segment helix-like
// coil with unit currents).
static void BM_FarField2000Segments(benchmark::State& state) {
  vorlix::nec_context c;
  vorlix::c_geometry& g = c.geometry;
  const int n = 2000;
  g.segment_count = n;
  for (auto* a : {&g.seg_x, &g.seg_y, &g.seg_z, &g.seg_dir_x, &g.seg_dir_y, &g.seg_dir_z, &g.seg_length, &c.cur_a_re,
                  &c.cur_a_im, &c.cur_b_re, &c.cur_b_im, &c.cur_c_re, &c.cur_c_im})
    a->resize(n);
  for (int i = 0; i < n; ++i) {
    const double phi = 0.1 * i;
    g.seg_x[i] = 0.3 * std::cos(phi), g.seg_y[i] = 0.3 * std::sin(phi), g.seg_z[i] = 0.001 * i;
    const double norm = std::sqrt(0.09 + 0.0001);
    g.seg_dir_x[i] = -0.3 * std::sin(phi) / norm, g.seg_dir_y[i] = 0.3 * std::cos(phi) / norm;
    g.seg_dir_z[i] = 0.01 / norm;
    g.seg_length[i] = 0.03;
    c.cur_a_re[i] = 1.0, c.cur_a_im[i] = 0.1, c.cur_b_re[i] = 0.2, c.cur_b_im[i] = 0.0;
    c.cur_c_re[i] = 0.3, c.cur_c_im[i] = -0.1;
  }
  double theta = 0.1;
  for (auto _ : state) {
    std::complex<double> et, ep;
    c.far_field(theta, 0.7, 1.0, et, ep);
    benchmark::DoNotOptimize(et);
    benchmark::DoNotOptimize(ep);
    theta = theta < 3.0 ? theta + 0.01 : 0.1;
  }
}
BENCHMARK(BM_FarField2000Segments)->Unit(benchmark::kMicrosecond);
