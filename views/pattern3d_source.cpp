/*
 * Lets the 3-D window compute its grid through a borrowed engine without knowing which engine it
 * is. ComputePattern3DGrid first corrects the steps and resets the view data, sizes the raw array
 * from the shape, then asks the source to fill it and builds the grid from it. The engine pointer
 * must be lent through UseLentEngine before ComputeGrid is called. A failure or an out-of-memory
 * error leaves the data empty, not ready and with run -1; Pattern3DGridCurrent later tells whether
 * the stored grid still matches.
 */
#include "views/pattern3d_source.h"

#include <algorithm>
#include <new>

#include "engine/calculation_engine.h"

namespace vorlix {
namespace {

// The engine kind and the ground are fixed when the source is made; only the engine pointer
// changes between computations.
class LentEngineGridSource : public Pattern3DGridSource {
 public:
  LentEngineGridSource(EngineKind kind, bool runOverFreeSpace) : kind_(kind), free_space_(runOverFreeSpace) {}
  // The ground of the run, whatever the ground box shows now.
  bool RunOverFreeSpace() const override { return free_space_; }
  bool IsNec() const override { return kind_ == EngineKind::Nec2; }
  void UseLentEngine(CalculationEngine* engine) override { engine_ = engine; }
  bool ComputeGrid(const Pattern3DShape& shape, std::vector<PatternPoint>& raw, double& peak,
                   const EngineHost& host) override {
    // Without a lent engine the computation fails at once.
    if (engine_ == nullptr) return false;
    GridOutcome grid = engine_->Pattern3D({shape.EvStep, shape.AzStep, shape.CutCount, shape.CutPointCount}, host);
    // A grid of another size than the one the shape asked for is rejected, leaving raw as the
    // caller sized it.
    if (!grid.Ok || grid.Points.size() != raw.size()) return false;
    raw = std::move(grid.Points);
    // The grid's own peak, for both engines. Both write the zenith angle first, cut by
    // cut, so one rearrangement serves both.
    peak = -999.0;
    for (const PatternPoint& point : raw) peak = std::max(peak, point.GainTotal);
    return true;
  }

 private:
  EngineKind kind_;
  bool free_space_;
  CalculationEngine* engine_ = nullptr;  // lent to the computation under way
};

}  // namespace

std::unique_ptr<Pattern3DGridSource> MakeLentEngineGridSource(EngineKind kind, bool runOverFreeSpace) {
  return std::make_unique<LentEngineGridSource>(kind, runOverFreeSpace);
}

// The steps are corrected before the shape is made, so the shape and the stored steps agree. The
// ready flag and the old grid are cleared first, so no stale grid survives a failed run. Only
// std::bad_alloc is caught; any other exception leaves the function with the data half reset.
bool ComputePattern3DGrid(Pattern3DViewData& data, Pattern3DGridSource& source, int runNumber, const EngineHost& host) {
  data.EvStep = ValidPattern3DStep(data.EvStep);
  data.AzStep = ValidPattern3DStep(data.AzStep);
  data.GridReady = false;
  data.GridPoints = {};
  data.Shape = MakePattern3DShape(data.EvStep, data.AzStep, source.RunOverFreeSpace());
  data.FromNec = source.IsNec();
  bool done = false;
  try {
    data.RawPoints.assign(static_cast<std::size_t>(data.Shape.RawSize()), PatternPoint{});
    double peak = -999.0;
    // Progress runs from 0 to the cut count, matching the cut-by-cut filling.
    host.SetProgressRange(0, data.Shape.CutCount);
    host.SetProgress(0);
    if (source.ComputeGrid(data.Shape, data.RawPoints, peak, host)) {
      data.PeakGain = peak;
      // The run number is set before the grid is built; a build failure resets it to -1 below.
      data.RunNumber = runNumber;
      done = BuildPatternGrid(data);
    }
  } catch (const std::bad_alloc&) {
    done = false;
  }
  if (!done) {
    data.RawPoints = {};
    data.GridPoints = {};
    data.GridReady = false;
    data.RunNumber = -1;
  }
  return done;
}

// Changing the steps after a computation makes the grid stale even for the same run, since the
// shape keeps the steps it was built with.
bool Pattern3DGridCurrent(const Pattern3DViewData& data, int runNumber) {
  return data.GridReady && data.RunNumber == runNumber && data.Shape.EvStep == data.EvStep &&
         data.Shape.AzStep == data.AzStep;
}

}  // namespace vorlix
