#include "mininec/mininec_entries.h"

#include "mininec/mininec_log.h"
#include "model/wires/real_wires.h"

namespace vorlix {

namespace {

// The program's memo as the engine sees it: lines only while the calculation log is on.
EngineHost GatedHost(const EngineHost& memo, CalcLogGate& gate) {
  EngineHost host = memo;
  host.log = &gate;
  return host;
}

// The program's own build: the messages also appear in information boxes.
CalcWireOutcome BuildAndShow(ANTDEF& model, const CRealWires& realWires) {
  CalcWireOutcome build = BuildCalcWiresCore(model, realWires);
  ShowCalcWireMessages(build);
  return build;
}

// The memo and results store of the last preparation, which the run reports to.
struct ProgramRun {
  EngineHost memo;
  CResult* results = nullptr;
};
ProgramRun& LastPreparation() {
  static ProgramRun run;
  return run;
}

}  // namespace

MininecEngine& TheMininecEngine() {
  static MininecEngine engine(BuildAndShow);
  return engine;
}

bool MininecPrepare(const ANTDEF& model, int pulseLimit, const EngineHost& memo, CResult& results) {
  LastPreparation() = {memo, &results};
  CalcLogGate gate(memo.log);
  return TheMininecEngine().Prepare(model, TheRealWires, pulseLimit, GatedHost(memo, gate), results);
}

bool MininecRun() {
  ProgramRun& run = LastPreparation();
  if (run.results == nullptr) return false;
  CalcLogGate gate(run.memo.log);
  return TheMininecEngine().Run(GatedHost(run.memo, gate), *run.results);
}

bool MininecPattern3D(int elevationStep, int azimuthStep, int azimuthCount, int elevationCount,
                      std::vector<PatternPoint>& points, const EngineHost& host) {
  return TheMininecEngine().Pattern3D(elevationStep, azimuthStep, azimuthCount, elevationCount, points, host);
}

bool MininecNearField(const NearFieldRequest& request, TextLines& lines, const EngineHost& host) {
  return TheMininecEngine().NearField(request, lines, host);
}

int MininecAllocate(int pulses) { return TheMininecEngine().Allocate(pulses); }

void MininecRelease() {
  TheMininecEngine().Release();
  LastPreparation() = {};
}

const CalcSummary& MininecSummary() { return TheMininecEngine().Summary(); }

const PatternCuts& MininecCuts() { return TheMininecEngine().Cuts(); }

}  // namespace vorlix
