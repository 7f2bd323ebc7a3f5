#pragma once
// The NEC-2 driver: feeds the program's model into a calculation context, runs it for
// the source impedances and the two pattern cuts, and fills the program's result records
// and the segment currents the antenna view draws. It also computes the 3-D pattern and
// the near field on the solved context, and stops and releases it.
//
// One driver per engine object. It holds at most one context: every preparation replaces
// it. Lines go to the log of the host given to the call; the caller clears the log first.
// The long loops read the stop token of the host's call; a call that ended through it
// leaves nec_cancelled() true. A driver serves one call at a time (an entry called while
// another runs is refused); two drivers may run on two threads at once.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/records/materials.h"
#include "model/results/result_records.h"
#include "model/results/segment_current_set.h"
#include "model/wires/real_wires.h"
#include "nec2/geometry/engine_error.h"
#include "nec2/solver/prepare_refusal.h"
#include "nec2/solver/source_segments.h"
#include "platform/core/host.h"

namespace vorlix {

class nec_context;

class NecDriver {
 public:
  NecDriver();
  ~NecDriver();
  NecDriver(const NecDriver&) = delete;
  NecDriver& operator=(const NecDriver&) = delete;

  // 1 when the context holds the model, its wires those of realWires (the real wires
  // BuildRealWires made from it, which the view draws); the structure build's negative code
  // or -1. Refusal() then says which step refused the model.
  int Prepare(ANTDEF& model, const CRealWires& realWires, const EngineHost& memo);
  // 1 when the run completed with finite results; -1 when it failed or was stopped, and
  // then no result record reads as a result. After the impedance lines, lines say where
  // the results are unreliable: steps of diameter along wires that continue one another,
  // the first wire whose segments are beyond the method's limits (segment_limits.h),
  // each enabled source on the segment at an open end of its wire (open_end_sources.h), and
  // each on a segment joined where the method cannot model a source (source_joins.h).
  int Run(const ANTDEF& model, const EngineHost& memo);
  // The far-field grid of the solved context: azimuthCount rows of constant phi (from 0
  // in azimuthStep degrees), elevationCount directions each (from 90 in -elevationStep).
  // 0 on success; 1 when refused, failed or stopped (points then unchanged).
  int Pattern3D(double elevationStep, double azimuthStep, int azimuthCount, int elevationCount,
                std::span<PatternPoint> points, const EngineHost& host);
  // The near field of the request on a rectangular (gridKind 0) or spherical grid, first
  // coordinate fastest. 1 when complete; 0 when refused, failed or stopped (points then
  // unchanged).
  int NearField(int gridKind, const NearFieldRequest& request, std::span<NearFieldPoint> points,
                const EngineHost& host);

  void Release();
  // Threads of the engine's parallel steps; 0 (the default) means one per processor. The
  // results are the same bits for any setting.
  void SetThreadSetting(int setting) { engine_thread_setting_ = setting; }
  // The user material the next preparations use (the wire loss of material "User").
  void SetUserMaterial(const UserMaterial& material) { user_material_ = material; }
  void InvalidateCurrents() { currents_.Valid = 0; }
  void FreePatternArrays();

  const CalcSummary& Summary() const { return summary_; }
  const PatternCuts& Cuts() const { return cuts_; }
  const SegmentCurrentSet& Currents() const { return currents_; }
  double InputPower() const { return input_power_; }  // W, of the last successful run
  double PeakGain() const { return peak_gain_; }      // dBi, of the last successful 3-D grid
  // True when the last run, 3-D grid or near field ended because its stop token was set.
  bool nec_cancelled() const { return cancelled_; }
  // The error record of the last failed step of a preparation or run, as its lines show it;
  // meaningful only right after a failure.
  const EngineErrorRecord& engine_error() const { return engine_error_; }
  // Why the last preparation refused the model (kind none after a successful one).
  const nec_refusal& Refusal() const { return refusal_; }
  // True between a successful run and the next preparation or release.
  bool Solved() const { return solved_; }
  // The notes on the prepared model that each run writes beside its impedances and the window
  // shows when it opens the model: wires that touch without a junction.
  const std::vector<std::string>& ModelNotes() const { return unjoined_lines_; }
  // The context of the last preparation (null when none): its receiving pattern and
  // solution data for the views and tests.
  const nec_context* Context() const { return context_.get(); }

 private:
  int PrepareInputs(ANTDEF& model, const CRealWires& realWires, const EngineHost& memo);
  int RunSolution(const ANTDEF& model, const EngineHost& memo);
  // Runs one pattern request into points; false after a failure or stop (lines written).
  bool RunCut(std::vector<PatternPoint>& points, const EngineHost& memo);
  void ReleaseContext();
  // The context's record of the failure just reported, kept as this driver's.
  const EngineErrorRecord& TakeError();
  // Writes the lines of a refused preparation step and keeps them as the refusal; -1.
  int Refuse(const EngineHost& memo, nec_refusal refusal);

  std::unique_ptr<nec_context> context_;
  bool busy_ = false;
  bool prepared_ = false;
  bool solved_ = false;
  bool cancelled_ = false;
  EngineErrorRecord engine_error_;
  nec_refusal refusal_;
  std::vector<std::string> open_end_lines_;    // of the prepared model's sources at open wire ends
  std::vector<std::string> unjoined_lines_;    // of the prepared structure's wires touching without a junction
  std::vector<std::string> close_lines_;       // of its wires whose segments pass too close to resolve
  std::vector<placed_source> placed_sources_;  // where the preparation placed each source
  std::vector<placed_load> placed_loads_;      // where it placed each lumped load on one segment
  int engine_thread_setting_ = 0;
  UserMaterial user_material_;
  double input_power_ = 0.0;
  double peak_gain_ = 0.0;
  CalcSummary summary_;
  PatternCuts cuts_;
  SegmentCurrentSet currents_;
};

}  // namespace vorlix
