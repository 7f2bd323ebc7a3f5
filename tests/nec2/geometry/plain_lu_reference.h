#pragma once
// The factorisation as first written, one column at a time (Crout, left-looking): the
// reference whose pivots and factors the blocked factorisation must reproduce.
#include <complex>
#include <utility>
#include <vector>

#include "nec2/geometry/safe_array.h"

namespace vorlix::plain_lu {

// Same storage, pivot rule and pivot numbers as lu_factor; no stop poll. Returns 0, or
// -1 for a zero pivot.
inline int factor(int n, safe_array<std::complex<double>>& a, safe_array<int>& ip, int ndim) {
  using Complex = std::complex<double>;
  auto at = [&](int i, int j) -> Complex& { return a[i * ndim + j]; };
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j) std::swap(at(i, j), at(j, i));
  std::vector<Complex> column(static_cast<std::size_t>(n));
  for (int r = 0; r < n; ++r) {
    for (int i = 0; i < n; ++i) column[i] = at(r, i);
    for (int j = 0; j < r; ++j) {
      const int p = ip[j] - 1;
      const Complex t = column[p];
      at(r, j) = t;
      column[p] = column[j];
      for (int i = j + 1; i < n; ++i) column[i] -= at(j, i) * t;
    }
    auto magnitude = [](Complex z) { return z.real() * z.real() + z.imag() * z.imag(); };
    double dmax = magnitude(column[r]);
    ip[r] = r + 1;
    for (int i = r + 1; i < n; ++i) {
      if (magnitude(column[i]) >= dmax) {
        dmax = magnitude(column[i]);
        ip[r] = i + 1;
      }
    }
    const int p = ip[r] - 1;
    const Complex pivot = column[p];
    if (pivot == Complex(0.0, 0.0)) return -1;
    at(r, r) = pivot;
    column[p] = column[r];
    const Complex t = 1.0 / pivot;
    for (int i = r + 1; i < n; ++i) at(r, i) = column[i] * t;
  }
  return 0;
}

}  // namespace vorlix::plain_lu
