#pragma once
// Result objects of the NEC-2 engine: the base of results that can write themselves as
// text, and the normalised receiving pattern of a run excited by incident plane waves.
#include <ostream>
#include <string>

#include "nec2/geometry/safe_array.h"

namespace vorlix {

class nec_base_result {
 public:
  nec_base_result() = default;
  nec_base_result(const nec_base_result&) = default;
  nec_base_result& operator=(const nec_base_result&) = default;
  virtual ~nec_base_result() = default;
  virtual void write_rx_pattern(std::ostream& out) const = 0;

  bool valid = true;
};

// Received magnitude per incidence direction (theta rows, phi columns), normalised to the
// largest when written.
class nec_rx_pattern : public nec_base_result {
 public:
  nec_rx_pattern(int theta_count, int phi_count, double theta_start, double theta_step, double phi_start,
                 double phi_step, double eta, double axial_ratio, int segment, std::string type,
                 const safe_array<double>& magnitudes);

  // The text form; nothing when either count is 0.
  void write_rx_pattern(std::ostream& out) const override;

  double eta = 0.0;  // degrees
  double axial_ratio = 0.0;
  int segment = 0;
  std::string type;  // "LINEAR", "RIGHT" or "LEFT"
  int theta_count = 0, phi_count = 0;
  double theta_start = 0.0, theta_step = 0.0, phi_start = 0.0, phi_step = 0.0;
  safe_array<double> magnitudes;  // element (i, j) at j + phi_count * i
};

}  // namespace vorlix
