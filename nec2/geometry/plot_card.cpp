/*
 * Writes plot data as fixed-width numeric text lines to an attached output stream. set_mode picks
 * which kind of line is written and how complex values appear. Each write_* method first checks
 * writes(kind), which needs both an attached stream and a plot kind equal to the line's own kind.
 * If that check fails, the call writes nothing. Complex values in every line go through
 * write_complex, so one format setting covers currents, fields and pattern components alike.
 */
#include "nec2/geometry/plot_card.h"

#include <utility>

#include "nec2/geometry/math_util.h"
#include "platform/core/number_text.h"

namespace vorlix {

// components_ and variable_ keep whatever set_mode last stored; only the kind and the format are
// reset.
void c_plot_card::reset_mode() {
  plot_kind_ = currents;
  format_ = real_imaginary;
}

void c_plot_card::set_mode(int plot_kind, int format, int components, int variable) {
  plot_kind_ = plot_kind;
  format_ = format;
  components_ = components;
  variable_ = variable;
}

// Assigning the unique_ptr destroys any stream attached before, so earlier output ends up in the
// old file only.
void c_plot_card::attach_file(std::unique_ptr<std::ostream> file) { file_ = std::move(file); }

// Any format other than magnitude_phase gives real and imaginary parts, including the initial
// value 0. Magnitude and phase are written as |value| and phase_degrees(value), with three
// decimals for the phase.
void c_plot_card::write_complex(std::complex<double> value) {
  if (format_ == magnitude_phase)
    *file_ << FormatText(" %12.5E %9.3f", std::abs(value), phase_degrees(value));
  else
    *file_ << FormatText(" %12.5E %12.5E", value.real(), value.imag());
}

void c_plot_card::write_segment_current_line(std::complex<double> current) {
  if (!writes(currents)) return;
  write_complex(current);
  *file_ << '\n';
}

void c_plot_card::write_current_line(std::complex<double> x, std::complex<double> y, std::complex<double> z) {
  if (!writes(currents)) return;
  write_complex(x);
  write_complex(y);
  write_complex(z);
  *file_ << '\n';
}

void c_plot_card::write_near_field_line(std::complex<double> ex, std::complex<double> ey, std::complex<double> ez,
                                        double x, double y, double z) {
  if (!writes(near_fields)) return;
  *file_ << FormatText(" %12.5E %12.5E %12.5E", x, y, z);
  write_complex(ex);
  write_complex(ey);
  write_complex(ez);
  *file_ << '\n';
}

// The three gains follow the two complex components on the same line, and that final FormatText
// also ends the line.
void c_plot_card::write_pattern_line(double theta, double phi, std::complex<double> e_theta, std::complex<double> e_phi,
                                     double vertical_gain, double horizontal_gain, double total_gain) {
  if (!writes(patterns)) return;
  *file_ << FormatText(" %9.3f %9.3f", theta, phi);
  write_complex(e_theta);
  write_complex(e_phi);
  *file_ << FormatText(" %9.3f %9.3f %9.3f\n", vertical_gain, horizontal_gain, total_gain);
}

void c_plot_card::write_geometry_line(int segment, double x, double y, double z, double length, double alpha,
                                      double beta, double radius, int end1, int end2) {
  // Geometry lines belong to the near-field plot, so that the field can be drawn with
  // the structure.
  if (!writes(near_fields)) return;
  *file_ << FormatText(" %5d %12.5E %12.5E %12.5E %12.5E %9.3f %9.3f %12.5E %7d %7d\n", segment, x, y, z, length, alpha,
                       beta, radius, end1, end2);
}

}  // namespace vorlix
