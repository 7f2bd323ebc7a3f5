#pragma once
// Sizes and offsets of the NEC-2 engine's matrices, in 64 bits. A matrix of N equations holds
// N^2 elements, past the int range from N = 46341 on; an int product would wrap (undefined
// behaviour) before any array could refuse the size. The arrays take 64-bit sizes and
// offsets and check them against what they hold (safe_array.h).
#include <cstdint>

namespace vorlix {

// Element (row, column) of a matrix whose rows hold row_length elements: row * row_length +
// column. The offset of row `rows` is the size of a matrix of that many rows.
constexpr std::int64_t matrix_offset(int row, int row_length, int column = 0) {
  return static_cast<std::int64_t>(row) * row_length + column;
}

}  // namespace vorlix
