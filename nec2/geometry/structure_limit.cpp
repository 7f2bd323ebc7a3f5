#include "nec2/geometry/structure_limit.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/system_memory.h"

namespace vorlix {

int equation_limit_for_memory(std::uint64_t bytes) {
  // The matrix is indexed row * N + column with ints.
  const auto index_limit = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(INT_MAX)));
  auto n = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(bytes / 16)));
  // The square root of a double may be one off either way.
  while (n > 0 && n * n > bytes / 16) --n;
  while ((n + 1) * (n + 1) <= bytes / 16) ++n;
  return static_cast<int>(std::clamp<std::uint64_t>(n, 1, index_limit));
}

int structure_equation_limit() {
  const std::uint64_t bytes = InstalledMemoryBytes();
  return equation_limit_for_memory(bytes > 0 ? bytes : std::uint64_t{2} << 30);
}

}  // namespace vorlix
