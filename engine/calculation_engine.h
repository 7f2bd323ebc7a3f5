#pragma once
// The one interface through which the windows reach an engine: prepare, run, the 3-D grid
// and the near field, each returning its results as a value. Calculation control and the
// views hold a CalculationEngine and never ask which engine it is, except for the kind
// they store with a result and the controls that exist for one engine only.
//
// Threads: an engine object serves one call at a time, on any thread (the window runs
// them on a worker thread). The host of a call carries its log, its progress sink and its
// stop token; the stop token is the only thing another thread touches during the call.
// Every line of a call goes to the host's log as it is written and is also returned in
// the call's value, among the call's diagnostics. No call throws.
#include <memory>
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/records/calc_wire.h"
#include "model/records/materials.h"
#include "model/results/result_records.h"
#include "model/results/segment_current_set.h"
#include "model/wires/real_wires.h"
#include "platform/core/host.h"
#include "platform/core/text_lines.h"

namespace vorlix {

// What a preparation reads besides the engine's own state. The engine copies what it
// keeps; the caller's objects are not used after Prepare returns.
struct EngineInputs {
  const ANTDEF* Model = nullptr;
  // The model's real wires (BuildRealWires of Model): MININEC builds its calculation wires
  // from them, and NEC-2 its structure's wires.
  const CRealWires* RealWires = nullptr;
  bool CalcLog = true;  // the job settings' calculation log: MININEC's lines reach the log only then
  // The results store of the window (rows of earlier runs, pulse currents): the engine
  // works on its own copy and a run returns the updated copy.
  const CResult* Results = nullptr;
  // The user material (NEC-2's wire loss of material "User").
  UserMaterial Material;
  // MININEC's limit of current pulses: the setup's "Maximum pulses" (1 to kMaxPulseSetting).
  int MaxPulses = kMaxPulseSetting;
};

// What a diagnostic of an engine call asks of the user's attention; the window decides
// where each severity goes.
enum class DiagnosticSeverity {
  Log,      // a line of the call's log (the host's log had it as it was written)
  Notice,   // a message for the user to read and confirm
  Warning,  // a line for the record of calls that did not complete
  Error,    // the same, shown as an alert
};

struct Diagnostic {
  DiagnosticSeverity Severity = DiagnosticSeverity::Log;
  std::string Text;
};

// The texts of the diagnostics of one severity, in order.
std::vector<std::string> DiagnosticTexts(const std::vector<Diagnostic>& diagnostics, DiagnosticSeverity severity);

struct PrepareOutcome {
  bool Ok = false;  // prepared (a run may follow unless AntennaUnderGround)
  // A part of the antenna lies under the ground the model chooses, which this engine cannot
  // calculate (MININEC; NEC-2 fails its preparation with a log line instead): the window
  // warns, and nothing is run.
  bool AntennaUnderGround = false;
  // The log lines of the preparation, the messages of its calculation-wire build (notices)
  // and, when it failed, what the record of failed calls gets (warnings).
  std::vector<Diagnostic> Diagnostics;
  // Why the model cannot be calculated (not Ok, or AntennaUnderGround), in the program's
  // words, naming the wire, source or load as the user counts them; empty when it can.
  std::string Refusal;
  std::shared_ptr<const CResult> Results;  // the results store after the preparation (MININEC; else null)
  // What the model holds that the engine calculates otherwise than it is drawn (wires that
  // touch without a junction), in the program's words: the window shows them when it opens
  // the model, and each run writes them again beside its impedances. Empty when not Ok.
  std::vector<std::string> Notes;
};

struct RunOutcome {
  bool Ok = false;       // completed with finite results
  bool Stopped = false;  // ended by the stop token (then not Ok)
  CalcSummary Summary;
  PatternCuts Cuts;
  SegmentCurrentSet SegmentCurrents;       // NEC-2's currents per segment (Valid 0 from MININEC)
  std::shared_ptr<const CResult> Results;  // the results store after the run (MININEC: rows, pulse currents; else null)
  double InputPower = 0.0;                 // W
  // The log lines of the run, the engine's time line the last of them when it completed;
  // when it did not, what the record of failed calls gets (a warning, or an error when the
  // user stopped a MININEC run).
  std::vector<Diagnostic> Diagnostics;
};

struct GridOutcome {
  bool Ok = false;
  std::vector<PatternPoint> Points;  // cut k, direction j at k * elevationCount + j
  double PeakGain = -999.0;          // dBi, the grid's highest total gain
};

struct NearFieldOutcome {
  bool Ok = false;
  std::vector<NearFieldPoint> Points;  // the grid, first coordinate fastest (NEC-2)
  TextLines Table;                     // the engine's text table of the grid
  double InputPower = 0.0;             // W, of the run the field belongs to
};

class CalculationEngine {
 public:
  virtual ~CalculationEngine() = default;

  // As stored with the results.
  virtual EngineKind Kind() const = 0;

  // Checks the model and builds the engine's working copy of it.
  virtual PrepareOutcome Prepare(const EngineInputs& inputs, const EngineHost& host) = 0;

  // Computes currents, impedances and the two pattern cuts of the last preparation.
  virtual RunOutcome Run(const EngineHost& host) = 0;

  // True between a successful run and the next preparation or release.
  virtual bool Solved() const = 0;

  // Frees the engine's tables and working model (engine switch, program end).
  virtual void Release() = 0;

  // The threads of this engine's parallel steps (fill rows, factorisation panels, pattern
  // directions, field points), read where each call begins; 0, the default, means one per
  // processor. Every setting gives the same bits.
  virtual void SetThreadSetting(int setting) = 0;

  // The far-field grid of the request on the solved model.
  virtual GridOutcome Pattern3D(const Pattern3DRequest& request, const EngineHost& host) = 0;

  // The near field of the request on the solved model.
  virtual NearFieldOutcome NearField(const NearFieldRequest& request, const EngineHost& host) = 0;
};

// A new engine of the kind.
std::unique_ptr<CalculationEngine> MakeCalculationEngine(EngineKind kind);

}  // namespace vorlix
