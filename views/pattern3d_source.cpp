#include "views/pattern3d_source.h"

#include <new>

#include "mininec/mininec_entries.h"
#include "mininec/mininec_stop.h"

namespace vorlix {
namespace {

class MininecGridSource : public Pattern3DGridSource {
 public:
  bool RunOverFreeSpace() const override { return MininecSummary().GroundType == 0; }
  bool IsNec() const override { return false; }
  bool ComputeGrid(const Pattern3DShape& shape, std::vector<PatternPoint>& raw, double& peak,
                   const EngineHost& host) override {
    const bool done = MininecPattern3D(shape.EvStep, shape.AzStep, shape.CutCount, shape.CutPointCount, raw, host);
    peak = MininecPeakGain;  // read at once: the next run overwrites it
    return done;
  }
  void RequestStop() override { MininecCancelled = true; }
  void ClearStop() override { MininecCancelled = false; }
};

// The NEC-2 engine has no 3-D pattern entry yet.
class NecGridSource : public Pattern3DGridSource {
 public:
  std::string UnavailableReason() const override { return "The 3-D pattern of the NEC-2 engine is not built yet."; }
  bool RunOverFreeSpace() const override { return true; }
  bool IsNec() const override { return true; }
  bool ComputeGrid(const Pattern3DShape&, std::vector<PatternPoint>&, double&, const EngineHost&) override {
    return false;
  }
  void RequestStop() override {}
  void ClearStop() override {}
};

}  // namespace

std::unique_ptr<Pattern3DGridSource> MakeMininecGridSource() { return std::make_unique<MininecGridSource>(); }
std::unique_ptr<Pattern3DGridSource> MakeNecGridSource() { return std::make_unique<NecGridSource>(); }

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
