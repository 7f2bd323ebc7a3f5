/*
 * Forwards each calculation-engine call to the MININEC entry functions. The adapter keeps no state
 * of its own beyond the shared MininecCancelled flag. Run, Pattern3D and NearField clear that flag
 * before they start, so a stop requested during an earlier job cannot cancel the next one.
 * RequestStop sets the flag and StopRequested reports it.
 */
#include "views/mininec_calculation_engine.h"

#include "mininec/mininec_engine.h"
#include "mininec/mininec_entries.h"
#include "mininec/mininec_stop.h"

namespace vorlix {

bool MininecCalculationEngine::Prepare(const ANTDEF& model, const EngineHost& host, CResult& results) {
  // Every model is prepared with the same fixed pulse limit, kMininecPulseLimit.
  return MininecPrepare(model, kMininecPulseLimit, host, results);
}

bool MininecCalculationEngine::Run() {
  MininecCancelled = false;
  return MininecRun();
}

void MininecCalculationEngine::RequestStop() { MininecCancelled = true; }

bool MininecCalculationEngine::StopRequested() const { return MininecCancelled; }

void MininecCalculationEngine::Release() { MininecRelease(); }

const CalcSummary& MininecCalculationEngine::Summary() const { return MininecSummary(); }

const PatternCuts& MininecCalculationEngine::Cuts() const { return MininecCuts(); }

bool MininecCalculationEngine::Pattern3D(int elevationStep, int azimuthStep, int azimuthCount, int elevationCount,
                                         std::vector<PatternPoint>& points, const EngineHost& host) {
  MininecCancelled = false;
  return MininecPattern3D(elevationStep, azimuthStep, azimuthCount, elevationCount, points, host);
}

bool MininecCalculationEngine::NearField(const NearFieldRequest& request, TextLines& lines, const EngineHost& host) {
  MininecCancelled = false;
  return MininecNearField(request, lines, host);
}

}  // namespace vorlix
