#pragma once
// CALCWIRE: one straight calculation wire of the MININEC engine, a piece of a real wire
// with its own segment count. The model holds up to 10000 of them (ANTDEF::CalcWires).
#include <cstdint>

namespace vorlix {

inline constexpr int kCalcWireCapacity = 10000;
// Segments all calculation wires of a model can hold together. Counts read from files are
// bounded by it.
inline constexpr int kCalcSegmentCapacity = 5000;
// The most current pulses a MININEC run may have: the highest "Maximum pulses" the setup
// takes. The engine obeys the setting; its matrix of complex doubles is then about 1 GB.
inline constexpr int kMaxPulseSetting = 8192;

struct CALCWIRE {
  std::int32_t SegmentCount = 0;  // at least 1
  std::int32_t ElementIndex = 0;  // index of the real wire (element) in the working model
  std::int32_t FirstPulse = 0;    // 1-based; filled by the MININEC geometry
  std::int32_t FirstPoint = 0;    // filled by the MININEC geometry
  std::int32_t LastPoint = 0;     // filled by the MININEC geometry
  std::int32_t OriginTag = 0;     // tag of the model wire the real wire came from
  double X1 = 0.0;                // m, end 1
  double Y1 = 0.0;
  double Z1 = 0.0;
  double X2 = 0.0;  // m, end 2
  double Y2 = 0.0;
  double Z2 = 0.0;
  double Radius = 0.0;  // m; negative for a taper wire whose set was not found
};

}  // namespace vorlix
