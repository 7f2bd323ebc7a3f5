// The radiation pattern of the solved currents: gains per direction of the stored
// request into the caller's records.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_context.h"
#include "platform/core/worker_pool.h"

namespace vorlix {

namespace {

using cdouble = std::complex<double>;

// Directions one worker task computes: small enough to share a 37-point row among eight
// threads, large enough that the hand-out costs little against a far-field sum.
constexpr int kDirectionsPerTask = 4;
constexpr int kBatchDirections = 512;

struct direction_field {
  cdouble e_theta, e_phi;
};

// Major and minor axis powers of the polarisation ellipse (|E|^2 units).
void ellipse_axes(cdouble e_theta, cdouble e_phi, double a_theta, double a_phi, double& major2, double& minor2) {
  major2 = minor2 = 0.0;
  if (!(a_theta > 1e-20 || a_phi > 1e-20)) return;
  const double phase_theta = phase_degrees(e_theta), phase_phi = phase_degrees(e_phi);
  double d = phase_phi - phase_theta;
  const double d2 = phase_phi >= 0.0 ? d - 360.0 : d + 360.0;
  if (std::fabs(d2) < std::fabs(d)) d = d2;
  const double c = std::cos(to_radians(d));
  const double s1 = a_theta - a_phi, s2 = 2.0 * std::abs(e_phi) * std::abs(e_theta) * c;
  const double tau = 0.5 * std::atan2(s2, s1);
  const double st = std::sin(tau), ct = std::cos(tau);
  const double s1p = s1 * st * st, s2p = s2 * st * ct;
  major2 = -s1p + s2p + a_theta;
  minor2 = std::max(0.0, s1p - s2p + a_phi);
}

}  // namespace

bool nec_context::radiation_pattern(double pin, double network_loss_value) {
  const double lambda = wavelength;
  const double p = axial_ratio;  // the sixth number of an applied-field excitation
  double gain_constant = 0.0;
  if (excitation_kind == 0 || excitation_kind == 5 || excitation_kind == 4) {
    const double power = excitation_kind == 4 ? 394.51 * p * p * lambda * lambda : pin;
    gain_constant = two_pi * lambda * lambda / (376.73 * power);
    if (pattern_opt_d == 1) gain_constant *= power / (power - load_loss - network_loss_value);
  } else {
    gain_constant = 2.0 * two_pi / (1.0 + p * p);
  }

  const int theta_n = std::max(1, pattern_theta_count), phi_n = std::max(1, pattern_phi_count);
  host.BeginPhase(ProgressPhase::Pattern, phi_n);
  const bool over_ground = ground.ground_mode == 2;
  // Rows are computed in batches of about kBatchDirections directions, so that short rows
  // (a horizontal cut has one direction per row) still share out well among the threads.
  const int rows_per_batch = std::max(1, kBatchDirections / theta_n);
  const std::size_t batch_size = static_cast<std::size_t>(rows_per_batch) * static_cast<std::size_t>(theta_n);
  std::vector<double> thetas(static_cast<std::size_t>(theta_n)), phis(static_cast<std::size_t>(rows_per_batch));
  std::vector<direction_field> fields(batch_size);
  // The running sums of the request, as one thread would form them.
  double theta_sum = pattern_theta_start;
  for (int k = 0; k < theta_n; ++k, theta_sum += pattern_theta_step) thetas[static_cast<std::size_t>(k)] = theta_sum;
  auto below_horizon = [&](double t) { return over_ground && t > 90.01; };

  double phi = pattern_phi_start;
  for (int first_row = 1; first_row <= phi_n; first_row += rows_per_batch) {
    const int rows = std::min(rows_per_batch, phi_n - first_row + 1);
    for (int r = 0; r < rows; ++r, phi += pattern_phi_step) phis[static_cast<std::size_t>(r)] = phi;

    if (pattern_mode != 1) {
      // far_field reads the solved context only, so the directions run in parallel; each
      // is one independent sum, so the results do not depend on the thread count.
      const int directions = rows * theta_n;
      const int tasks = (directions + kDirectionsPerTask - 1) / kDirectionsPerTask;
      RunTasks(thread_count, tasks, [&](int task) {
        const int last = std::min(directions, (task + 1) * kDirectionsPerTask);
        for (int d = task * kDirectionsPerTask; d < last; ++d) {
          const double t = thetas[static_cast<std::size_t>(d % theta_n)];
          if (below_horizon(t)) continue;
          direction_field& f = fields[static_cast<std::size_t>(d)];
          far_field(to_radians(t), to_radians(phis[static_cast<std::size_t>(d / theta_n)]), lambda, f.e_theta, f.e_phi);
        }
      });
    }

    // Direction k of row r of the batch.
    auto record_direction = [&](int r, int k) {
      const double t = thetas[static_cast<std::size_t>(k)], row_phi = phis[static_cast<std::size_t>(r)];
      if (pattern_mode == 1) {
        cdouble et, ep, er;
        const double tr = to_radians(t);
        ground_wave_field(pattern_distance / lambda * std::sin(tr), to_radians(row_phi),
                          pattern_distance / lambda * std::cos(tr), impedance_ratio, ground.ground_mode, lambda, et, ep,
                          er);
        return;
      }
      if (below_horizon(t)) return;
      const direction_field& f = fields[static_cast<std::size_t>(r * theta_n + k)];
      const double a_theta = std::norm(f.e_theta), a_phi = std::norm(f.e_phi);
      double major2 = 0.0, minor2 = 0.0;
      if (pattern_opt_x == 0) ellipse_axes(f.e_theta, f.e_phi, a_theta, a_phi, major2, minor2);
      const double gv = power_db(gain_constant * a_theta), gh = power_db(gain_constant * a_phi);
      const double gt = power_db(gain_constant * (a_theta + a_phi));
      if (pattern_opt_a == 2) return;
      const double first = pattern_opt_x == 0 ? power_db(gain_constant * minor2) : gh;
      const double second = pattern_opt_x == 0 ? power_db(gain_constant * major2) : gv;
      if (PatternCursor.next < PatternCursor.points.size())
        PatternCursor.points[PatternCursor.next] = {t, row_phi, first, second, gt};
      ++PatternCursor.next;
      plot_card.write_pattern_line(t, row_phi, polar_degrees(std::abs(f.e_theta) * lambda, phase_degrees(f.e_theta)),
                                   polar_degrees(std::abs(f.e_phi) * lambda, phase_degrees(f.e_phi)), first, second,
                                   gt);
    };
    for (int r = 0; r < rows; ++r) {
      host.SetProgress(first_row + r);
      for (int k = 0; k < theta_n; ++k) {
        record_direction(r, k);
        // Also without a bar (the cuts of a Start run) the stop token is read once per
        // direction, written or skipped, so that Stop reaches every stage of a run.
        if (host.StopRequested()) return false;
      }
    }
  }
  return true;
}

}  // namespace vorlix
