/*
 * Runs MININEC in two calls that share the engine's state. Prepare copies the caller's model into
 * a working model and settles its frequency and ground. It checks the counts, builds the
 * calculation wires and turns them into pulses, then places the sources and loads; each check that
 * fails goes through Refuse, which logs a line and keeps it in refusal_. Run fills and factors the
 * impedance matrix, checks the currents and source results, and logs the notes the preparation
 * gathered. It then stores the currents and sweeps the two pattern cuts. Pattern3D and NearField
 * read the same solved state, and host_ and results_ are cleared by ForgetCaller at the end of
 * each Prepare and Run.
 */
#include "mininec/mininec_engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "mininec/mininec_geometry.h"
#include "mininec/mininec_loads.h"
#include "mininec/mininec_log.h"
#include "mininec/mininec_messages.h"
#include "mininec/mininec_near_field.h"
#include "mininec/mininec_results.h"
#include "mininec/mininec_solution.h"
#include "model/program/calculation_model.h"
#include "model/records/excitation.h"
#include "model/records/run_frequency.h"
#include "model/results/input_power.h"
#include "model/text/number_format.h"
#include "model/wires/coincident_wires.h"
#include "model/wires/open_end_sources.h"
#include "model/wires/segment_limits.h"
#include "model/wires/unjoined_wires.h"
#include "platform/core/number_text.h"
#include "platform/core/worker_pool.h"

