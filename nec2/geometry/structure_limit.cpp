#include "nec2/geometry/structure_limit.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vorlix {

std::uint64_t installed_memory_bytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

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
  const std::uint64_t bytes = installed_memory_bytes();
  return equation_limit_for_memory(bytes > 0 ? bytes : std::uint64_t{2} << 30);
}

}  // namespace vorlix
