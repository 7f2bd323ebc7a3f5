#pragma once
// The NEC-2 segment currents of the last run, kept for the antenna view. The driver sizes
// the items to the geometry's segment count before a run, the solution writes one record
// per segment (index = segment number - 1) and the driver turns centres and lengths from
// wavelengths into metres once the run has finished.
#include <cstdint>
#include <vector>

#include "model/results/result_records.h"

namespace vorlix {

struct SegmentCurrentSet {
  std::uint8_t Valid = 0;       // 1 after a successful run; 0 after preparation and release
  std::int32_t Count = 0;       // segments of the geometry; Items holds at least this many
  double Wavelength = 0.0;      // m: 299.8 / calculation frequency in MHz
  double LargestCurrent = 0.0;  // A, largest Magnitude of all segments
  double HighestSegment = 0.0;  // m, largest segment z of the last run
  double AddedHeight = 0.0;     // m, the model's added height at preparation
  std::vector<SegmentCurrent> Items;

  // The records a reader may use: Count, but never more than the items held.
  int UsableCount() const {
    const auto held = static_cast<std::int64_t>(Items.size());
    return static_cast<int>(Count < 0 ? 0 : (Count > held ? held : Count));
  }
};

}  // namespace vorlix
