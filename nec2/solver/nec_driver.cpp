#include "nec2/solver/nec_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/program/calculation_model.h"
#include "model/records/excitation.h"
#include "model/records/load_q.h"
#include "model/records/materials.h"
#include "model/records/run_frequency.h"
#include "model/records/wire_conductivity.h"
#include "model/results/input_power.h"
#include "model/results/swr.h"
#include "model/text/number_format.h"
#include "model/wires/close_segments.h"
#include "model/wires/coincident_wires.h"
#include "model/wires/ground_placement.h"
#include "model/wires/high_impedance_loads.h"
#include "model/wires/open_end_sources.h"
#include "model/wires/record_place.h"
#include "model/wires/segment_limits.h"
#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/math_util.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/geometry/nec_exception.h"
#include "nec2/geometry/nec_ground.h"
#include "nec2/solver/joined_ends.h"
#include "nec2/solver/junction_members.h"
#include "nec2/solver/loaded_segments.h"
#include "nec2/solver/nec_messages.h"
#include "nec2/solver/running_flag.h"
#include "nec2/solver/rx_pattern.h"
#include "nec2/solver/solution_error.h"
#include "nec2/solver/structure_pieces.h"
#include "platform/core/clocks.h"
#include "platform/core/worker_pool.h"

namespace vorlix {

namespace {

constexpr int kLoadConductivity = 5;   // NEC-2 load type of a wire conductivity
constexpr int kPatternOptions = 1000;  // vertical and horizontal components, power gain
constexpr double kNoPeak = -999999.0;

constexpr const char* kBelowGround = "ANTENNA EXTENDS BELOW GROUND";
constexpr const char* kBadImpedance = "INPUT IMPEDANCE OF SOURCE %d IS NOT A NUMBER";
constexpr const char* kBadGain = "GAIN IS NOT A NUMBER";
constexpr const char* kNoMemory = "NOT ENOUGH MEMORY FOR THE CALCULATION";
constexpr const char* kGroundNotFinite =
    "Ground medium 1 (dielectric constant %g, conductivity %g S/m) has no finite complex permittivity at %.3f MHz; "
    "NEC-2 cannot calculate this ground";
constexpr const char* kRadiusStep =
    "NEC-2 results on wires with diameter steps are unreliable; the MININEC engine handles tapered wires.";

std::string printed(const char* format, double value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The values the result records keep are floats: a larger double would be stored as
// infinity. False for NaN as well.
bool fits_record(double value) { return std::fabs(value) <= std::numeric_limits<float>::max(); }

// The first medium's permittivity as the first fill forms it; a ground whose permittivity
// is not finite makes every Sommerfeld value NaN.
bool finite_permittivity(const nec_ground& ground, double wavelength) {
  nec_ground first_fill = ground;
  first_fill.settle_conductivity(wavelength);
  const std::complex<double> epsc = first_fill.complex_permittivity(wavelength);
  return std::isfinite(epsc.real()) && std::isfinite(epsc.imag());
}

void add_lines(const EngineHost& memo, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) memo.AddLine(line);
}

// NEC-2 ground kind of the ground the model is calculated over (a wire on the ground turns
// every real ground into the program's own kind, the one that takes a ground contact).
int nec_ground_kind(const ANTDEF& model) {
  switch (GroundCalculated(EngineKind::Nec2, model)) {
    case GroundType::Perfect:
      return 1;
    case GroundType::Mininec:
      return 3;
    case GroundType::RealFast:
      return 0;
    case GroundType::RealSN:
      return 2;
    default:
      return -1;
  }
}

// The structure's segment of the first segment a place covers; 0 when it sits nowhere.
int first_structure_segment(const c_geometry& g, const RecordPlace& place) {
  return place.Found() ? g.structure_segment(place.First().RealWire, place.First().First) : 0;
}

// The structure's segments a place covers, as runs of consecutive segments; none when it
// sits nowhere.
std::vector<std::pair<int, int>> structure_ranges(const c_geometry& g, const RecordPlace& place) {
  std::vector<std::pair<int, int>> ranges;
  if (!place.Found()) return ranges;
  for (const SegmentSpan& span : place.Spans) {
    const int first = g.structure_segment(span.RealWire, span.First);
    const int last = g.structure_segment(span.RealWire, span.Last);
    if (first == 0 || last == 0) return {};
    if (!ranges.empty() && ranges.back().second + 1 == first)
      ranges.back().second = last;
    else
      ranges.emplace_back(first, last);
  }
  return ranges;
}

// What the engine's own lookup reports for a source or an end of a two-port that sits on no
// segment: no segment of the tag, or a segment past the ones there are.
EngineErrorRecord unplaced_end_record(const RecordPlace& place) {
  const SegmentReference& ref = place.Reference;
  if (place.Fault == PlaceFault::NoWire || place.Fault == PlaceFault::NotCalculated)
    return {geometry_code::card_error, geometry_code::no_tagged_segment, ref.Tag, engine_error_none};
  return {geometry_code::card_error, geometry_code::bad_record, ref.First, engine_error_none};
}

// The same for load i: no segment of its tag, or segments outside the structure.
EngineErrorRecord unplaced_load_record(const RecordPlace& place, int i) {
  if (place.Fault == PlaceFault::NoWire || place.Fault == PlaceFault::NotCalculated)
    return {solution_error::load_tag_group, place.Reference.Tag, engine_error_none, solution_error::load_stage};
  return {solution_error::solution_group, solution_error::load_range, i + 1, solution_error::load_stage};
}

// Why no run carries a conductivity of sigma (S/m) at mhz on the structure's segments that
// ranges (first..last, from 1) cover: the thinnest of them is too thin for it; empty when it
// is not.
std::string thin_wire_fault(const c_geometry& g, std::span<const std::pair<int, int>> ranges, double sigma,
                            double mhz) {
  int thinnest = -1;
  for (const auto& [first, last] : ranges)
    ForEachLoadedSegment(g, 0, first, last, [&](int i) {
      if (g.base_radius[i] > 0.0 && (thinnest < 0 || g.base_radius[i] < g.base_radius[thinnest])) thinnest = i;
    });
  if (thinnest < 0) return {};
  return ThinWireFault(g.seg_tag[thinnest], g.base_radius[thinnest], sigma, mhz);
}

// The segments of the completed structure in metres, each named by its tag as the wire
// list shows it.
std::vector<WireSegment> wire_segments(const c_geometry& g) {
  std::vector<WireSegment> segments;
  segments.reserve(static_cast<std::size_t>(g.segment_count));
  for (int i = 0; i < g.segment_count; ++i) segments.push_back({g.seg_tag[i], g.base_length[i], g.base_radius[i]});
  return segments;
}

// The areas of the structure's patches in square metres, in their order.
std::span<const double> patch_areas(const c_geometry& g) {
  return {g.base_patch_area.data(), static_cast<std::size_t>(std::clamp(g.patch_count, 0, g.base_patch_area.length()))};
}

// The line naming the first wire whose segments are beyond the method's limits at the
// calculation frequency, with the kernel the solution used; empty when none is.
std::string segment_limits_line(const nec_context& c, const ANTDEF& model) {
  return SegmentLimitLine("NEC-2", wire_segments(c.geometry), kSpeedOfLight / model.CalcFrequency, c.extended_kernel);
}

// A structure build that failed on segment i of no length (the geometry's segment data
// check), rather than on its radius or a coordinate that is not a number.
bool zero_length_failure(const c_geometry& g, const EngineErrorRecord& record) {
  const int i = record.parameter;
  if (record.group != geometry_code::card_error || record.code != geometry_code::segment_data || i < 0 ||
      i >= g.segment_count)
    return false;
  return std::hypot(g.seg_x2[i] - g.seg_x[i], g.seg_y2[i] - g.seg_y[i], g.seg_z2[i] - g.seg_z[i]) <= 1e-20;
}

// A solution resumed from a complete state does not retire its requests: without this
// the next computation on the context would repeat the last pattern or near field.
void done_with_requests(nec_context& c) {
  c.pattern_mode = -1;
  c.near_field_kind = -1;
  c.PatternCursor = {};
  c.near_field_output = {};
}

// A log that passes its lines on and keeps the last one.
class LastLineLog final : public TextLog {
 public:
  explicit LastLineLog(const EngineHost& host) : host_(host) {}
  void AddLine(std::string_view line) override {
    last_ = line;
    host_.AddLine(line);
  }
  const std::string& Last() const { return last_; }

