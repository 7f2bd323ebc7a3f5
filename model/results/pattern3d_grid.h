#pragma once
// The 3-D far-field grid: the engine's vertical cuts (RawPoints) and the same points laid
// out as rings of constant elevation (GridPoints). The document holds one copy beyond the
// window that shows it, so that a reopening without a new calculation draws the kept grid
// without an engine call; the main window frees it when it closes.
#include <vector>

#include "model/results/result_records.h"

namespace vorlix {

// The grid steps a user can choose, in degrees; each divides 90.
inline constexpr int kPattern3DSteps[] = {1, 2, 5, 10};
inline constexpr int kDefaultPattern3DStep = 2;

// A stored step that is not one of the four choices (a 0, a step that does not divide 90)
// would lay the rings out past their arrays: it reads as the default.
int ValidPattern3DStep(int step);

// The counts of a grid of the given steps, over free space or over any ground.
struct Pattern3DShape {
  int EvStep = kDefaultPattern3DStep;
  int AzStep = kDefaultPattern3DStep;
  bool FreeSpace = true;
  int CutCount = 0;        // vertical cuts asked of the engine, azimuths 0 .. 180
  int CutPointCount = 0;   // points per cut, zenith angle 90 downwards
  int RingCount = 0;       // rings of constant elevation
  int RingPointCount = 0;  // points per ring, azimuths 0 .. 360

  int RawSize() const { return CutCount * CutPointCount; }
  int GridSize() const { return RingCount * RingPointCount; }
};
Pattern3DShape MakePattern3DShape(int evStep, int azStep, bool freeSpace);

struct Pattern3DViewData {
  int EvStep = kDefaultPattern3DStep;
  int AzStep = kDefaultPattern3DStep;
  Pattern3DShape Shape;  // of the grid held (or being computed)
  std::vector<PatternPoint> RawPoints;
  std::vector<PatternPoint> GridPoints;
  // Both arrays hold a complete grid. Cleared when a computation starts, set when its
  // rearrangement ends.
  bool GridReady = false;
  double PeakGain = -999.0;  // dBi, highest total gain of this grid: the reference of all relative gains
  int RunNumber = -1;        // the calculation the grid belongs to
  bool FromNec = false;      // the grid came from the NEC-2 engine
};

// Frees both point arrays and forgets the grid (the main window's close).
void FreePattern3DArrays(Pattern3DViewData& data);

// Rearranges data.RawPoints (filled by the engine for data.Shape, first angle = zenith
// angle) into data.GridPoints, rewrites the raw first angles as elevations and sets
// GridReady; false (nothing changed) when RawPoints does not hold the shape's cuts. Ring r over ground and upper ring r
// over free space carry elevation r x EvStep; lower ring q over free space carries q x EvStep - 180 (below the
// horizon).
bool BuildPatternGrid(Pattern3DViewData& data);

}  // namespace vorlix
