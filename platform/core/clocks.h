#pragma once
// The two clocks the program times its work with.
#include <cstdint>

namespace vorlix {

// Milliseconds from an arbitrary start, never going backwards (wall time of a run).
std::uint64_t TickCountMs();

// Processor time used by the program, in seconds.
double ProcessorSeconds();

}  // namespace vorlix
