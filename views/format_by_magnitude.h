#pragma once
// Numbers of the pattern pictures' read-outs with as many decimals as their magnitude
// leaves room for: "0.0" for exactly 0, three decimals below 1, two below 10, one below
// 100, none above.
#include <string>

namespace vorlix {

std::string FormatByMagnitude(double value);

}  // namespace vorlix