namespace vorlix {

namespace {

// A vertical cut at azimuth 0: count zenith angles from startTheta down in steps of 1 degree.
PatternSweep VerticalCut(int count, double startTheta) {
  // VerticalCut(91, 90.0) visits zenith angles 90, 89, ... 0, and VerticalCut(361, -90.0) visits
  // -90 down to -450.
  return {.OuterCount = 1,
          .InnerCount = count,
          .OuterStart = 0.0,
          .OuterStep = 0.0,
          .InnerStart = startTheta,
          .InnerStep = -1.0};
}

// A horizontal cut at zenith angle theta: azimuths 0 to 360 in steps of 1 degree.
PatternSweep HorizontalCut(double theta) {
  // The direction varies only in the outer loop, so each point is a new azimuth at the same zenith
  // angle.
  return {.OuterCount = kHorizontalCutPoints,
          .InnerCount = 1,
          .OuterStart = 0.0,
          .OuterStep = 1.0,
          .InnerStart = theta,
          .InnerStep = 0.0};
}

}  // namespace

// Only the flag changes; nothing else in the store is touched here.
void InvalidateMininecCurrents(CResult& results) { results.CurrentsPresent = 0; }

MininecEngine::MininecEngine() : builder_(BuildCalcWiresCore) {}

MininecEngine::MininecEngine(CalcWireBuilder builder) : builder_(std::move(builder)) {}

// A count of 0 or less skips the loop and leaves the tables as they were; allocated_ becomes 0.
int MininecEngine::Allocate(int n) {
  // The results store keeps one current per pulse: more pulses could not be shown.
  n = std::min(n, kCurrentStoreCapacity);
  while (n > 0) {
    try {
      // One entry beyond n is reserved in each per-pulse table.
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
      // Assigning empty vectors drops any capacity a partly successful reserve kept, so each retry
      // starts from nothing.
      state_.Pulses = {};
      state_.PulseWire = {};
      state_.Currents = {};
      state_.Pivots = {};
      state_.Points = {};
      state_.Wires = {};
      // For example, 1000 pulses that fail twice are retried at 744 and then 488; a failure at 100
      // gives -156, which ends the loop and records 0.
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

bool MininecEngine::Prepare(const ANTDEF& model, const CRealWires& realWires, int pulseLimit, const EngineHost& host,
                            CResult& results) {
  // Everything a refusal must not leave stale is reset before the first check can fail.
  host_ = host;
  results_ = &results;
  prepared_ = false;
  refusal_ = {};
  // Until a Run solves again, Pattern3D and NearField return false, so an old solution is never
  // read against a new model.
  state_.SolutionState = kSolutionNone;
  state_.Sources.clear();
  try {
    open_end_lines_ = OpenEndSourceLines(model, realWires);
    unjoined_lines_.clear();
    // PrepareSources runs only after PrepareModel has succeeded, because it reads the working
    // model and the pulse count that PrepareModel built.
    prepared_ = PrepareModel(model, realWires, pulseLimit) && PrepareSources();
  } catch (const std::bad_alloc&) {
    Refuse(MininecRefusalKind::Fatal, MininecMessages[kMsgFatalError]);
  }
  // After this call the engine keeps no pointer into the caller's results store.
  ForgetCaller();
  return prepared_;
}

bool MininecEngine::PrepareModel(const ANTDEF& model, const CRealWires& realWires, int pulseLimit) {
  // The working model is allocated once and overwritten by each preparation.
  if (!model_) model_ = std::make_unique<ANTDEF>();
  ANTDEF& work = *model_;
  model.CopyTo(work);
  // The ground chosen for MININEC is written into the copy only.
  work.Env.GroundType = GroundCalculated(EngineKind::Mininec, work);  // the model keeps its own
  pulseLimit = std::clamp(pulseLimit, 0, kMininecPulseLimit);
  // The tables only ever grow. For example, with 1000 allocated and a limit of 2000 that memory
  // cuts to 1744, the pulse limit becomes 1744.
  if (allocated_ < pulseLimit) Allocate(pulseLimit);
  state_.PulseLimit = std::min(pulseLimit, allocated_);

  AddCalcLog(host_, "***_MININEC_***");
  double mhz = RunFrequency(work);
  // The frequency is logged after rounding to float, the precision the state keeps.
  AddCalcLog(host_, FormatText("F = %.3f MHz", static_cast<double>(static_cast<float>(mhz))));
  // 0 stands for 299.8 MHz (a wavelength of 1 m); any other value is the model's, which single
  // precision holds only within the range of a run.
  if (mhz == 0.0) mhz = kSpeedOfLight;
  // The check runs after 0 has been replaced, so it sees the frequency the run will actually use.
  if (const std::string fault = RunFrequencyFault(mhz); !fault.empty())
    return Refuse(MininecRefusalKind::BadFrequency, fault);
  work.CalcFrequency = mhz;
  state_.SetFrequency(static_cast<float>(mhz));
  AddCalcLog(host_, LineKeepingDigits(MininecMessages[kMsgWavelength].data(), static_cast<double>(state_.Wavelength)));
  // The model's wavelength comes from the state's float frequency, so the two agree.
  work.Wavelength = state_.Wavelength;

  // Counts are checked before anything loops over them, on the caller's model: the copy
  // clips them to the capacities.
  if (model.SourceCount < 0 || model.SourceCount > kSourceCapacity)
    return Refuse(MininecRefusalKind::SourceCount, MininecMessages[kMsgSourceDimension]);
  if (model.LoadCount < 0 || model.LoadCount > kLoadCapacity)
    return Refuse(MininecRefusalKind::LoadCount, MininecMessages[kMsgLoadPulse]);

  const CalcWireOutcome build = builder_(work, realWires);
  for (const std::string& message : build.Messages) AddCalcLog(host_, message);
  if (!build.Ok) {
    // The build has logged its messages; the first says what stopped it.
    refusal_ = {MininecRefusalKind::CalcWireBuild, build.Messages.empty() ? std::string() : build.Messages[0]};
    return false;
  }
  // The builder writes CalcWireCount, so the count is checked only now, against the capacity the
  // wire table was reserved for.
  if (work.CalcWireCount < 0 || work.CalcWireCount > kCalcWireCapacity)
    return Refuse(MininecRefusalKind::Fatal, MininecMessages[kMsgFatalError]);
  SetupGroundMedia(state_, work);
  // Over ground, every point in the state is raised by this height; WireJunctions and WirePieces
  // subtract it again.
  state_.AddedHeight = work.Env.GroundType != GroundType::FreeSpace ? static_cast<float>(work.Env.AntHeight) : 0.0f;

  if (work.CalcWireCount == 0) return Refuse(MininecRefusalKind::NoCalcWires, MininecMessages[kMsgNoPulses]);
  // WiresToPulses writes refusal_ itself when it fails.
  if (!WiresToPulses(state_, work, host_, &refusal_)) return false;
  // This check reads the pulse geometry, so it must come after WiresToPulses.
  if (const std::optional<CoincidentWires> pair = FindCoincidentWires(state_, work)) {
    return Refuse(MininecRefusalKind::CoincidentWires,
                  CoincidentWiresText(ElementNumber(pair->Element), ElementNumber(pair->Earlier), pair->SameEnds));
  }
  // These lines are gathered at preparation time but only logged by a successful Run.
  unjoined_lines_ = UnjoinedTouchLines(UnjoinedTouches(WirePieces()));
  if (const std::string beyond = SegmentBeyondMethodText(WireSegments(), state_.Wavelength); !beyond.empty())
    return Refuse(MininecRefusalKind::SegmentBeyondMethod, beyond);
  // WiresToPulses can succeed and still leave no pulses, which is refused here.
  if (state_.PulseCount() <= 0) return Refuse(MininecRefusalKind::NoPulses, MininecMessages[kMsgNoPulses]);
  MapPulses(state_, work);
  AddCalcLog(host_, FormatText(kMininecPulsesText.data(), state_.PulseCount()));
  PlaceSources(state_, work, realWires);
  off_centre_lines_ = OffCentrePulseLines(state_, work, realWires);
  // The loads step writes its own refusal, and its result is the result of the whole preparation.
  return SetupLoads(state_, work, realWires, host_, &refusal_);
}

bool MininecEngine::PrepareSources() {
  const ANTDEF& work = *model_;
  int enabled = 0;
  for (int s = 0; s < work.SourceCount; ++s) {
    const ANTCARD& card = work.Sources[static_cast<std::size_t>(s)];
    MininecSource source;
    // The card counts pulses from 1; the state counts them from 0.
    source.Pulse = card.I5 - 1;
    source.Enabled = card.Flag != 0;
    source.VRe = static_cast<float>(card.F1);
    source.VIm = static_cast<float>(card.F2);
    if (source.Enabled && !IsVoltageSource(card)) {
      Refuse(MininecRefusalKind::Excitation, UncalculatedExcitationText(s + 1, card));
      // Record is set after Refuse because Refuse replaces the whole refusal.
      refusal_.Record = s;
      return false;
    }
    // An active source must sit on a pulse: its wire may be disabled or the position
    // may lie off the wire.
    if (source.Enabled && (source.Pulse < 0 || source.Pulse >= state_.PulseCount())) {
      Refuse(MininecRefusalKind::SourceOffPulses, MininecMessages[kMsgSourcePulse]);
      refusal_.Record = s;
      return false;
    }
    if (source.Enabled) ++enabled;
    // Disabled sources are kept too, even when they lie off the pulses; only enabled ones are
    // checked.
    state_.Sources.push_back(source);
  }
  summary_ = CalcSummary{};
  // The run data is set before the enabled-source check, so a model refused for having no enabled
  // source still has its summary.
  SetRunData(summary_, EngineKind::Mininec, state_.Frequency, work.SourceCount, work.Env);
  if (enabled == 0) {
    // This refusal leaves no log line.
    refusal_ = {MininecRefusalKind::NoEnabledSource, std::string()};
    return false;
  }
  const std::span<const ANTCARD> sources(work.Sources.data(), static_cast<std::size_t>(work.SourceCount));
  if (const std::string none = NoSourceVoltageText(sources); !none.empty())
    return Refuse(MininecRefusalKind::Excitation, none);
  // The currents-present flag is cleared only once the preparation has succeeded.
  InvalidateMininecCurrents(*results_);
  return true;
}

bool MininecEngine::FillAndSolve(int threads) {
  // A state that is already solved skips the fill and factorisation, and only the source results
  // are computed again.
  if (state_.SolutionState != kSolutionSolved) {
    if (FillMatrix(state_, host_, threads) != SolveStep::Done) return false;
    // The loads enter the matrix after the fill and before the factorisation.
    AddLoadsToMatrix(state_);
    const SolveStep factor = FactorMatrix(state_, host_, threads);
    if (factor == SolveStep::Stopped) return false;
    if (factor == SolveStep::Singular) {
      AddCalcLog(host_, MininecMessages[kMsgFatalError]);
      return false;
    }
    SolveCurrents(state_);
    for (const ComplexF& current : state_.Currents) {
      if (!std::isfinite(current.real()) || !std::isfinite(current.imag())) {
        // Resetting the state keeps Pattern3D, NearField and the next Run from trusting currents
        // that are not finite.
        state_.SolutionState = kSolutionNone;
        AddCalcLog(host_, MininecMessages[kMsgFatalError]);
        return false;
      }
    }
  }
  if (const SourceResultsOutcome sources = ComputeSourceResults(state_, *model_, summary_, *results_, host_);
      sources != SourceResultsOutcome::Done) {
    state_.SolutionState = kSolutionNone;
    AddCalcLog(host_, sources == SourceResultsOutcome::NoInputPower ? std::string_view(kNoInputPowerText)
                                                                    : MininecMessages[kMsgFatalError]);
    return false;
  }
  return true;
}

MininecEngine::CutsOutcome MininecEngine::ComputeCuts(int threads) {
  ComputeZoneImpedances(state_);
  // The vertical table first takes the free-space size; over ground it is cut down at the resize
  // below.
  cuts_.Vertical.assign(kVerticalCutFreeSpace, PatternPoint{});
  cuts_.Horizontal.assign(kHorizontalCutPoints, PatternPoint{});
  peak_ = PeakGain{};
  int index = 0;
  int sweeps = 0;
  host_.BeginPhase(ProgressPhase::Pattern, state_.HasGround() ? 3 : 2);
  const auto sweep = [this, &index, &sweeps, threads](std::vector<PatternPoint>& points,
                                                      const PatternSweep& directions) {
    const bool done = ComputePatternSweep(state_, host_, points, index, directions, peak_, false, threads);
    host_.SetProgress(++sweeps);
    return done;
  };
  if (state_.HasGround()) {
    // Horizon to zenith, then zenith to the opposite horizon; the zenith point is
    // written twice.
    if (!sweep(cuts_.Vertical, VerticalCut(91, 90.0))) return CutsOutcome::Stopped;
    // The second sweep starts at index 90, so it overwrites the zenith point the first sweep ended
    // on and fills up to index 180.
    index = 90;
    if (!sweep(cuts_.Vertical, VerticalCut(91, 0.0))) return CutsOutcome::Stopped;
    cuts_.Vertical.resize(kVerticalCutOverGround);
    // Over ground, a point's first angle is its index: 0 at the first horizon, 90 at the zenith
    // and 180 at the opposite horizon.
    for (std::size_t i = 0; i < cuts_.Vertical.size(); ++i) cuts_.Vertical[i].FirstAngle = static_cast<double>(i);
    double theta = std::fabs(peak_.Angle);
    // The horizontal cut uses the absolute peak angle from the vertical sweeps; a peak angle of 5
    // or less gives a cut at 45. For example, a peak of 30 sweeps zenith 30 and labels every point
    // 60.
    if (theta <= 5.0) theta = 45.0;
    index = 0;
    if (!sweep(cuts_.Horizontal, HorizontalCut(theta))) return CutsOutcome::Stopped;
    for (PatternPoint& point : cuts_.Horizontal) point.FirstAngle = 90.0 - theta;
  } else {
    if (!sweep(cuts_.Vertical, VerticalCut(361, -90.0))) return CutsOutcome::Stopped;
    // The formula -(a + 90) - 180 maps a = -90 to -180 and a = -450 to 180.
    for (PatternPoint& point : cuts_.Vertical) point.FirstAngle = -(point.FirstAngle + 90.0) - 180.0;
    index = 0;
    if (!sweep(cuts_.Horizontal, HorizontalCut(90.0))) return CutsOutcome::Stopped;
    for (PatternPoint& point : cuts_.Horizontal) point.FirstAngle = 0.0;
  }
  // A stopped sweep returns before this check, so NotFinite is reported only for a complete set of
  // cuts.
  if (!AllFinite(cuts_.Vertical) || !AllFinite(cuts_.Horizontal)) return CutsOutcome::NotFinite;
  return CutsOutcome::Done;
}

int MininecEngine::ElementNumber(int element) const { return model_->Elements[static_cast<std::size_t>(element)].I1; }

std::vector<WireSegment> MininecEngine::WireSegments() const {
  std::vector<WireSegment> segments;
  segments.reserve(state_.Wires.size());
  for (int w = 1; w <= state_.WireCount(); ++w) {
    const MininecWire& wire = state_.Wire(w);
    segments.push_back(
        {ElementNumber(model_->CalcWires[static_cast<std::size_t>(w - 1)].ElementIndex), wire.S, wire.a});
  }
  return segments;
}

std::vector<Junction> MininecEngine::WireJunctions() const {
  std::vector<Junction> junctions;
  // Ends meet only when their float coordinates are exactly equal.
  std::map<Vec3F, std::size_t> at;  // a point's junction
  for (int w = 1; w <= state_.WireCount(); ++w) {
    const MininecWire& wire = state_.Wire(w);
    const int wireNumber = ElementNumber(model_->CalcWires[static_cast<std::size_t>(w - 1)].ElementIndex);
    for (const bool first : {true, false}) {
      const Vec3F& end = first ? wire.End1 : wire.End2;
      const int code = first ? wire.Code1 : wire.Code2;
      // An end whose connection code names its own wire negated lies on the ground's image, so it
      // joins no junction.
      if (code == -w) continue;  // on the ground
      // Away from the junction: along the wire from its end 1, against it from its end 2.
      const double sign = first ? 1.0 : -1.0;
      const JunctionMember member{
          wireNumber, w,      {sign * wire.Direction[0], sign * wire.Direction[1], sign * wire.Direction[2]},
          0.0,        wire.S, wire.a};
      // The first end at a point creates its junction, and each later end at that point joins it.
      const auto [place, added] = at.try_emplace(end, junctions.size());
      // The stored point is moved back to the model's coordinates by subtracting the added height.
      if (added) junctions.push_back({{end[0], end[1], end[2] - state_.AddedHeight}, {}});
      junctions[place->second].Members.push_back(member);
    }
  }
  // A point reached by a single end is an open end, not a junction.
  std::erase_if(junctions, [](const Junction& j) { return j.Members.size() < 2; });
  return junctions;
}

std::vector<JoinedPiece> MininecEngine::WirePieces() const {
  std::vector<JoinedPiece> pieces;
  pieces.reserve(static_cast<std::size_t>(state_.WireCount()));
  const auto metres = [this](const Vec3F& p) {
    // The z value is widened to double before the added height is taken off.
    return std::array<double, 3>{p[0], p[1], static_cast<double>(p[2]) - state_.AddedHeight};
  };
  for (int w = 1; w <= state_.WireCount(); ++w) {
    const MininecWire& wire = state_.Wire(w);
    pieces.push_back({ElementNumber(model_->CalcWires[static_cast<std::size_t>(w - 1)].ElementIndex), metres(wire.End1),
                      metres(wire.End2), wire.a});
  }
  return pieces;
}

std::vector<ModelWireSegments> MininecEngine::ModelWires() const {
  std::vector<ModelWireSegments> wires;
  // The length is the straight line between the element's two ends, and I2 is the segment count.
  for (const ANTCARD& wire : std::span(model_->Elements).first(static_cast<std::size_t>(model_->UsedElementCount())))
    wires.push_back({wire.I1, std::hypot(wire.F4 - wire.F1, wire.F5 - wire.F2, wire.F6 - wire.F3), wire.I2});
  return wires;
}

std::string MininecEngine::SegmentLimitsLine() const {
  return MininecSegmentLimitLine(WireSegments(), ModelWires(), state_.Wavelength,
                                 {model_->DM1, model_->EC, model_->SC});
}

// Returning false lets a check both refuse and leave with a single return Refuse(...).
bool MininecEngine::Refuse(MininecRefusalKind kind, std::string_view line) {
  AddCalcLog(host_, line);
  refusal_ = {kind, std::string(line)};
  return false;
}

void MininecEngine::ForgetCaller() {
  host_ = EngineHost{};
  results_ = nullptr;
}

void MininecEngine::FailRun() {
  cuts_.Vertical.clear();
  cuts_.Horizontal.clear();
  // The null check lets FailRun be called when no caller's store is held.
  if (results_ != nullptr) InvalidateMininecCurrents(*results_);
}

bool MininecEngine::Run(const EngineHost& host, CResult& results) {
  host_ = host;
  results_ = &results;
  cancelled_ = false;
  // Run without a successful preparation fails with the fatal line and touches neither the matrix
  // nor the results.
  if (!prepared_) {
    AddCalcLog(host_, MininecMessages[kMsgFatalError]);
    ForgetCaller();
    return false;
  }
  bool result = false;
  const int threads = EngineThreadCount(engine_thread_setting_);
  try {
    const auto n = static_cast<std::size_t>(state_.PulseCount());
    // The matrix holds n by n entries (1000 pulses make a million) and exists only during the run;
    // it is freed below.
    state_.Matrix.assign(n * n, ComplexD(0.0));
    ResetCurrentStore(*results_);
    if (!FillAndSolve(threads)) {
      // A failure while the stop token is set counts as a cancellation; any other failure has
      // already logged its own line.
      cancelled_ = host_.StopRequested();
      if (cancelled_) AddCalcLog(host_, MininecMessages[kMsgInterrupted]);
    } else {
      // These notes are logged only when the solution and the source results have succeeded.
      if (const std::string limit = SegmentLimitsLine(); !limit.empty()) AddCalcLog(host_, limit);
      for (const std::string& line : MininecJunctionOverlapLines(WireJunctions())) AddCalcLog(host_, line);
      for (const std::string& line : open_end_lines_) AddCalcLog(host_, line);
      for (const std::string& line : unjoined_lines_) AddCalcLog(host_, line);
      for (const std::string& line : off_centre_lines_) AddCalcLog(host_, line);
      StoreCurrents(state_, *model_, *results_);
      AddCalcLog(host_, MininecMessages[kMsgFarField]);
      const CutsOutcome cuts = ComputeCuts(threads);
      if (cuts == CutsOutcome::Done) {
        AddCalcLog(host_, MininecMessages[kMsgNoFatalError]);
        cuts_.MaxGain = peak_.Gain;
        peak_gain_ = peak_.Gain;
        result = true;
      } else if (cuts == CutsOutcome::NotFinite) {
        AddCalcLog(host_, MininecMessages[kMsgFatalError]);
      } else {
        cancelled_ = true;
        AddCalcLog(host_, MininecMessages[kMsgInterrupted]);
      }
    }
  } catch (const std::exception&) {
    AddCalcLog(host_, MininecMessages[kMsgFatalError]);
  }
  if (!result) FailRun();
  // The matrix is freed whether the run succeeded or not.
  state_.Matrix = {};
  ForgetCaller();
  return result;
}

bool MininecEngine::Pattern3D(int elevationStep, int azimuthStep, int azimuthCount, int elevationCount,
                              std::vector<PatternPoint>& points, const EngineHost& host) {
  if (state_.SolutionState != kSolutionSolved) return false;
  // Counts below 1 are taken as 1. For example, 36 azimuths by 91 elevations need 3276 points.
  const int outer = std::max(azimuthCount, 1);
  const int inner = std::max(elevationCount, 1);
  if (points.size() < static_cast<std::size_t>(outer) * static_cast<std::size_t>(inner)) return false;
  ComputeZoneImpedances(state_);
  cancelled_ = false;
  // The stored peak is reset before the sweep, so a stopped or failed grid does not leave the peak
  // of an earlier pattern.
  peak_gain_ = -999.0;
  PeakGain peak{-999.0, 0.0};
  int index = 0;
  const PatternSweep sweep{.OuterCount = outer,
                           .InnerCount = inner,
                           .OuterStart = 0.0,
                           .OuterStep = static_cast<double>(azimuthStep),
                           .InnerStart = 90.0,
                           .InnerStep = -static_cast<double>(elevationStep)};
  const bool done =
      ComputePatternSweep(state_, host, points, index, sweep, peak, true, EngineThreadCount(engine_thread_setting_));
  peak_gain_ = peak.Gain;
  cancelled_ = !done && host.StopRequested();
  // A grid with any non-finite point returns false, but the peak it found is still kept.
  return done && AllFinite(points);
}

bool MininecEngine::NearField(const NearFieldRequest& request, TextLines& lines, const EngineHost& host) {
  if (state_.SolutionState != kSolutionSolved) return false;
  // A power the field can be scaled to: a negative or undefined one would print "nan".
  if (!(request.Power >= 0.0) || !std::isfinite(request.Power)) return false;
  try {
    return NearFieldGrid(state_, request, lines, host, EngineThreadCount(engine_thread_setting_));
  } catch (const std::bad_alloc&) {
    return false;  // a grid too large for the text lines: the lines so far stay
  }
}

}  // namespace vorlix
