#pragma once
// The excitation type of a source record (I1, as on an EX card). The program shows the
// impedance, SWR and gain of voltage sources; a plane wave or a current element feeds no
// gap, so a run has no input power to measure its gains against, and neither engine
// calculates it.
#include <cstdint>
#include <span>
#include <string>

#include "model/records/antcard.h"

namespace vorlix {

namespace ExcitationType {
inline constexpr std::int32_t Voltage = 0;         // applied field across a segment
inline constexpr std::int32_t LinearWave = 1;      // incident plane wave, linear
inline constexpr std::int32_t RightWave = 2;       // incident plane wave, right-hand elliptic
inline constexpr std::int32_t LeftWave = 3;        // incident plane wave, left-hand elliptic
inline constexpr std::int32_t CurrentElement = 4;  // elementary current source
inline constexpr std::int32_t VoltageSlope = 5;    // voltage source at a current-slope discontinuity
}  // namespace ExcitationType

inline bool IsVoltageSource(const ANTCARD& source) {
  return source.I1 == ExcitationType::Voltage || source.I1 == ExcitationType::VoltageSlope;
}

// Why source number (1-based, as the source list counts) is not calculated: what it is
// and what the program calculates instead.
std::string UncalculatedExcitationText(int number, const ANTCARD& source);

// Why a model whose ticked voltage sources all have 0 V is not calculated: the antenna takes
// no power, so there is no impedance to show and nothing to measure a gain against. Empty
// when a ticked source has a voltage (a 0 V source beside it is a short across its gap).
std::string NoSourceVoltageText(std::span<const ANTCARD> sources);

}  // namespace vorlix
