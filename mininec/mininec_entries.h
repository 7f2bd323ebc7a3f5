#pragma once
// The program's one MININEC engine as the main window and the view windows call it. Its
// calculation wires come from the program's real wires (TheRealWires), which the main
// window rebuilds after every change of the model, and their messages also appear in
// information boxes. The memo receives the engine's lines only while the calculation log
// of the job settings is on; the run reports to the memo and results store of the last
// preparation. Programs that drive MininecEngine themselves pass all of this explicitly.
#include <vector>

#include "mininec/mininec_engine.h"
#include "mininec/mininec_stop.h"

namespace vorlix {

MininecEngine& TheMininecEngine();

// Prepares the engine's working copy of the model; memo receives the log lines (the
// caller clears it first). True when a run can follow.
bool MininecPrepare(const ANTDEF& model, int pulseLimit, const EngineHost& memo, CResult& results);

// Fills and solves, stores the results and computes the two cuts. After false the caller
// tells a stop (MininecCancelled set) from a failure.
bool MininecRun();

bool MininecPattern3D(int elevationStep, int azimuthStep, int azimuthCount, int elevationCount,
                      std::vector<PatternPoint>& points, const EngineHost& host);

bool MininecNearField(const NearFieldRequest& request, TextLines& lines, const EngineHost& host);

int MininecAllocate(int pulses);

// Frees the engine's tables, cuts and working model (engine switch, program end).
void MininecRelease();

// The run data, source results and cuts of the last run.
const CalcSummary& MininecSummary();
const PatternCuts& MininecCuts();

}  // namespace vorlix
