/*
 * Adapts the NEC-2 driver's free functions to the engine interface. Prepare copies the model and
 * host into the adapter, and Run solves on that copy; stop, release, summary and cuts go to the
 * driver's shared state. Pattern3D and NearField size their point buffers from the requested
 * counts before the driver fills them.
 */
#include "views/nec2_calculation_engine.h"

#include <cstdio>

#include "nec2/geometry/engine_stop.h"
#include "nec2/solver/nec_driver.h"

namespace vorlix {

Nec2CalculationEngine::Nec2CalculationEngine() = default;
Nec2CalculationEngine::~Nec2CalculationEngine() = default;

bool Nec2CalculationEngine::Prepare(const ANTDEF& model, const EngineHost& host, CResult&) {
  // The held copy is reused; it is allocated only at the first preparation.
  if (!model_) model_ = std::make_unique<ANTDEF>();
  *model_ = model;
  host_ = host;
  // Any non-negative driver result counts as prepared.
  return nec_prepare(*model_, host) >= 0;
}

// False when never prepared; only a driver result of 1 counts as done.
bool Nec2CalculationEngine::Run() { return model_ && nec_run(*model_, host_) == 1; }

void Nec2CalculationEngine::RequestStop() { nec_cancel(); }

bool Nec2CalculationEngine::StopRequested() const { return nec_cancelled; }

void Nec2CalculationEngine::Release() {
  nec_release();
  model_.reset();
}

const CalcSummary& Nec2CalculationEngine::Summary() const { return TheNecDriver().Summary(); }

const PatternCuts& Nec2CalculationEngine::Cuts() const { return TheNecDriver().Cuts(); }

bool Nec2CalculationEngine::Pattern3D(int elevationStep, int azimuthStep, int azimuthCount, int elevationCount,
                                      std::vector<PatternPoint>& points, const EngineHost& host) {
  if (azimuthCount < 1 || elevationCount < 1) return false;
  const std::size_t count = static_cast<std::size_t>(azimuthCount) * static_cast<std::size_t>(elevationCount);
  // Only grows the buffer: 3 azimuths by 2 elevations need 6 points, and a longer buffer keeps its
  // extra points.
  if (points.size() < count) points.resize(count);
  return nec_pattern_3d(elevationStep, azimuthStep, azimuthCount, elevationCount, points, host) == 0;
}

bool Nec2CalculationEngine::NearField(const NearFieldRequest& request, TextLines& lines, const EngineHost& host) {
  if (request.XCount < 1 || request.YCount < 1 || request.ZCount < 1) return false;
  // One point per grid node: 2 by 3 by 4 counts give 24 points, and so 24 lines.
  std::vector<NearFieldPoint> points(static_cast<std::size_t>(request.XCount) *
                                     static_cast<std::size_t>(request.YCount) *
                                     static_cast<std::size_t>(request.ZCount));
  // On failure no line is added.
  if (nec_near_field(0, request, points, host) != 1) return false;
  for (const NearFieldPoint& p : points) {
    char line[128];
    std::snprintf(line, sizeof line, "%.4f %.4f %.4f %.6E", p.X, p.Y, p.Z, p.Magnitude);
    lines.Add(line);
  }
  return true;
}

}  // namespace vorlix
