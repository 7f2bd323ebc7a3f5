/*
 * Adapts the NEC-2 driver to the calculation-engine interface. Prepare copies the model into
 * model_, which the driver builds from and may change, and Run solves that copy. The driver
 * signals success with a non-negative return from Prepare and with 1 from Run. Every failed
 * Prepare or Run ends its diagnostics with an empty warning line. Pattern3D and NearField pass the
 * caller's host straight to the driver.
 */
#include "engine/nec2_calculation_engine.h"

#include <cstdio>
#include <exception>

#include "engine/call_log.h"
#include "engine/pattern_grid.h"
#include "engine/refusal_reasons.h"

namespace vorlix {
namespace {

// After a failed or stopped preparation or run, the message log gets an empty line.
constexpr const char* kFailureSeparator = "";

}  // namespace

Nec2CalculationEngine::Nec2CalculationEngine() = default;
Nec2CalculationEngine::~Nec2CalculationEngine() = default;

PrepareOutcome Nec2CalculationEngine::Prepare(const EngineInputs& inputs, const EngineHost& host) {
  PrepareOutcome outcome;
  CallLog log(host.log, true);
  const EngineHost call{&log, host.progress, host.stop};
  try {
    if (inputs.Model != nullptr && inputs.RealWires != nullptr) {
      // The copy is allocated once and then reused by assignment.
      if (!model_) model_ = std::make_unique<ANTDEF>();
      *model_ = *inputs.Model;
      driver_.SetUserMaterial(inputs.Material);
      outcome.Ok = driver_.Prepare(*model_, *inputs.RealWires, call) >= 0;
      if (outcome.Ok) outcome.Notes = driver_.ModelNotes();
      // The reason is built from the caller's model, which the driver has not touched.
      if (!outcome.Ok) outcome.Refusal = NecRefusalReason(driver_.Refusal(), *inputs.Model, inputs.RealWires);
    } else {
      // A null model or null wires gives a refusal without calling the driver.
      outcome.Refusal = kNoWiresReason;
    }
  } catch (const std::exception& e) {
    // The exception text becomes both the log line and the refusal.
    log.AddLine(e.what());
    outcome.Ok = false;
    outcome.Refusal = e.what();
  }
  if (!outcome.Ok) log.Add(DiagnosticSeverity::Warning, kFailureSeparator);
  outcome.Diagnostics = log.TakeDiagnostics();
  return outcome;
}

RunOutcome Nec2CalculationEngine::Run(const EngineHost& host) {
  RunOutcome outcome;
  CallLog log(host.log, true);
  const EngineHost call{&log, host.progress, host.stop};
  // With no model_ (never prepared, or released) the driver is not called and the run fails.
  outcome.Ok = model_ && driver_.Run(*model_, call) == 1;
  outcome.Stopped = !outcome.Ok && driver_.nec_cancelled();
  if (outcome.Ok) {
    try {
      outcome.Summary = driver_.Summary();
      outcome.Cuts = driver_.Cuts();
      outcome.SegmentCurrents = driver_.Currents();
      outcome.InputPower = driver_.InputPower();
    } catch (const std::exception& e) {
      log.AddLine(e.what());
      // A throw while reading results drops them all, so Ok is false and the separator follows.
      outcome = RunOutcome{};
    }
  }
  // The driver has written "CALCULATION IS INTERRUPTED" or the failure into the log.
  if (!outcome.Ok) log.Add(DiagnosticSeverity::Warning, kFailureSeparator);
  outcome.Diagnostics = log.TakeDiagnostics();
  return outcome;
}

void Nec2CalculationEngine::Release() {
  driver_.Release();
  model_.reset();
}

GridOutcome Nec2CalculationEngine::Pattern3D(const Pattern3DRequest& request, const EngineHost& host) {
  return FillPatternGrid(
      request,
      [&](std::vector<PatternPoint>& points) {
        // A driver return of 0 means the grid is complete.
        return driver_.Pattern3D(request.ElevationStep, request.AzimuthStep, request.AzimuthCount,
                                 request.ElevationCount, points, host) == 0;
      },
      [&] { return driver_.PeakGain(); });
}

NearFieldOutcome Nec2CalculationEngine::NearField(const NearFieldRequest& request, const EngineHost& host) {
  NearFieldOutcome outcome;
  // A dimension below 1 gives Ok false, no points, and no input-power read.
  if (request.XCount < 1 || request.YCount < 1 || request.ZCount < 1) return outcome;
  try {
    // The product is taken in size_t; for example, 10 × 10 × 5 gives 500 points.
    outcome.Points.resize(static_cast<std::size_t>(request.XCount) * static_cast<std::size_t>(request.YCount) *
                          static_cast<std::size_t>(request.ZCount));
    outcome.Ok = driver_.NearField(0, request, outcome.Points, host) == 1;
    if (outcome.Ok) {
      for (const NearFieldPoint& p : outcome.Points) {
        char line[128];
        // Each line looks like "1.0000 2.0000 0.5000 1.234567E-03".
        std::snprintf(line, sizeof line, "%.4f %.4f %.4f %.6E", p.X, p.Y, p.Z, p.Magnitude);
        outcome.Table.Add(line);
      }
    }
  } catch (const std::exception&) {
    outcome.Ok = false;
  }
  // Partly written points are not returned after a failure or a throw.
  if (!outcome.Ok) outcome.Points = {};
  // The input power is read whether or not the near field succeeded.
  outcome.InputPower = driver_.InputPower();
  return outcome;
}

}  // namespace vorlix
