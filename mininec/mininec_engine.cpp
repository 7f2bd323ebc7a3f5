#include "mininec/mininec_engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "mininec/mininec_geometry.h"
#include "mininec/mininec_loads.h"
#include "mininec/mininec_log.h"
#include "mininec/mininec_messages.h"
#include "mininec/mininec_near_field.h"
#include "mininec/mininec_results.h"
#include "mininec/mininec_solution.h"
#include "mininec/mininec_stop.h"
#include "platform/core/number_text.h"

namespace vorlix {

void InvalidateMininecCurrents(CResult& results) { results.CurrentsPresent = 0; }

MininecEngine::MininecEngine(CalcWireBuilder builder) : builder_(std::move(builder)) {}

int MininecEngine::Allocate(int n) {
  // The results store keeps one current per pulse: more pulses could not be shown.
  n = std::min(n, kCurrentStoreCapacity);
  while (n > 0) {
    try {
      const auto count = static_cast<std::size_t>(n) + 1;
      state_.Pulses.reserve(count);
      state_.PulseWire.reserve(count);
      state_.Currents.reserve(count);
      state_.Pivots.reserve(count);
      // Every pulse adds one point and every wire two, so this holds any geometry the
      // pulse limit and the calculation-wire capacity allow.
      state_.Points.reserve(count + 2 * static_cast<std::size_t>(kCalcWireCapacity));
      state_.Wires.reserve(static_cast<std::size_t>(kCalcWireCapacity));
      break;
    } catch (const std::bad_alloc&) {
      state_.Pulses = {};
      state_.PulseWire = {};
      state_.Currents = {};
      state_.Pivots = {};
      state_.Points = {};
      state_.Wires = {};
      n -= 256;
    }
  }
  allocated_ = n < 0 ? 0 : n;
  return allocated_;
}

void MininecEngine::Release() {
  state_ = MininecState{};
  cuts_ = PatternCuts{};
  summary_ = CalcSummary{};
  model_.reset();
  host_ = EngineHost{};
  results_ = nullptr;
  allocated_ = 0;
  prepared_ = false;
}

bool MininecEngine::Prepare(const ANTDEF& model, int pulseLimit, const EngineHost& host, CResult& results) {
  host_ = host;
  results_ = &results;
  prepared_ = false;
  state_.SolutionState = 0;
  state_.Sources.clear();
  try {
    prepared_ = PrepareModel(model, pulseLimit) && PrepareSources();
    return prepared_;
  } catch (const std::bad_alloc&) {
    AddCalcLog(host_, MininecMessages[kMsgFatalError]);
    return false;
  }
}

bool MininecEngine::PrepareModel(const ANTDEF& model, int pulseLimit) {
  if (!model_) model_ = std::make_unique<ANTDEF>();
  ANTDEF& work = *model_;
  model.CopyTo(work);
  if (allocated_ == 0) Allocate(pulseLimit);
  state_.PulseLimit = std::min(pulseLimit, allocated_);

  AddCalcLog(host_, "***_MININEC_***");
  if (work.CalcFrequency == 0.0) work.CalcFrequency = work.DesignFrequency;
  float f = static_cast<float>(work.CalcFrequency);
  AddCalcLog(host_, FormatText("F = %.3f MHz", static_cast<double>(f)));
  if (f == 0.0f) f = 299.8f;
  if (!(f > 0.0f) || !std::isfinite(f)) {
    AddCalcLog(host_, MininecMessages[kMsgFatalError]);
    return false;
  }
  state_.SetFrequency(f);
  AddCalcLog(host_, FormatText(MininecMessages[kMsgWavelength].data(), static_cast<double>(state_.Wavelength)));
  work.Wavelength = state_.Wavelength;

  // Counts are checked before anything loops over them, on the caller's model: the copy
  // clips them to the capacities.
  if (model.SourceCount < 0 || model.SourceCount > kSourceCapacity) {
    AddCalcLog(host_, MininecMessages[kMsgSourceDimension]);
    return false;
  }
  if (model.LoadCount < 0 || model.LoadCount > kLoadCapacity) {
    AddCalcLog(host_, MininecMessages[kMsgLoadPulse]);
    return false;
  }

  if (!builder_(work)) return false;
  if (work.CalcWireCount < 0 || work.CalcWireCount > kCalcWireCapacity) return false;
  SetupGroundMedia(state_, work);
  state_.AddedHeight = work.Env.GroundType != GroundType::FreeSpace ? static_cast<float>(work.Env.AntHeight) : 0.0f;

  if (work.CalcWireCount == 0) return false;
  if (!WiresToPulses(state_, work, host_)) return false;
  if (state_.PulseCount() <= 0) {
    AddCalcLog(host_, MininecMessages[kMsgNoPulses]);
    return false;
  }
  MapPulses(state_, work);
  AddCalcLog(host_, FormatText(MininecMessages[kMsgSegments].data(), state_.PulseCount()));
  PlaceSourcesAndLoads(state_, work);
  return SetupLoads(state_, work, host_);
}

bool MininecEngine::PrepareSources() {
  const ANTDEF& work = *model_;
  int enabled = 0;
  for (int s = 0; s < work.SourceCount; ++s) {
    const ANTCARD& card = work.Sources[static_cast<std::size_t>(s)];
    MininecSource source;
    source.Pulse = card.I5 - 1;
    source.Enabled = card.Flag != 0;
    source.VRe = static_cast<float>(card.F1);
    source.VIm = static_cast<float>(card.F2);
    // An active source must sit on a pulse: its wire may be disabled or the position
    // may lie off the wire.
    if (source.Enabled && (source.Pulse < 0 || source.Pulse >= state_.PulseCount())) {
      AddCalcLog(host_, MininecMessages[kMsgSourcePulse]);
      return false;
    }
    if (source.Enabled) ++enabled;
    state_.Sources.push_back(source);
  }
  summary_ = CalcSummary{};
  SetRunData(summary_, kEngineMininec, state_.Frequency, work.SourceCount, work.Env);
  if (enabled == 0) return false;
  InvalidateMininecCurrents(*results_);
  return true;
}

bool MininecEngine::FillAndSolve() {
  if (state_.SolutionState != 2) {
    if (FillMatrix(state_, host_) != SolveStep::Done) return false;
    AddLoadsToMatrix(state_);
    const SolveStep factor = FactorMatrix(state_, host_);
    if (factor == SolveStep::Stopped) return false;
    if (factor == SolveStep::Singular) {
      AddCalcLog(host_, MininecMessages[kMsgFatalError]);
      return false;
    }
    SolveCurrents(state_);
    for (const ComplexF& current : state_.Currents) {
      if (!std::isfinite(current.real()) || !std::isfinite(current.imag())) {
        state_.SolutionState = 0;
        AddCalcLog(host_, MininecMessages[kMsgFatalError]);
        return false;
      }
    }
  }
  if (!ComputeSourceResults(state_, *model_, summary_, *results_, host_)) {
    state_.SolutionState = 0;
    AddCalcLog(host_, MininecMessages[kMsgFatalError]);
    return false;
  }
  return true;
}

MininecEngine::CutsOutcome MininecEngine::ComputeCuts() {
  ComputeZoneImpedances(state_);
  cuts_.Vertical.assign(kVerticalCutFreeSpace, PatternPoint{});
  cuts_.Horizontal.assign(kHorizontalCutPoints, PatternPoint{});
  peak_ = PeakGain{};
  int index = 0;
  if (state_.HasGround()) {
    // Horizon to zenith, then zenith to the opposite horizon; the zenith point is
    // written twice.
    if (!ComputePatternSweep(state_, host_, cuts_.Vertical, index, {1, 91, 0.0, 0.0, 90.0, -1.0}, peak_, false)) {
      return CutsOutcome::Stopped;
    }
    index = 90;
    if (!ComputePatternSweep(state_, host_, cuts_.Vertical, index, {1, 91, 0.0, 0.0, 0.0, -1.0}, peak_, false)) {
      return CutsOutcome::Stopped;
    }
    cuts_.Vertical.resize(kVerticalCutOverGround);
    for (std::size_t i = 0; i < cuts_.Vertical.size(); ++i) cuts_.Vertical[i].FirstAngle = static_cast<double>(i);
    double theta = std::fabs(peak_.Angle);
    if (theta <= 5.0) theta = 45.0;
    index = 0;
    if (!ComputePatternSweep(state_, host_, cuts_.Horizontal, index, {361, 1, 0.0, 1.0, theta, 0.0}, peak_, false)) {
      return CutsOutcome::Stopped;
    }
    for (PatternPoint& point : cuts_.Horizontal) point.FirstAngle = 90.0 - theta;
  } else {
    if (!ComputePatternSweep(state_, host_, cuts_.Vertical, index, {1, 361, 0.0, 0.0, -90.0, -1.0}, peak_, false)) {
      return CutsOutcome::Stopped;
    }
    for (PatternPoint& point : cuts_.Vertical) point.FirstAngle = -(point.FirstAngle + 90.0) - 180.0;
    index = 0;
    if (!ComputePatternSweep(state_, host_, cuts_.Horizontal, index, {361, 1, 0.0, 1.0, 90.0, 0.0}, peak_, false)) {
      return CutsOutcome::Stopped;
    }
    for (PatternPoint& point : cuts_.Horizontal) point.FirstAngle = 0.0;
  }
  if (!AllFinite(cuts_.Vertical) || !AllFinite(cuts_.Horizontal)) return CutsOutcome::NotFinite;
  return CutsOutcome::Done;
}

void MininecEngine::FailRun() {
  cuts_.Vertical.clear();
  cuts_.Horizontal.clear();
  if (results_ != nullptr) InvalidateMininecCurrents(*results_);
}

bool MininecEngine::Run() {
  if (!prepared_) return false;
  bool result = false;
  try {
    const auto n = static_cast<std::size_t>(state_.PulseCount());
    state_.Matrix.assign(n * n, ComplexF(0.0f));
    ResetCurrentStore(*results_);
    if (FillAndSolve()) {
      StoreCurrents(state_, *model_, *results_);
      AddCalcLog(host_, MininecMessages[kMsgFarField]);
      const CutsOutcome cuts = ComputeCuts();
      if (cuts == CutsOutcome::Done) {
        AddCalcLog(host_, MininecMessages[kMsgNoFatalError]);
        cuts_.MaxGain = peak_.Gain;
        MininecPeakGain = peak_.Gain;
        result = true;
      } else if (cuts == CutsOutcome::NotFinite) {
        AddCalcLog(host_, MininecMessages[kMsgFatalError]);
      }
    }
  } catch (const std::exception&) {
    AddCalcLog(host_, MininecMessages[kMsgFatalError]);
  }
  if (!result) FailRun();
  state_.Matrix = {};
  return result;
}

bool MininecEngine::Pattern3D(int elevationStep, int azimuthStep, int azimuthCount, int elevationCount,
                              std::vector<PatternPoint>& points, const EngineHost& host) {
  if (state_.SolutionState != 2) return false;
  const int outer = std::max(azimuthCount, 1);
  const int inner = std::max(elevationCount, 1);
  if (points.size() < static_cast<std::size_t>(outer) * static_cast<std::size_t>(inner)) return false;
  ComputeZoneImpedances(state_);
  MininecPeakGain = -999.0;
  PeakGain peak{-999.0, 0.0};
  int index = 0;
  const PatternSweep sweep{
      outer, inner, 0.0, static_cast<double>(azimuthStep), 90.0, -static_cast<double>(elevationStep)};
  const bool done = ComputePatternSweep(state_, host, points, index, sweep, peak, true);
  MininecPeakGain = peak.Gain;
  return done && AllFinite(points);
}

bool MininecEngine::NearField(const NearFieldRequest& request, TextLines& lines, const EngineHost& host) {
  if (state_.SolutionState != 2) return false;
  // A power the field can be scaled to: a negative or undefined one would print "nan".
  if (!(request.Power >= 0.0) || !std::isfinite(request.Power)) return false;
  try {
    return NearFieldGrid(state_, request, lines, host);
  } catch (const std::bad_alloc&) {
    return false;  // a grid too large for the text lines: the lines so far stay
  }
}

}  // namespace vorlix
