#pragma once
// The MININEC engine: a single-precision method-of-moments solver whose current pulses
// sit at the junctions of the segments of the model's calculation wires.
//
// Phases: Prepare copies the model into the engine's working model, builds the
// calculation wires, the pulses, the sources and the loads; Run fills and solves the
// impedance matrix, writes the source results and the current distribution and computes
// the two pattern cuts. The 3-D grid and the near-field table reuse the solved currents
// until the next preparation.
//
// Every input is in a signature: the real wires the calculation wires are built from, the
// pulse limit, the host that receives every log line (the caller decides what reaches
// the user) and the results store. Ownership: the engine owns its working model, its
// tables and its results; the results store belongs to the caller and must outlive the
// call that was given it. Long loops read the stop token of the host's call (per matrix
// row, factorisation column, pattern cut and near-field line) and stop when it is set.
// Failures never throw: they log their message and return false. One engine object serves
// one call at a time; two objects share nothing and may run on two threads at once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mininec/mininec_far_field.h"
#include "mininec/mininec_refusal.h"
#include "mininec/mininec_state.h"
#include "model/records/antdef.h"
#include "model/results/result_records.h"
#include "model/wires/calc_wires.h"
#include "model/wires/junction_angles.h"
#include "model/wires/segment_limits.h"
#include "model/wires/unjoined_wires.h"
#include "platform/core/host.h"
#include "platform/core/text_lines.h"

namespace vorlix {

// The most pulses the engine takes; the program passes its "Maximum pulses" setting.
inline constexpr int kMininecPulseLimit = kMaxPulseSetting;
static_assert(kMininecPulseLimit <= kCurrentStoreCapacity, "the results store keeps one current per pulse");

class MininecEngine {
 public:
  // Builds the calculation wires of the working model from the real wires; a build that
  // is not Ok stops the preparation, and its messages become log lines.
  using CalcWireBuilder = std::function<CalcWireOutcome(ANTDEF&, const CRealWires&)>;

  MininecEngine();  // builds with BuildCalcWiresCore
  explicit MininecEngine(CalcWireBuilder builder);

  // True when the model can be calculated and at least one source is enabled. The pulse
  // limit is taken up to kMininecPulseLimit; the tables grow to a larger limit than an
  // earlier preparation had (as far as memory allows). Wires that coincide, segments
  // beyond the method's sense (segment_limits.h) and sources that are no voltage sources
  // are refused. Every refusal but that of a model without enabled sources leaves a log
  // line; results only loses its currents-present flag. Refusal() then says which check
  // refused the model.
  bool Prepare(const ANTDEF& model, const CRealWires& realWires, int pulseLimit, const EngineHost& host,
               CResult& results);

  // True when the currents and both pattern cuts were computed and stored in results.
  // False, with a log line, when the solution failed or was stopped through the host's
  // stop token during the fill, the factorisation or the cuts (MininecCancelled tells); a
  // stopped run keeps no cuts and no stored currents. After the impedance lines a line
  // names the first wire whose segments are beyond the method's limits at the run
  // frequency (see segment_limits.h), then one for each enabled source on the segment at an
  // open end of its wire (open_end_sources.h).
  bool Run(const EngineHost& host, CResult& results);

  // The far-field grid of the solved model: azimuthCount cuts at azimuths 0, azimuthStep,
  // ... each of elevationCount directions at zenith angles 90, 90 - elevationStep, ...;
  // point (cut k, direction j) at k * elevationCount + j. Sets MininecPeakGain. False
  // without a solution, when points is too small, or when stopped.
  bool Pattern3D(int elevationStep, int azimuthStep, int azimuthCount, int elevationCount,
                 std::vector<PatternPoint>& points, const EngineHost& host);

  // Appends the near-field text table of the request to lines. False without a solution,
  // for a negative or undefined transmitter power, or when stopped (the lines so far stay).
  bool NearField(const NearFieldRequest& request, TextLines& lines, const EngineHost& host);

