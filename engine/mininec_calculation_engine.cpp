/*
 * Adapts the MININEC engine to the calculation-engine interface. Prepare copies the caller's
 * results store (or starts an empty one), has the engine check and build the model, and turns any
 * refusal into a reason. Run solves into that same store and returns its summary, cuts and input
 * power. Each call logs through its own CallLog, and CallHost hands the engine a host that writes
 * to that log. The constructor's callback gathers the calculation-wire build's messages into
 * notices_, and Prepare passes them on after the engine call. Prepare must come before Run; after
 * Release, Run finds no store and reports a fatal error.
 */
#include "engine/mininec_calculation_engine.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "engine/call_log.h"
#include "engine/pattern_grid.h"
#include "engine/refusal_reasons.h"
#include "mininec/mininec_messages.h"
#include "model/text/number_format.h"
#include "model/wires/ground_placement.h"
#include "platform/core/number_text.h"

namespace vorlix {
namespace {

// After a stopped run, as an alert in the message log.
constexpr const char* kInterruptedText = "The calculation was interrupted";

}  // namespace

MininecCalculationEngine::MininecCalculationEngine()
    : engine_([this](ANTDEF& model, const CRealWires& realWires) {
        // The engine calls this during Prepare to build its calculation wires.
        CalcWireOutcome build = BuildCalcWiresCore(model, realWires);
        // The build's messages are kept here until Prepare adds them to the log as notices.
        notices_.insert(notices_.end(), build.Messages.begin(), build.Messages.end());
        return build;
      }) {}

EngineHost MininecCalculationEngine::CallHost(TextLog* log, const EngineHost& host) {
  return EngineHost{log, host.progress, host.stop};
}

PrepareOutcome MininecCalculationEngine::Prepare(const EngineInputs& inputs, const EngineHost& host) {
  PrepareOutcome outcome;
  calc_log_ = inputs.CalcLog;
  CallLog log(host.log, calc_log_);
  notices_.clear();
  solved_ = false;
  try {
    // The engine writes into its own copy, which is returned in outcome.Results.
    results_ = inputs.Results != nullptr ? std::make_shared<CResult>(*inputs.Results) : std::make_shared<CResult>();
    // Short-circuit: with a null model or null wires the engine is not called, and the refusal is
    // the fatal-error text.
    outcome.Ok = inputs.Model != nullptr && inputs.RealWires != nullptr &&
                 engine_.Prepare(*inputs.Model, *inputs.RealWires, inputs.MaxPulses, CallHost(&log, host), *results_);
    if (!outcome.Ok)
      outcome.Refusal = inputs.Model != nullptr && inputs.RealWires != nullptr
                            ? MininecRefusalReason(engine_.Refusal(), *inputs.Model, *inputs.RealWires)
                            : std::string(MininecMessages[kMsgFatalError]);
  } catch (const std::exception&) {
    log.AddLine(MininecMessages[kMsgFatalError]);
    outcome.Ok = false;
    outcome.Refusal = MininecMessages[kMsgFatalError];
  }
  // Prepared all the same, as the model check of the window needs it.
  outcome.AntennaUnderGround = outcome.Ok && ReachesBelowGround(*inputs.Model);
  // Ok stays true here, but the refusal names the wire that reaches lowest. Ok implies both inputs
  // are non-null, so the dereferences are reached only then.
  if (outcome.AntennaUnderGround) outcome.Refusal = MininecUnderGroundReason(*inputs.Model, *inputs.RealWires);
  // The notices come after the engine's own lines. They are moved out and then cleared, so the
  // next Prepare starts with an empty list.
  for (std::string& notice : notices_) log.Add(DiagnosticSeverity::Notice, std::move(notice));
  notices_.clear();
  outcome.Diagnostics = log.TakeDiagnostics();
  outcome.Results = results_;
  if (outcome.Ok) outcome.Notes = engine_.ModelNotes();
  return outcome;
}

RunOutcome MininecCalculationEngine::Run(const EngineHost& host) {
  RunOutcome outcome;
  CallLog log(host.log, calc_log_);
  solved_ = false;
  const auto begin = std::chrono::steady_clock::now();
  if (!results_) {
    log.AddLine(MininecMessages[kMsgFatalError]);
  } else {
    outcome.Ok = engine_.Run(CallHost(&log, host), *results_);
    // Stopped is set only for a failed run that the engine reports as cancelled.
    outcome.Stopped = !outcome.Ok && engine_.MininecCancelled();
  }
  if (outcome.Ok) {
    outcome.Summary = engine_.Summary();
    outcome.Cuts = engine_.Cuts();
    outcome.InputPower = engine_.State().InputPower;
    solved_ = true;
    // The run's time in seconds to two decimals, as the program shows it.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // For example, 2.004 s rounds to 2 and "%g" prints "2 sec"; 1.236 s gives "1.24 sec".
    log.AddAlways(FormatText("%g", RoundToDigits(seconds, 2)) + " sec");
  } else {
    // The memo has the engine's own line for it already.
    if (outcome.Stopped) log.Add(DiagnosticSeverity::Error, kInterruptedText);
    // The row and the second counter the run had begun go back.
    if (results_) {
      // Both counts are guarded at zero, so a failed run never drives them below zero.
      if (results_->RowCount > 0) --results_->RowCount;
      if (results_->SecondCounter > 0) --results_->SecondCounter;
    }
  }
  outcome.Results = results_;
  outcome.Diagnostics = log.TakeDiagnostics();
  return outcome;
}

// Dropping the store makes a later Run fail at the null check.
void MininecCalculationEngine::Release() {
  engine_.Release();
  results_.reset();
  solved_ = false;
}

GridOutcome MininecCalculationEngine::Pattern3D(const Pattern3DRequest& request, const EngineHost& host) {
  return FillPatternGrid(
      request,
      [&](std::vector<PatternPoint>& points) {
        // The engine's bool result is the fill's completed flag.
        return engine_.Pattern3D(request.ElevationStep, request.AzimuthStep, request.AzimuthCount,
                                 request.ElevationCount, points, CallHost(host.log, host));
      },
      [&] { return engine_.MininecPeakGain(); });
}

NearFieldOutcome MininecCalculationEngine::NearField(const NearFieldRequest& request, const EngineHost& host) {
  NearFieldOutcome outcome;
  try {
    // A throw counts as a failure; the table holds whatever the engine wrote.
    outcome.Ok = engine_.NearField(request, outcome.Table, CallHost(host.log, host));
  } catch (const std::exception&) {
    outcome.Ok = false;
  }
  // The input power is read even when the near field failed.
  outcome.InputPower = engine_.State().InputPower;
  return outcome;
}

}  // namespace vorlix
