#pragma once
// Writer of the NEC-2 engine's plot data: currents, near fields, pattern values and
// segment geometry as numeric text lines. The calculation context owns one; the
// structure build, the solution and the field loops call it at fixed points. It writes
// only when a plot file is attached and the plot kind matches the line, so with no file
// (the state of every calculation the program runs) each call returns at once.
#include <complex>
#include <memory>
#include <ostream>

namespace vorlix {

class c_plot_card {
 public:
  enum Kind { nothing = 0, currents = 1, near_fields = 2, patterns = 3 };
  // How a complex value is written.
  enum Format { real_imaginary = 1, magnitude_phase = 2 };

  bool has_file() const { return file_ != nullptr; }
  bool plots_currents() const { return plot_kind_ == currents; }
  bool plots_near_field() const { return plot_kind_ == near_fields; }
  bool plots_patterns() const { return plot_kind_ == patterns; }
  int plot_kind() const { return plot_kind_; }
  int format() const { return format_; }
  int components() const { return components_; }
  int variable() const { return variable_; }

  // Currents written as real and imaginary parts: set when the geometry asks for plots.
  void reset_mode();
  // Chooses what the lines hold. components and variable are kept for the record; the
  // lines written here always carry every value they are given.
  void set_mode(int plot_kind, int format, int components, int variable);
  // The card owns the file and closes it when destroyed or replaced.
  void attach_file(std::unique_ptr<std::ostream> file);

  // A segment's current at its centre.
  void write_segment_current_line(std::complex<double> current);
  // A patch's surface current (three components).
  void write_current_line(std::complex<double> x, std::complex<double> y, std::complex<double> z);
  // The field at one point and the point.
  void write_near_field_line(std::complex<double> ex, std::complex<double> ey, std::complex<double> ez, double x,
                             double y, double z);
  // One direction: angles in degrees, the two field components and three gains in dB.
  void write_pattern_line(double theta, double phi, std::complex<double> e_theta, std::complex<double> e_phi,
                          double vertical_gain, double horizontal_gain, double total_gain);
  // One segment: number, centre, length, orientation angles in degrees, radius, and the
  // connection numbers of both ends.
  void write_geometry_line(int segment, double x, double y, double z, double length, double alpha, double beta,
                           double radius, int end1, int end2);

 private:
  bool writes(Kind kind) const { return file_ && plot_kind_ == kind; }
  void write_complex(std::complex<double> value);

  int plot_kind_ = nothing;
  int format_ = 0;
  int components_ = 0;
  int variable_ = 0;
  std::unique_ptr<std::ostream> file_;
};

}  // namespace vorlix
