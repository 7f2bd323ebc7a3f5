#pragma once
// The near-field colour scale: a ramp from violet-blue (small fields) through cyan, green,
// yellow and red to magenta (the largest), as a table of Windows colours (0x00BBGGRR).
#include <array>
#include <cstdint>

namespace vorlix {

// Entries 1 ... kNearFieldTopGradient; entry e is row e - 1 of the 256-row ramp picture.
inline constexpr int kNearFieldTopGradient = 253;
using NearFieldGradient = std::array<std::uint32_t, 256>;

// The ramp's row (0 = top), each channel linear between the rows that fix it.
std::uint32_t NearFieldRampRow(int row);
// The table the surface is coloured from (entry 0 and those past the top stay black).
NearFieldGradient MakeNearFieldGradient();

// The entry of a magnitude on a scale whose top is scale_max: top × |F| / V rounded,
// within 1 ... top - 1 (a scale top that is not a positive number counts as 1).
int NearFieldGradientIndex(double magnitude, double scale_max);

struct GradientRgb {
  float Red = 0, Green = 0, Blue = 0;  // 0 ... 1
};
// The table colour of an entry (clamped as above) as fractions.
GradientRgb GradientColor(const NearFieldGradient& table, int index);

}  // namespace vorlix
