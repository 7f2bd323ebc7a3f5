#pragma once
// Sommerfeld integrals of a current element over a lossy ground at one field point.
// The six integrals are taken along a contour in the complex plane of the radial wave
// number lambda: with J0 near the vertical (Bessel form), with H0 otherwise (Hankel
// form). Finite contour pieces use variable-interval Romberg integration, the infinite
// tails a sum of intervals accelerated by Shanks' transformation.
//
// All lengths in wavelengths. The integrals use the time convention opposite to the
// rest of the engine; evaluate() conjugates its results.
#include <complex>

#include "nec2/geometry/bessel_hankel.h"
#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/romberg_unit_interval.h"

namespace vorlix {

// The evaluator's failures in the engine error record: group 2 (Sommerfeld ground,
// stage 4), with the code naming the engine message text of the failure.
inline constexpr int sommerfeld_error_group = 2;
inline constexpr int sommerfeld_error_stage = 4;
inline constexpr int sommerfeld_error_no_convergence = 32;  // "No convergence in gshank() - aborting"
inline constexpr int sommerfeld_error_hankel_at_zero = 33;  // "hankel not valid for z = 0.0"

// Holds the ground constants (written by its owner, the interpolation grid, once per
// ground and frequency), the field point (per grid point) and the scratch state of the
// running evaluation. Every instance has its own work arrays and Bessel tables, so two
// evaluators never disturb each other; one instance is not re-entrant.
class c_evlcom {
 public:
  // Failures fill error_record (the record of the engine the evaluator belongs to).
  explicit c_evlcom(EngineErrorRecord& error_record) : engine_error(error_record) {}

  EngineErrorRecord& engine_error;
  int hankel_form = 0;                 // 0: Bessel-function form; 1: Hankel-function form
  double k_free = 0.0;                 // k2 = 2 pi
  double k_free_sq = 0.0;              // k2^2
  double k_ground_limit = 0.0;         // 100 |k1|
  double k_ground_sq_limit = 0.0;      // 100 |k1|^2
  double k_ground_re = 0.0;            // Re k1
  double height_sum = 0.0;             // z: field point height plus source height, >= 0
  double rho = 0.0;                    // horizontal distance, > 0
  std::complex<double> series_c1;      // 0.5 (k1^2 - k2^2)
  std::complex<double> series_c2;      // 0.125 (k1^4 - k2^4)
  std::complex<double> series_c3;      // 0.0625 (k1^6 - k2^6)
  std::complex<double> k_ground;       // k1 = sqrt(k_ground_sq), principal root
  std::complex<double> k_ground_sq;    // k2^2 conj(epsilon)
  std::complex<double> k_ratio;        // k2^2 / (k1^2 + k2^2)
  std::complex<double> contour_start;  // a: start of the contour piece being integrated
  std::complex<double> contour_end;    // b: its end

  // Sets the ground constants for the complex relative permittivity epsilon.
  void set_ground(std::complex<double> epsilon);

  // Evaluates at (rho, height_sum). Returns 0 with E_rv, E_zv (vertical current
  // element) and E_rh, E_ph (horizontal element) written, or -1 with the engine error
  // record filled (group sommerfeld_error_group, code naming the failure) and the four
  // outputs untouched.
  int evaluate(std::complex<double>& e_rv, std::complex<double>& e_zv, std::complex<double>& e_rh,
               std::complex<double>& e_ph);

  // lambda = a + (b - a) t and dlambda = b - a on the current piece.
  void contour_point(double t, std::complex<double>& lambda, std::complex<double>& dlambda) const;

  // The six integrands at t, multiplied by dlambda. 0, or -1 when H0 is asked for at 0.
  int sommerfeld_integrand(double t, sommerfeld_values& out) const;

  // Integrates the integrands along the current piece. 0, or -1 (error record filled).
  int romberg_integrate(sommerfeld_values& sum, int start_steps);

  // Integrates from start along a ray to infinity in intervals of step, seeded with
  // seed. With break_mode 1 the ray bends at the first interval end whose real part
  // reaches Re break_point: the piece is completed to break_point and the ray
  // continues from there with step_after_break. Moves contour_start and contour_end.
  // 0, or -1 (error record filled) when 20 intervals do not converge.
  int gshank(std::complex<double> start, std::complex<double> step, sommerfeld_values& sum,
             const sommerfeld_values& seed, int break_mode, std::complex<double> break_point,
             std::complex<double> step_after_break);

 private:
  bessel_hankel functions_;
  romberg_work work_;
};

}  // namespace vorlix
