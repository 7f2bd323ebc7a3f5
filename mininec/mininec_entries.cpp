#include "mininec/mininec_entries.h"

#include "model/wires/calc_wires.h"

namespace vorlix {

MininecEngine& TheMininecEngine() {
  static MininecEngine engine([](ANTDEF& model) { return BuildCalcWires(model); });
  return engine;
}

bool MininecPrepare(const ANTDEF& model, int pulseLimit, const EngineHost& memo, CResult& results) {
  return TheMininecEngine().Prepare(model, pulseLimit, memo, results);
}

bool MininecRun() { return TheMininecEngine().Run(); }

bool MininecPattern3D(int elevationStep, int azimuthStep, int azimuthCount, int elevationCount,
                      std::vector<PatternPoint>& points, const EngineHost& host) {
  return TheMininecEngine().Pattern3D(elevationStep, azimuthStep, azimuthCount, elevationCount, points, host);
}

bool MininecNearField(const NearFieldRequest& request, TextLines& lines, const EngineHost& host) {
  return TheMininecEngine().NearField(request, lines, host);
}

int MininecAllocate(int pulses) { return TheMininecEngine().Allocate(pulses); }

void MininecRelease() { TheMininecEngine().Release(); }

const CalcSummary& MininecSummary() { return TheMininecEngine().Summary(); }

const PatternCuts& MininecCuts() { return TheMininecEngine().Cuts(); }

}  // namespace vorlix
