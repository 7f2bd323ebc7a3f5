/*
 * Wall time comes from the monotonic steady clock in whole milliseconds, and processor time from
 * std::clock divided by CLOCKS_PER_SEC.
 */
#include "platform/core/clocks.h"

#include <chrono>
#include <ctime>

namespace vorlix {

std::uint64_t TickCountMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace vorlix
