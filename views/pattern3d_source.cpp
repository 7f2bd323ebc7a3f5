#include "views/pattern3d_source.h"

#include <algorithm>
#include <new>

#include "views/calculation_engine.h"

namespace vorlix {
namespace {

class EngineGridSource : public Pattern3DGridSource {
 public:
  explicit EngineGridSource(CalculationEngine& engine) : engine_(engine) {}
  std::string UnavailableReason() const override {
    if (IsNec()) return "The 3-D pattern of the NEC-2 engine is not built yet.";
    return {};
  }
  // The ground of the run, whatever the ground box shows now.
  bool RunOverFreeSpace() const override { return engine_.Summary().GroundType == GroundType::FreeSpace; }
  bool IsNec() const override { return engine_.Kind() == kEngineNec2; }
  bool ComputeGrid(const Pattern3DShape& shape, std::vector<PatternPoint>& raw, double& peak,
                   const EngineHost& host) override {
    if (!engine_.Pattern3D(shape.EvStep, shape.AzStep, shape.CutCount, shape.CutPointCount, raw, host)) return false;
    // The grid's own peak: an engine's program-wide peak value is overwritten by its next run.
    peak = -999.0;
    for (const PatternPoint& point : raw) peak = std::max(peak, point.GainTotal);
    return true;
  }
  // Each grid call of the engine starts with its flag cleared.
  void RequestStop() override { engine_.RequestStop(); }

 private:
  CalculationEngine& engine_;
};

}  // namespace

std::unique_ptr<Pattern3DGridSource> MakeEngineGridSource(CalculationEngine& engine) {
  return std::make_unique<EngineGridSource>(engine);
}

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
    host.SetProgressRange(0, data.Shape.CutCount);
    host.SetProgress(0);
    if (source.ComputeGrid(data.Shape, data.RawPoints, peak, host)) {
      data.PeakGain = peak;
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

bool Pattern3DGridCurrent(const Pattern3DViewData& data, int runNumber) {
  return data.GridReady && data.RunNumber == runNumber && data.Shape.EvStep == data.EvStep &&
         data.Shape.AzStep == data.AzStep;
}

}  // namespace vorlix
