#pragma once
// The frequencies (MHz) the program offers in its frequency boxes: the amateur bands'
// usual working frequencies from 160 m to 23 cm.
#include <array>

namespace vorlix {

inline constexpr std::array<const char*, 30> kFrequencyList = {
    "1.825",  "1.910",  "3.550",  "3.650",   "3.750",   "7.050",   "7.150",   "10.120",  "14.050",   "14.150",
    "18.080", "18.120", "21.050", "21.225",  "21.350",  "24.900",  "24.940",  "28.200",  "28.500",   "29.500",
    "50.100", "50.500", "51.000", "144.100", "145.000", "430.000", "431.000", "432.000", "1294.000", "1295.000"};

}  // namespace vorlix
