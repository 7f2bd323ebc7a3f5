#pragma once
// The far field of the solved pulse currents over free space, perfect ground or real
// ground zones with a radial screen, and the gain of directions for pattern cuts and the
// 3-D grid.
#include <vector>

#include "mininec/mininec_state.h"
#include "model/results/result_records.h"
#include "platform/core/host.h"

namespace vorlix {

// Principal square root in single precision.
ComplexF ComplexSqrtF(ComplexF z);

// Each zone's surface impedance at the run frequency.
void ComputeZoneImpedances(MininecState& state);

// The far-field vector (up to a common factor) in the direction theta (from the zenith)
// and phi (azimuth), both in radians.
struct FarFieldVector {
  std::array<ComplexF, 3> E = {};
};
FarFieldVector FarFieldDirection(const MininecState& state, float theta, float phi);

// The highest total gain met so far and the first angle it occurred at.
struct PeakGain {
  double Gain = -9999.0;
  double Angle = 0.0;
};

// One rectangular block of directions: outer azimuth steps, inner theta steps (degrees).
struct PatternSweep {
  int OuterCount = 1;
  int InnerCount = 1;
  double OuterStart = 0.0;
  double OuterStep = 0.0;
  double InnerStart = 0.0;
  double InnerStep = 0.0;
};

// Writes the gains of the sweep into points from index on, whose size must hold them, with
// the directions shared among up to `threads` threads. For each outer step it moves the
// progress bar (when withProgress) and polls the stop flag, after the chunk of outer steps
// computed together; false when stopped (index is then left as it was). Needs the solved
// currents and the zone impedances.
bool ComputePatternSweep(const MininecState& state, const EngineHost& host, std::vector<PatternPoint>& points,
                         int& index, const PatternSweep& sweep, PeakGain& peak, bool withProgress, int threads);

// False when a gain is not finite (a ground of no permittivity and no conductivity).
bool AllFinite(const std::vector<PatternPoint>& points);

}  // namespace vorlix
