#include "nec2/geometry/c_ggrid.h"

#include <cmath>

#include "nec2/geometry/math_util.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

struct grid_layout {
  int nx, ny;
  double r_step, theta_step;
  double r_first, theta_first;
};

constexpr grid_layout kLayouts[3] = {
    {11, 10, 0.02, 0.1745329252, 0.0, 0.0},
    {17, 5, 0.05, 0.0872664626, 0.2, 0.0},
    {9, 8, 0.1, 0.1745329252, 0.2, 0.3490658504},
};

// 1/6 as published.
constexpr double kSixth = 0.1666666667;

int element(const grid_layout& layout, int i, int t, int q) { return i + layout.nx * t + layout.nx * layout.ny * q; }

// 1-based grid point number of the cell holding value, clamped far outside the grid
// (the block clamp below then picks the edge block; NaN ends there as well).
int cell_number(double value, double first, double step) {
  double cell = std::trunc((value - first) / step);
  if (!(cell > -1e6)) cell = -1e6;
  if (cell > 1e6) cell = 1e6;
  return static_cast<int>(cell) + 1;
}

// Blocks start at points 1, 4, 7, ... so one block serves three cells each way; at
// the far edge the block is pinned to the last four points.
int block_position(int cell, int count) {
  int start = ((cell - 1) / 3) * 3 + 2;
  if (start < 2) start = 2;
  if (start > count - 2) start = count - 2;
  return start;
}

}  // namespace

cdouble ground_permittivity(double permittivity, double conductivity, double frequency) {
  if (conductivity < 0.0) return {permittivity, conductivity};
  const double wavelength = 299.8 / frequency;
  return {permittivity, -conductivity * wavelength * 59.96};
}

c_ggrid::c_ggrid(EngineErrorRecord& error_record) : evaluator(error_record) {
  grid1.resize(440);
  grid2.resize(340);
  grid3.resize(288);
}

int c_ggrid::fill(double permittivity, double conductivity, double frequency, const EngineHost& host) {
  // The values change now, whatever the outcome: no later look-up may reuse a block.
  discard_look_up_block();
  epsilon = ground_permittivity(permittivity, conductivity, frequency);
  evaluator.set_ground(epsilon);
  for (int g = 1; g <= 3; ++g) {
    if (fill_grid(g) < 0) return -1;
    if (host.StopRequested()) return -1;
  }
  fill_first_row();
  return 0;
}

int c_ggrid::fill_grid(int g) {
  const grid_layout& layout = kLayouts[g - 1];
  safe_array<cdouble>& values = g == 1 ? grid1 : g == 2 ? grid2 : grid3;
  // Row R = 0 of grid 1 has a closed form (fill_first_row).
  const int first_index = g == 1 ? 1 : 0;
  double r = g == 1 ? layout.r_first : layout.r_first - layout.r_step;
  for (int i = first_index; i < layout.nx; ++i) {
    r += layout.r_step;
    double theta = layout.theta_first - layout.theta_step;
    for (int t = 0; t < layout.ny; ++t) {
      theta += layout.theta_step;
      double rho = r * std::cos(theta);
      double z = r * std::sin(theta);
      if (rho < 1e-7) rho = 1e-8;
      if (z < 1e-7) z = 0.0;
      evaluator.rho = rho;
      evaluator.height_sum = z;
      cdouble e[4];
      if (evaluator.evaluate(e[0], e[1], e[2], e[3]) < 0) return -1;
      // Take out the free-space phase and 1/R of the image distance.
      const double k = evaluator.k_free * r;
      const cdouble scale = cdouble(0.0, -4.771341189 * r) / cdouble(std::cos(k), -std::sin(k));
      for (int q = 0; q < 4; ++q) values[element(layout, i, t, q)] = e[q] * scale;
    }
  }
  return 0;
}

