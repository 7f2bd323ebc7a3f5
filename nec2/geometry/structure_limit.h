#pragma once
// How large a structure the NEC-2 engine accepts. The interaction matrix holds one
// complex double (16 bytes) per pair of equations, so a structure whose matrix would not
// fit the installed memory is refused while it is being built, before its arrays grow.
#include <cstdint>

namespace vorlix {

// The largest equation count N with 16 N^2 <= bytes (at least 1, at most what an int
// index of the matrix can reach).
int equation_limit_for_memory(std::uint64_t bytes);

// The limit for this machine; when its memory is unknown, the limit of 2 GB.
int structure_equation_limit();

}  // namespace vorlix
