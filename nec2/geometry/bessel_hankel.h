#pragma once
// Bessel function J0 and Hankel function H0 (first kind) of complex argument, with
// their derivatives, for the Sommerfeld integrand: ascending series for small |w|,
// two-term asymptotic expansion for large |w| and a cosine blend in a narrow band
// between, so that the value moves smoothly from one form to the other.
#include <array>
#include <complex>

namespace vorlix {

// Holds the series coefficients and term counts. They are built by the constructor,
// so every owner has its own immutable copy and no call depends on an earlier one.
class bessel_hankel {
 public:
  bessel_hankel();

  // J0(w) and dJ0/dw. Never fails; for |w|^2 <= 1e-12 it gives the limit values.
  void bessel_j0(std::complex<double> w, std::complex<double>& j0, std::complex<double>& j0p) const;

  // H0(w) = J0(w) + j Y0(w) and dH0/dw. Returns 0, or -1 for w exactly 0 (the
  // logarithmic singularity), in which case h0 and h0p are left untouched.
  int hankel(std::complex<double> w, std::complex<double>& h0, std::complex<double>& h0p) const;

  static constexpr int max_terms = 25;

 private:
  // Index k = 1 .. 25 as in the series; element 0 is unused.
  std::array<double, max_terms + 1> a1_{};  // -1/(4 k^2): ratio of successive J0 terms over w^2
  std::array<double, max_terms + 1> a2_{};  // 1/(k+1): turns a J0 term into its J0' term
  std::array<double, max_terms + 1> a3_{};  // 2 psi(k+1), weights of the Y0 series
  std::array<double, max_terms + 1> a4_{};  // (2 psi(k+1) + 1/(k+1))/(k+1), weights of the Y0' series
  // Number of series terms for trunc(|w|^2) + 1 = 1 .. 101; element 0 is unused.
  std::array<int, 102> j0_terms_{};
  std::array<int, 102> h0_terms_{};
};

}  // namespace vorlix