 private:
  const EngineHost& host_;
  std::string last_;
};

// Runs an entry's body; the engine's exception and a lack of memory become a memo line
// and the failure result.
template <typename Body>
int guarded(const EngineHost& memo, int failure, Body body) {
  try {
    return body();
  } catch (const nec_exception& e) {
    memo.AddLine(e.message().empty() ? std::string("Undefined Error") : e.message());
  } catch (const std::bad_alloc&) {
    memo.AddLine(kNoMemory);
  } catch (const std::exception& e) {
    memo.AddLine(e.what());
  }
  return failure;
}

}  // namespace

NecDriver::NecDriver() = default;
NecDriver::~NecDriver() = default;

const EngineErrorRecord& NecDriver::TakeError() {
  if (context_) engine_error_ = context_->engine_error;
  return engine_error_;
}

void NecDriver::ReleaseContext() {
  context_.reset();
  prepared_ = solved_ = false;
}

void NecDriver::Release() {
  if (busy_) return;
  ReleaseContext();
  currents_.Valid = 0;
  currents_.Count = 0;
  currents_.LargestCurrent = 0.0;
  currents_.Items = {};
}

void NecDriver::FreePatternArrays() {
  if (busy_) return;
  cuts_.Vertical = {};
  cuts_.Horizontal = {};
}

int NecDriver::Refuse(const EngineHost& memo, nec_refusal refusal) {
  add_lines(memo, refusal.lines);
  refusal_ = std::move(refusal);
  return -1;
}

int NecDriver::Prepare(ANTDEF& model, const CRealWires& realWires, const EngineHost& memo) {
  if (busy_) return -1;
  Release();
  // The results of the last run belong to the model it ran.
  summary_ = CalcSummary{};
  cuts_.MaxGain = 0.0;
  refusal_ = {};
  const running_flag guard(busy_);
  // The engine's exception or a lack of memory: the line guarded writes is the refusal.
  LastLineLog failure(memo);
  const int result = guarded(EngineHost{&failure, memo.progress, memo.stop}, -1,
                             [&] { return PrepareInputs(model, realWires, memo); });
  if (result != 1 && refusal_.kind == nec_refusal_kind::none) refusal_ = {nec_refusal_kind::failure, {failure.Last()}};
  prepared_ = result == 1;
  if (!prepared_) ReleaseContext();
  return result;
}

int NecDriver::PrepareInputs(ANTDEF& model, const CRealWires& realWires, const EngineHost& memo) {
  memo.AddLine("***_NEC-2_***");
  open_end_lines_.clear();
  unjoined_lines_.clear();
  close_lines_.clear();
  placed_sources_.clear();
  placed_loads_.clear();
  context_ = std::make_unique<nec_context>();
  nec_context& c = *context_;
  c.reset_context();
  const double mhz = model.CalcFrequency;
  memo.AddLine(printed("F = %.3f MHz", mhz));
  if (std::string fault = RunFrequencyFault(mhz); !fault.empty())
    return Refuse(memo, {nec_refusal_kind::bad_frequency, {std::move(fault)}});
  const double wavelength = kSpeedOfLight / mhz;
  memo.AddLine(LineKeepingDigits("WL = %.3f(m)", wavelength));
  if (model.ElementCount <= 0) return Refuse(memo, {nec_refusal_kind::no_elements, {}});

  if (const int built = c.geometry.build_from_model(c, model, realWires); built < 0) {
    const EngineErrorRecord& record = TakeError();
    if (record.group == geometry_code::card_error && record.code == geometry_code::chained_ends &&
        c.geometry.chained_junction) {
      Refuse(memo,
             {nec_refusal_kind::chained_ends, {end_chain_text(c.geometry, *c.geometry.chained_junction)}, record});
      return built;
    }
    nec_refusal refusal(
        zero_length_failure(c.geometry, record) ? nec_refusal_kind::zero_length : nec_refusal_kind::geometry,
        engine_error_lines(record, nec_failure_step::geometry), record);
    refusal.element = element_of_geometry_failure(model, c.geometry, record);
    Refuse(memo, std::move(refusal));
    return built;
  }
  const int n = c.geometry.segment_count;
  currents_.Valid = 0;
  if (n != currents_.Count || currents_.Items.size() != static_cast<std::size_t>(n)) {
    currents_.Count = n;
    currents_.Items.assign(static_cast<std::size_t>(n), SegmentCurrent{});
  }
  currents_.Wavelength = wavelength;
  currents_.HighestSegment = -9999999.0;
  currents_.AddedHeight = model.Env.AntHeight;

  memo.AddLine("SEG = " + std::to_string(n));
  // Before any table is formed: the fill would solve noise, or take minutes for nothing.
  if (const std::optional<CoincidentPair> pair = c.geometry.coincident_wires) {
    const int later = c.geometry.seg_tag[pair->Wire], earlier = c.geometry.seg_tag[pair->Other];
    return Refuse(memo, {nec_refusal_kind::coincident, {CoincidentWiresText(later, earlier, pair->SameEnds)}});
  }
  const std::vector<JoinedPiece> pieces = structure_pieces(c.geometry, model.Env.AntHeight);
  unjoined_lines_ = UnjoinedTouchLines(UnjoinedTouches(pieces));
  close_lines_ = CloseSegmentLines(CloseSegmentPairs(pieces));
  // A wire end at a patch centre is joined to the patch, not open.
  open_end_lines_ = OpenEndSourceLines(model, realWires, patch_joined_ends(c.geometry, model.Env.AntHeight));
  if (std::string beyond = SegmentBeyondMethodText(wire_segments(c.geometry), wavelength); !beyond.empty())
    return Refuse(memo, {nec_refusal_kind::segment_length, {std::move(beyond)}});
  if (std::string beyond = PatchBeyondMethodText(patch_areas(c.geometry), wavelength); !beyond.empty())
    return Refuse(memo, {nec_refusal_kind::segment_length, {std::move(beyond)}});
  c.size_segment_arrays();
  if (ReachesBelowGround(model)) return Refuse(memo, {nec_refusal_kind::below_ground, {kBelowGround}});

  const int ground = nec_ground_kind(model);
  const bool real = ground == 0 || ground == 2 || ground == 3;
  const GroundMedium& medium = model.Env.Media[0];
  c.set_ground(ground, 0, real ? medium.Dieleciric : 0.0, real ? medium.Conductivity : 0.0, 0, 0, 0, 0);
  if (real && !finite_permittivity(c.ground, wavelength)) {
    char line[256];
    std::snprintf(line, sizeof line, kGroundNotFinite, medium.Dieleciric, medium.Conductivity, mhz);
    return Refuse(memo, {nec_refusal_kind::ground, {line}});
  }
  c.set_extended_kernel(model.Env.KernelFlag == 0 ? 0 : -1);
  c.set_frequency(0, 0, mhz, 0.0);

  int sources = 0;
  for (int i = 0; i < std::clamp(model.SourceCount, 0, kSourceCapacity); ++i) {
    const ANTCARD& s = model.Sources[static_cast<std::size_t>(i)];
    if (!s.Flag) continue;
    // The window shows what a transmitting antenna gives: a plane wave would be solved for
    // every incidence direction, for as long as an hour, and give no input power.
    if (!IsVoltageSource(s))
      return Refuse(memo, {nec_refusal_kind::excitation, {UncalculatedExcitationText(i + 1, s)}, {}, i});
    const RecordPlace place = PlaceOf(realWires, SourceReference(s));
    const int segment = first_structure_segment(c.geometry, place);
    if (segment == 0) {
      engine_error_ = unplaced_end_record(place);
      return Refuse(memo, {nec_refusal_kind::source, engine_error_lines(engine_error_, nec_failure_step::source),
                           engine_error_, i});
    }
    if (c.add_source(s.I1, 0, segment, s.I4, s.F1, s.F2, s.F3, s.F4, s.F5, s.F6) < 0) {
      const EngineErrorRecord& record = TakeError();
      return Refuse(memo, {nec_refusal_kind::source, engine_error_lines(record, nec_failure_step::source), record, i});
    }
    placed_sources_.push_back({i + 1, segment});
    ++sources;
  }
  if (sources == 0) return Refuse(memo, {nec_refusal_kind::no_source, {}});
  const std::span<const ANTCARD> source_records(model.Sources.data(),
                                                std::clamp(model.SourceCount, 0, kSourceCapacity));
  if (std::string none = NoSourceVoltageText(source_records); !none.empty())
    return Refuse(memo, {nec_refusal_kind::excitation, {std::move(none)}});

  for (int i = 0; i < std::clamp(model.LoadCount, 0, kLoadCapacity); ++i) {
    const ANTCARD& l = model.Loads[static_cast<std::size_t>(i)];
    if (!l.Flag) continue;
    const bool conductivity = l.I1 == LoadType::Conductivity;
    if (conductivity)
      if (std::string fault = WireConductivityFault(LoadResistance(l, mhz)); !fault.empty())
        return Refuse(memo, {nec_refusal_kind::load, {std::move(fault)}, {}, i});
    const RecordPlace place = PlaceOf(realWires, LoadReference(l));
    const std::vector<std::pair<int, int>> ranges = structure_ranges(c.geometry, place);
    if (ranges.empty()) {
      engine_error_ = unplaced_load_record(place, i);
      return Refuse(
          memo, {nec_refusal_kind::load, engine_error_lines(engine_error_, nec_failure_step::run), engine_error_, i});
    }
    if (conductivity)
      if (std::string fault = thin_wire_fault(c.geometry, ranges, LoadResistance(l, mhz), mhz); !fault.empty())
        return Refuse(memo, {nec_refusal_kind::load, {std::move(fault)}, {}, i});
    const bool lumped =
        l.I1 == LoadType::RlcSeries || l.I1 == LoadType::RlcParallel || l.I1 == LoadType::ResistanceReactance;
    if (lumped && ranges.size() == 1 && ranges.front().first == ranges.front().second)
      placed_loads_.push_back({i + 1, ranges.front().first});
    for (const auto& [first, last] : ranges) {
      if (c.add_load(l.I1, 0, first, last, LoadResistance(l, mhz), l.F2, l.F3) < 0) {
        const EngineErrorRecord& record = TakeError();
        return Refuse(memo, {nec_refusal_kind::load, engine_error_lines(record, nec_failure_step::load, false, i, l.I2),
                             record, i});
      }
    }
  }
  // Conductor loss over every segment; "No loss" and materials without a conductivity add none.
  if (const double sigma = MaterialConductivity(model, user_material_); model.Env.Material != 0 && sigma > 0.0) {
    if (const std::string fault = thin_wire_fault(c.geometry, std::array{std::pair{1, n}}, sigma, mhz); !fault.empty())
      return Refuse(memo,
                    {nec_refusal_kind::load, {"Material \"" + MaterialName(model.Env.Material) + "\": " + fault}});
    (void)c.add_load(kLoadConductivity, 0, 1, n, sigma, 0.0, 0.0);
  }

  for (int i = 0; i < std::clamp(model.LineCount, 0, kLineCapacity); ++i) {
    const ANTCARD& t = model.Lines[static_cast<std::size_t>(i)];
    if (!t.Flag) continue;
    int ends[2] = {0, 0};
    for (int end = 0; end < 2; ++end) {
      const RecordPlace place = PlaceOf(realWires, TwoPortEndReference(t, end));
      ends[end] = first_structure_segment(c.geometry, place);
      if (ends[end] == 0) {
        engine_error_ = unplaced_end_record(place);
        return Refuse(
            memo, {nec_refusal_kind::two_port, engine_error_lines(engine_error_, nec_failure_step::two_port, false, i),
                   engine_error_, i});
      }
    }
    const int r = t.Kind == CardKind::NT
                      ? c.add_network(0, ends[0], 0, ends[1], t.F1, t.F2, t.F3, t.F4, t.F5, t.F6)
                      : c.add_transmission_line(0, ends[0], 0, ends[1], t.F1, t.F2, t.F3, t.F4, t.F5, t.F6);
    if (r < 0) {
      const EngineErrorRecord& record = TakeError();
      return Refuse(memo, {nec_refusal_kind::two_port, engine_error_lines(record, nec_failure_step::two_port, false, i),
                           record, i});
    }
  }
  return 1;
}

int NecDriver::Run(const ANTDEF& model, const EngineHost& memo) {
  if (busy_ || !prepared_ || !context_) return -1;
  const running_flag guard(busy_);
  solved_ = false;
  currents_.Valid = 0;
  // Nothing of an earlier run stays to be read as this run's result.
  summary_ = CalcSummary{};
  cuts_.MaxGain = 0.0;
  const int result = guarded(memo, -1, [&] { return RunSolution(model, memo); });
  if (context_) context_->PatternCursor = {};
  if (result != 1) {
    summary_ = CalcSummary{};
    cuts_.MaxGain = 0.0;
    std::fill(cuts_.Vertical.begin(), cuts_.Vertical.end(), PatternPoint{});
    std::fill(cuts_.Horizontal.begin(), cuts_.Horizontal.end(), PatternPoint{});
    currents_.Valid = 0;
    return -1;
  }
  solved_ = true;
  return 1;
}

bool NecDriver::RunCut(std::vector<PatternPoint>& points, const EngineHost& memo) {
  nec_context& c = *context_;
  c.PatternCursor = {points, 0};
  const int r = c.run_solution(true);
  done_with_requests(c);
  if (r == 0) return true;
  cancelled_ = memo.StopRequested();
  add_lines(memo, engine_error_lines(TakeError(), nec_failure_step::run, cancelled_));
  return false;
}

int NecDriver::RunSolution(const ANTDEF& model, const EngineHost& memo) {
  nec_context& c = *context_;
  cancelled_ = false;
  c.thread_count = EngineThreadCount(engine_thread_setting_);
  const std::uint64_t start = TickCountMs();
  c.host = {memo.log, memo.progress, memo.stop};
  c.segment_current_output = currents_.Items;

  if (const int r = c.run_solution(false); r < 0 || r == 99) {
    cancelled_ = memo.StopRequested();
    add_lines(memo, engine_error_lines(TakeError(), nec_failure_step::run, cancelled_));
    return -1;
  }

  const int sources = std::min(c.applied_source_count + c.slope_source_count, kSourceCapacity);
  if (static_cast<int>(c.source_inputs.size()) < sources || !GainsCanBeComputed(c.input_power)) {
    memo.AddLine(kNoInputPowerText);
    return -1;
  }
  for (int i = 0; i < sources; ++i) {
    const nec_context::source_input& in = c.source_inputs[static_cast<std::size_t>(i)];
    const auto z = in.impedance;
    // Volts, milliamperes and ohms as the record keeps them.
    const std::array<double, 6> stored = {in.voltage.real(),          in.voltage.imag(), in.current.real() * 1000.0,
                                          in.current.imag() * 1000.0, z.real(),          z.imag()};
    if (!std::all_of(stored.begin(), stored.end(), fits_record)) {
      memo.AddLine(format_engine_text(kBadImpedance, {i + 1}));
      return -1;
    }
    memo.AddLine("Z" + std::to_string(i + 1) + " = " + FormatComplex(z.real(), z.imag()) + " Ohm");
    SourceResult& s = summary_.Sources[static_cast<std::size_t>(i)];
    s.VRe = static_cast<float>(stored[0]);
    s.VIm = static_cast<float>(stored[1]);
    s.IRe = static_cast<float>(stored[2]);
    s.IIm = static_cast<float>(stored[3]);
    s.ZRe = static_cast<float>(stored[4]);
    s.ZIm = static_cast<float>(stored[5]);
    s.Swr = ComputeSwr(z.real(), z.imag(), model.Env.Z0R, model.Env.Z0jX);
    s.Valid = 1;
  }
  // The method's known limit: the user learns it beside the impedances it spoils.
  if (c.geometry.has_radius_step()) memo.AddLine(kRadiusStep);
  if (const std::string limit = segment_limits_line(c, model); !limit.empty()) memo.AddLine(limit);
  if (const std::string limit = PatchLimitLine("NEC-2", patch_areas(c.geometry), kSpeedOfLight / model.CalcFrequency);
      !limit.empty())
    memo.AddLine(limit);
  add_lines(memo, open_end_lines_);
  add_lines(memo, unjoined_lines_);
  add_lines(memo, close_lines_);
  add_lines(memo, SourceJoinLines(source_segments(c.geometry, placed_sources_)));
  const std::vector<LoadSegment> loads = load_segments(c, placed_loads_);
  add_lines(memo, LoadJoinLines(loads));
  add_lines(memo, HighImpedanceLoadLines(loads, c.wavelength));
  add_lines(memo, NecJunctionAngleLines(structure_junctions(c.geometry)));
  SetRunData(summary_, EngineKind::Nec2, model.CalcFrequency, sources, model.Env);
  summary_.GroundType = GroundCalculated(EngineKind::Nec2, model);  // the run's, not the model's

  // Vertical cut: a full circle in free space, horizon to horizon over ground.
  const bool free_space = model.Env.GroundType == GroundType::FreeSpace;
  const int vertical = free_space ? kVerticalCutFreeSpace : kVerticalCutOverGround;
  if (cuts_.VerticalCount() != vertical) cuts_.Vertical.assign(static_cast<std::size_t>(vertical), PatternPoint{});
  cuts_.RangeLow = -1.0;
  c.set_pattern_request(0, vertical, 1, kPatternOptions, free_space ? -90.0 : 90.0, 0.0, -1.0, 0.0, 0.0, 0.0);
  if (!RunCut(cuts_.Vertical, memo)) return -1;

  double peak = kNoPeak, cut_angle = 0.0;
  for (const PatternPoint& p : cuts_.Vertical)
    if (p.GainTotal > peak) {
      peak = p.GainTotal;
      cut_angle = std::fabs(p.FirstAngle);
    }
  if (free_space) cut_angle = -90.0;
  // A maximum near the zenith gives no useful azimuth cut: take it at 45 degrees.
  if (std::fabs(cut_angle) <= 5.0) cut_angle = 45.0;

  if (cuts_.HorizontalCount() != kHorizontalCutPoints)
    cuts_.Horizontal.assign(static_cast<std::size_t>(kHorizontalCutPoints), PatternPoint{});
  cuts_.RangeHigh = 1.0;
  c.set_pattern_request(0, 1, kHorizontalCutPoints, kPatternOptions, cut_angle, free_space ? -180.0 : 0.0, 0.0, 1.0,
                        0.0, 0.0);
  if (!RunCut(cuts_.Horizontal, memo)) return -1;
  for (const PatternPoint& p : cuts_.Horizontal) peak = std::max(peak, p.GainTotal);
  if (!std::isfinite(peak) || peak <= kNoPeak) {
    memo.AddLine(kBadGain);
    return -1;
  }
  cuts_.MaxGain = peak;
  input_power_ = c.input_power;

  memo.AddLine(printed("%.3f sec", static_cast<double>(TickCountMs() - start) * 0.001));

  currents_.LargestCurrent = 0.0;
  currents_.HighestSegment = -1e12;
  auto metres = [&](double v) {
    const double m = v * currents_.Wavelength;
    return std::fabs(m) < 1e-12 ? 0.0 : m;
  };
  for (SegmentCurrent& s : currents_.Items) {
    s.X = metres(s.X);
    s.Y = metres(s.Y);
    s.Z = metres(s.Z);
    s.Length = metres(s.Length);
    currents_.HighestSegment = std::max(currents_.HighestSegment, s.Z);
    currents_.LargestCurrent = std::max(currents_.LargestCurrent, s.Magnitude);
  }
  currents_.Valid = 1;
  c.segment_current_output = {};
  return 1;
}

int NecDriver::Pattern3D(double elevationStep, double azimuthStep, int azimuthCount, int elevationCount,
                         std::span<PatternPoint> points, const EngineHost& host) {
  if (busy_ || !solved_ || !context_ || azimuthCount < 1 || elevationCount < 1) return 1;
  const long long count = static_cast<long long>(azimuthCount) * elevationCount;
  if (static_cast<long long>(points.size()) < count) return 1;
  const running_flag guard(busy_);
  return guarded(host, 1, [&] {
    nec_context& c = *context_;
    std::vector<PatternPoint> grid(static_cast<std::size_t>(count));
    c.PatternCursor = {grid, 0};
    c.host = {host.log, host.progress, host.stop};
    c.thread_count = EngineThreadCount(engine_thread_setting_);
    c.set_pattern_request(0, elevationCount, azimuthCount, kPatternOptions, 90.0, 0.0, -elevationStep, azimuthStep, 0.0,
                          0.0);
    cancelled_ = false;
    const int r = c.run_solution(true);
    done_with_requests(c);
    c.host = {};
    cancelled_ = r != 0 && host.StopRequested();
    if (r != 0) return 1;
    double peak = -9999.0;
    for (const PatternPoint& p : grid) peak = std::max(peak, p.GainTotal);
    if (!std::isfinite(peak)) return 1;
    std::copy(grid.begin(), grid.end(), points.begin());
    peak_gain_ = peak;
    return 0;
  });
}

int NecDriver::NearField(int gridKind, const NearFieldRequest& request, std::span<NearFieldPoint> points,
                         const EngineHost& host) {
  if (busy_ || !solved_ || !context_) return 0;
  if (request.XCount < 1 || request.YCount < 1 || request.ZCount < 1) return 0;
  const long long count = static_cast<long long>(request.XCount) * request.YCount * request.ZCount;
  if (static_cast<long long>(points.size()) < count) return 0;
  const running_flag guard(busy_);
  return guarded(host, 0, [&] {
    nec_context& c = *context_;
    std::vector<NearFieldPoint> grid(static_cast<std::size_t>(count));
    auto step = [](double start, double stop, int n) { return n < 2 ? 0.0 : (stop - start) / (n - 1); };
    cancelled_ = false;
    c.near_field_output = grid;
    c.host = {host.log, host.progress, host.stop};
    c.thread_count = EngineThreadCount(engine_thread_setting_);
    const double dx = step(request.XStart, request.XStop, request.XCount);
    const double dy = step(request.YStart, request.YStop, request.YCount);
    const double dz = step(request.ZStart, request.ZStop, request.ZCount);
    const bool done = request.Kind == kNearFieldMagnetic
                          ? c.request_near_h_field(gridKind, request.XCount, request.YCount, request.ZCount,
                                                   request.XStart, request.YStart, request.ZStart, dx, dy, dz)
                          : c.request_near_e_field(gridKind, request.XCount, request.YCount, request.ZCount,
                                                   request.XStart, request.YStart, request.ZStart, dx, dy, dz);
    done_with_requests(c);
    c.host = {};
    cancelled_ = !done && host.StopRequested();
    if (!done) return 0;
    std::copy(grid.begin(), grid.end(), points.begin());
    return 1;
  });
}

}  // namespace vorlix
