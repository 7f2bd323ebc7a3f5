#pragma once
// The frequency a model is calculated at, and the frequencies a run can be made at.
#include <string>

#include "model/records/antdef.h"

namespace vorlix {

// The model's calculation frequency (MHz), or its design frequency while the calculation
// frequency is 0. Every run, model check and drawing of the run's segments takes it from here.
double RunFrequency(const ANTDEF& model);

// The frequencies (MHz) both engines calculate at. MININEC keeps its frequency and the
// constants of a run in single precision, whose normal numbers lie between 1.2e-38 and
// 3.4e38: its k^2 / 2, with k = 2 pi / wavelength, the smallest of them at a low frequency
// and the largest at a high one, stays within them from 299.8 x sqrt(1.2e-38) / (2 pi) =
// 5.2e-18 MHz (a wavelength of 5.8e19 m) to 299.8 x sqrt(3.4e38) / (2 pi) = 8.8e20 MHz.
// Beyond them it becomes 0 or infinite, as the frequency or the wavelength themselves a
// little further, and the run would calculate another antenna or none. NEC-2 keeps the same
// range, so both engines refuse or calculate a model alike.
inline constexpr double kLowestRunFrequency = 1e-17;  // MHz
inline constexpr double kHighestRunFrequency = 1e20;  // MHz

// Empty when a run can be made at frequencyMHz; else why not, naming it: "The frequency
// 1e-300 MHz is outside 1e-17..1e+20 MHz, where the engines calculate." (a value that is no
// number, 0 and below included).
std::string RunFrequencyFault(double frequencyMHz);

}  // namespace vorlix
