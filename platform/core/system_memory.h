#pragma once
// The installed physical memory, for the default pulse limit and the NEC-2 segment limit.
#include <cstdint>

namespace vorlix {

// Bytes of physical memory; 0 when the system does not tell.
std::uint64_t InstalledMemoryBytes();

}  // namespace vorlix