void c_ggrid::fill_first_row() {
  const grid_layout& layout = kLayouts[0];
  const cdouble cl2 = cdouble(0.0, -188.365) * (epsilon - 1.0) / (epsilon + 1.0);
  const cdouble cl1 = cl2 / (epsilon + 1.0);
  const cdouble e_zv = epsilon * cl1;
  const double theta_step = 0.1745329252;
  double theta = -theta_step;
  for (int t = 0; t < layout.ny; ++t) {
    theta += theta_step;
    cdouble e_rv, e_rh, e_ph;
    if (t < layout.ny - 1) {
      double s = 0.0, c = 0.0;
      sin_cos(theta, s, c);
      const double f1 = (1.0 - s) / c;
      const double f2 = f1 / c;
      e_rv = epsilon * cl1 * f1;
      e_rh = cl1 * (f2 - 1.0) + cl2;
      e_ph = cl1 * f2 - cl2;
    } else {
      // Straight up the limits of the expressions above.
      e_rv = 0.0;
      e_rh = cl2 - 0.5 * cl1;
      e_ph = -e_rh;
    }
    grid1[element(layout, 0, t, 0)] = e_rv;
    grid1[element(layout, 0, t, 1)] = e_zv;
    grid1[element(layout, 0, t, 2)] = e_rh;
    grid1[element(layout, 0, t, 3)] = e_ph;
  }
}

void c_ggrid::look_up(double r, double theta, cdouble& e_rv, cdouble& e_zv, cdouble& e_rh, cdouble& e_ph) {
  look_up(r, theta, block_, e_rv, e_zv, e_rh, e_ph);
}

void c_ggrid::look_up(double r, double theta, interpolation_block& block, cdouble& e_rv, cdouble& e_zv, cdouble& e_rh,
                      cdouble& e_ph) const {
  const int g = r <= 0.2 ? 1 : theta > 0.3490658504 ? 3 : 2;
  const grid_layout& layout = kLayouts[g - 1];
  const int ixs = block_position(cell_number(r, layout.r_first, layout.r_step), layout.nx);
  const int iys = block_position(cell_number(theta, layout.theta_first, layout.theta_step), layout.ny);

  if (block.values_version != values_version_ || block.grid != g || block.ixs != ixs || block.iys != iys) {
    const safe_array<cdouble>& values = g == 1 ? grid1 : g == 2 ? grid2 : grid3;
    block.values_version = values_version_;
    block.grid = g;
    block.ixs = ixs;
    block.iys = iys;
    // Cubic in R through the points at offsets -1, 0, 1, 2 from the block's second
    // point, for each of its four theta rows.
    for (int q = 0; q < 4; ++q) {
      for (int row = 0; row < 4; ++row) {
        const int first = element(layout, ixs - 2, iys - 2 + row, q);
        const cdouble p1 = values[first], p2 = values[first + 1], p3 = values[first + 2], p4 = values[first + 3];
        block.a[row][q] = (p4 - p1 + 3.0 * (p2 - p3)) * kSixth;
        block.b[row][q] = (p1 - 2.0 * p2 + p3) * 0.5;
        block.c[row][q] = p3 - (2.0 * p1 + 3.0 * p2 + p4) * kSixth;
        block.d[row][q] = p2;
      }
    }
    block.xz = (ixs - 1) * layout.r_step + layout.r_first;
    block.yz = (iys - 1) * layout.theta_step + layout.theta_first;
  }

  const double xx = (r - block.xz) / layout.r_step;
  const double yy = (theta - block.yz) / layout.theta_step;
  cdouble result[4];
  for (int q = 0; q < 4; ++q) {
    cdouble fx[4];
    for (int row = 0; row < 4; ++row)
      fx[row] = ((block.a[row][q] * xx + block.b[row][q]) * xx + block.c[row][q]) * xx + block.d[row][q];
    // Cubic in theta through the four row values.
    const cdouble q1 = fx[3] - fx[0] + 3.0 * (fx[1] - fx[2]);
    const cdouble q2 = 3.0 * (fx[0] - 2.0 * fx[1] + fx[2]);
    const cdouble q3 = 6.0 * fx[2] - 2.0 * fx[0] - 3.0 * fx[1] - fx[3];
    result[q] = ((q1 * yy + q2) * yy + q3) * yy * kSixth + fx[1];
  }
  e_rv = result[0];
  e_zv = result[1];
  e_rh = result[2];
  e_ph = result[3];
}

}  // namespace vorlix
