/*
 * Multiplies the physical page count by the page size, both from sysconf; a non-positive answer
 * from either gives 0.
 */
#include "platform/core/system_memory.h"

#include <unistd.h>

namespace vorlix {

std::uint64_t InstalledMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

}  // namespace vorlix
