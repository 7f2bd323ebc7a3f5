#pragma once
// The transform between the sections of a symmetric structure and its modes: entry (k, j)
// weighs section j in mode k. Its entries repeat, so it keeps one value per section (rotation)
// or two (mirror planes) instead of the square of the sections: a hub of thousands of copies
// costs as many values, not millions.
#include <bit>
#include <complex>
#include <vector>

namespace vorlix {

class symmetry_transform {
 public:
  using complex = std::complex<double>;

  // One section: nothing to transform between.
  symmetry_transform() = default;

  // `sections` copies turned about an axis: entry (k, j) = exp(i 2 pi k j / sections), read
  // with k j reduced modulo the sections. Throws nec_exception when sections is below 1.
  static symmetry_transform rotation(int sections);
  // The sections of mirror planes, each plane doubling them: entry (k, j) = (-1)^n, n the
  // planes both k and j lie beyond (the set bits of k & j). Throws nec_exception ("Undefined
  // Error") when sections is no power of two: no count of planes makes it.
  static symmetry_transform mirror_planes(int sections);

  int sections() const { return sections_; }
  // Entry (k, j), 0 <= k, j < sections.
  complex operator()(int k, int j) const;

  // Calls visit(j, entry (k, j)) for j = 1, 2, ..., sections - 1 in turn (0 <= k < sections):
  // a row without a product or a division per entry.
  template <class Visit>
  void for_row(int k, Visit&& visit) const {
    if (mirror_) {
      for (int j = 1; j < sections_; ++j) visit(j, values_[std::popcount(static_cast<unsigned>(k & j)) & 1]);
      return;
    }
    int index = 0;  // k j modulo the sections, stepped by k
    for (int j = 1; j < sections_; ++j) {
      index += k;
      if (index >= sections_) index -= sections_;
      visit(j, values_[index]);
    }
  }

 private:
  int sections_ = 1;
  bool mirror_ = false;
  // Rotation: exp(i m 2 pi / sections) for m = 0 .. sections - 1. Mirror planes: +1 and -1.
  std::vector<complex> values_{complex(1.0, 0.0)};
};

}  // namespace vorlix
