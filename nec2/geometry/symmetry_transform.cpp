// The repeating entries of the transform between symmetric sections.
#include "nec2/geometry/symmetry_transform.h"

#include <cstdint>

#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_exception.h"

namespace vorlix {

symmetry_transform symmetry_transform::rotation(int sections) {
  if (sections < 1) throw nec_exception("symmetry_transform: ") << sections << " sections";
  symmetry_transform t;
  t.sections_ = sections;
  t.values_.resize(static_cast<std::size_t>(sections));
  const double phi = two_pi / sections;
  for (int m = 0; m < sections; ++m) t.values_[static_cast<std::size_t>(m)] = exp_j(m * phi);
  return t;
}

symmetry_transform symmetry_transform::mirror_planes(int sections) {
  if (sections < 1 || (sections & (sections - 1)) != 0) throw nec_exception("Undefined Error");
  symmetry_transform t;
  t.sections_ = sections;
  t.mirror_ = true;
  // The negated 1 (its imaginary part -0) as the doubling of the sections once wrote it: the
  // products give the same bits.
  t.values_ = {complex(1.0, 0.0), -complex(1.0, 0.0)};
  return t;
}

symmetry_transform::complex symmetry_transform::operator()(int k, int j) const {
  if (mirror_) return values_[static_cast<std::size_t>(std::popcount(static_cast<unsigned>(k & j)) & 1)];
  return values_[static_cast<std::size_t>(static_cast<std::int64_t>(k) * j % sections_)];
}

}  // namespace vorlix
