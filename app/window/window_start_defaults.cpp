/*
 * Maps the installed memory to a default pulse limit.
 */
#include "app/window/window_start_defaults.h"

namespace vorlix {

int MaxPulsesForMemory(std::uint64_t bytes) {
  // Integer division drops the remainder. For example, 68,999,999 bytes give 68 units, which is
  // not above 68, so the limit is 1024.
  const std::uint64_t units = bytes / 1000000u;
  if (units > 270) return 4096;
  if (units > 130) return 3072;
  if (units > 68) return 2048;
  return 1024;
}

}  // namespace vorlix
