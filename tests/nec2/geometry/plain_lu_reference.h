#pragma once
// The factorisation as plain elimination, one column at a time with whole rows exchanged:
// the reference whose pivots the blocked factorisation must reproduce and whose factors
// lu_solve reads the same way.
#include <complex>
#include <utility>

#include "nec2/geometry/safe_array.h"

namespace vorlix::plain_lu {

// Same storage (transposed: storage row c holds column c), pivot rule and pivot numbers as
// lu_factor; no stop poll. Returns 0, or -1 for a zero pivot.
inline int factor(int n, safe_array<std::complex<double>>& a, safe_array<int>& ip, int ndim) {
  using Complex = std::complex<double>;
  auto at = [&](int column, int row) -> Complex& { return a[column * ndim + row]; };
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j) std::swap(at(i, j), at(j, i));
  auto magnitude = [](Complex z) { return z.real() * z.real() + z.imag() * z.imag(); };
  for (int j = 0; j < n; ++j) {
    double dmax = magnitude(at(j, j));
    int p = j;
    for (int i = j + 1; i < n; ++i) {
      if (magnitude(at(j, i)) >= dmax) {
        dmax = magnitude(at(j, i));
        p = i;
      }
    }
    ip[j] = p + 1;
    for (int c = 0; c < n; ++c) std::swap(at(c, j), at(c, p));
    const Complex pivot = at(j, j);
    if (pivot == Complex(0.0, 0.0)) return -1;
    const Complex t = 1.0 / pivot;
    for (int i = j + 1; i < n; ++i) at(j, i) *= t;
    for (int c = j + 1; c < n; ++c) {
      const Complex u = at(c, j);
      for (int i = j + 1; i < n; ++i) at(c, i) -= at(j, i) * u;
    }
  }
  return 0;
}

}  // namespace vorlix::plain_lu