  // Reserves the per-pulse tables for n pulses (at most the results store's current
  // slots), lowering n by 256 while memory runs out; returns the count achieved (0: none).
  int Allocate(int n);

  // Frees every table, the cuts and the working model.
  void Release();

  // Threads of the engine's parallel steps; 0 (the default) means one per processor. The
  // results are the same bits for any setting.
  void SetThreadSetting(int setting) { engine_thread_setting_ = setting; }

  const MininecState& State() const { return state_; }
  const ANTDEF* WorkingModel() const { return model_.get(); }
  const CalcSummary& Summary() const { return summary_; }
  const PatternCuts& Cuts() const { return cuts_; }
  double PeakAngle() const { return peak_.Angle; }
  // True when the last run or 3-D grid ended because its stop token was set.
  bool MininecCancelled() const { return cancelled_; }
  // dBi: the highest total gain of the last pattern (the 3-D view measures from it).
  double MininecPeakGain() const { return peak_gain_; }
  int AllocatedPulses() const { return allocated_; }
  // Why the last preparation refused the model (kind None after a successful one).
  const MininecRefusal& Refusal() const { return refusal_; }
  // The notes on the prepared model that each run writes beside its impedances and the window
  // shows when it opens the model: wires that touch without a junction.
  const std::vector<std::string>& ModelNotes() const { return unjoined_lines_; }

 private:
  bool PrepareModel(const ANTDEF& model, const CRealWires& realWires, int pulseLimit);
  bool PrepareSources();
  // Logs the line of a refused check and keeps it as the refusal; false.
  bool Refuse(MininecRefusalKind kind, std::string_view line);
  // threads: the worker threads of the call, from the thread setting at its entry.
  bool FillAndSolve(int threads);
  enum class CutsOutcome { Done, Stopped, NotFinite };
  CutsOutcome ComputeCuts(int threads);
  void FailRun();
  // The line naming the first calculation wire whose segments are beyond the method's
  // limits at the run frequency, and what made them where MININEC's own division did; empty
  // when none is.
  std::string SegmentLimitsLine() const;
  // The points where ends of two calculation wires or more meet (MININEC joins ends whose
  // coordinates are equal), each end a member named by its real wire.
  std::vector<Junction> WireJunctions() const;
  // The calculation wires as pieces joined only at their ends, in the model's coordinates,
  // each named by its real wire.
  std::vector<JoinedPiece> WirePieces() const;
  // A real wire (element of the working model) named by its tag, as the wire list and
  // NEC-2 name it.
  int ElementNumber(int element) const;
  // One entry per calculation wire: a wire's pulses span its segments, all of one length.
  std::vector<WireSegment> WireSegments() const;
  // One entry per real wire: its length and the model's own segment count.
  std::vector<ModelWireSegments> ModelWires() const;
  void ForgetCaller();  // the host and results store are the caller's only during a call

  CalcWireBuilder builder_;
  std::unique_ptr<ANTDEF> model_;
  MininecState state_;
  CalcSummary summary_;
  PatternCuts cuts_;
  PeakGain peak_;
  EngineHost host_;             // the caller's, during Prepare and Run
  CResult* results_ = nullptr;  // the caller's, during Prepare and Run
  int allocated_ = 0;
  bool cancelled_ = false;
  int engine_thread_setting_ = 0;
  double peak_gain_ = -999.0;
  bool prepared_ = false;  // the last preparation succeeded
  MininecRefusal refusal_;
  std::vector<std::string> open_end_lines_;    // of the prepared model's sources at open wire ends
  std::vector<std::string> unjoined_lines_;    // of the prepared model's wires touching without a junction
  std::vector<std::string> off_centre_lines_;  // of its sources and loads without a pulse at their place
};

// Clears the currents-present flag of the results store.
void InvalidateMininecCurrents(CResult& results);

}  // namespace vorlix
