/*
 * Builds and writes the normalised receiving pattern of a run excited by plane waves.
 * record_received_magnitude stores one received magnitude per incidence direction in
 * normalization_buffer. It is called once per theta_pass and phi_pass, and those pass counters
 * choose the cell. build_rx_pattern then wraps the buffer, with the request's angles and
 * excitation data, in an nec_rx_pattern. write_rx_pattern prints every value divided by the
 * largest.
 */
#include "nec2/solver/rx_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_context.h"

namespace vorlix {

namespace {

// Formats one value into a 64-character buffer; snprintf cuts off any longer text.
std::string printed(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string printed(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

constexpr const char* kIndent = "                      ";  // 22 spaces

}  // namespace

nec_rx_pattern::nec_rx_pattern(int theta_count_value, int phi_count_value, double theta_start_value,
                               double theta_step_value, double phi_start_value, double phi_step_value, double eta_value,
                               double axial_ratio_value, int segment_value, std::string type_value,
                               const safe_array<double>& source)
    : eta(eta_value),
      axial_ratio(axial_ratio_value),
      segment(segment_value),
      type(std::move(type_value)),
      theta_count(theta_count_value),
      phi_count(phi_count_value),
      theta_start(theta_start_value),
      theta_step(theta_step_value),
      phi_start(phi_start_value),
      phi_step(phi_step_value) {
  magnitudes.copy_from(source);
}

void nec_rx_pattern::write_rx_pattern(std::ostream& out) const {
  if (theta_count == 0 || phi_count == 0) return;
  // The normalisation divisor is the largest stored magnitude, or 0 when nothing was stored.
  const double factor = magnitudes.length() > 0 ? magnitudes.maximum() : 0.0;
  out << "\n\n\n";
  out << kIndent << "---- NORMALIZED RECEIVING PATTERN ----\n";
  out << kIndent << "NORMALIZATION FACTOR: " << printed("%11.4E", factor) << " \n";
  out << kIndent << "ETA: " << printed("%7.2f", eta) << " DEGREES\n";
  out << kIndent << "TYPE: " << type << "\n";
  out << kIndent << "AXIAL RATIO: " << printed("%6.3f", axial_ratio) << " \n";
  out << kIndent << "SEGMENT No: " << printed("%5d", segment) << " \n\n";
  out << kIndent << "THETA     PHI       ---- PATTERN ----\n";
  out << kIndent << "(DEG)    (DEG)       DB     MAGNITUDE\n";
  double theta = theta_start;
  for (int i = 0; i < theta_count; ++i, theta += theta_step) {
    double phi = phi_start;
    for (int j = 0; j < phi_count; ++j, phi += phi_step) {
      // Row i is theta and column j is phi, the same layout record_received_magnitude fills.
      const int at = j + phi_count * i;
      const double value = at < magnitudes.length() ? magnitudes[at] : 0.0;
      // A pattern that received nothing anywhere reads 0 (-999.99 dB), not 0 / 0.
      const double m = factor > 0.0 ? value / factor : 0.0;
      out << "                    " << printed("%7.2f", theta) << "  " << printed("%7.2f", phi) << "   "
          << printed("%7.2f", amplitude_db(m)) << "  " << printed("%11.4E", m) << " \n";
    }
  }
}

void nec_context::record_received_magnitude() {
  // Runs only for current_print of 2 or more and excitation kinds 1 to 3, the same test
  // build_rx_pattern uses.
  if (current_print < 2 || excitation_kind < 1 || excitation_kind > 3) return;
  const int rows = std::max(1, theta_count), cols = std::max(1, phi_count);
  if (normalization_buffer.rows() != rows || normalization_buffer.length() != rows * cols)
    normalization_buffer.resize(rows, cols);
  const int segment = current_print_first;
  // current_print_first is a 1-based segment number; a number outside the structure records
  // nothing.
  if (segment < 1 || segment > geometry.segment_count) return;
  // The passes count from 1, so with theta_pass 2, phi_pass 3 and cols 5, at = 2 + 5 * 1 = 7.
  const int at = (phi_pass - 1) + cols * (theta_pass - 1);
  if (at >= 0 && at < normalization_buffer.length())
    normalization_buffer[at] = std::abs(currents[segment - 1] * wavelength);
}

void nec_context::build_rx_pattern() {
  if (current_print < 2 || excitation_kind < 1 || excitation_kind > 3) return;
  // Indexed by excitation_kind - 1: kind 1 gives LINEAR, 2 RIGHT and 3 LEFT. The guard above keeps
  // the index in range.
  static constexpr const char* kTypes[] = {"LINEAR", "RIGHT", "LEFT"};
  rx_pattern = std::make_shared<const nec_rx_pattern>(theta_count, phi_count, theta_start, theta_step, phi_start,
                                                      phi_step, polarization_eta, axial_ratio, current_print_first,
                                                      kTypes[excitation_kind - 1], normalization_buffer);
}

}  // namespace vorlix
