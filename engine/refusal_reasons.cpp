#include "engine/refusal_reasons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/below_ground_reason.h"
#include "mininec/mininec_messages.h"
#include "model/editing/wire_by_tag.h"
#include "model/records/calc_wire.h"
#include "model/wires/ground_placement.h"
#include "model/wires/record_place.h"
#include "nec2/geometry/geometry_error.h"
#include "platform/core/number_text.h"

namespace vorlix {
namespace {

// The element a real wire came from: a straight wire's own element, or the arc or helix
// of a piece; -1 for a copy, which has no row of its own.
int ElementOfRealWire(const ANTDEF& model, const CRealWires& wires, int r) {
  if (r < 0 || r >= wires.UsedWireCount()) return -1;
  if (const std::optional<WireByTag> key = TagOfRealWire(wires, r)) return ElementOfTag(model, *key);
  const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(r)];
  if (wire.IsCopy != 0) return -1;
  for (int e = 0; e < model.UsedElementCount(); ++e) {
    const ANTCARD& card = model.Elements[static_cast<std::size_t>(e)];
    if (card.Kind == wire.Kind && card.I1 == wire.OriginTag) return e;
  }
  return -1;
}

// The wire list names a wire, arc or helix by its tag ("W003"); -1 for no element.
int WireNumber(const ANTDEF& model, int element) {
  return element >= 0 && element < model.UsedElementCount() ? model.Elements[static_cast<std::size_t>(element)].I1 : -1;
}

bool HasWireOfTag(const ANTDEF& model, int tag) {
  for (int e = 0; e < model.UsedElementCount(); ++e)
    if (model.IsWireLike(e) && model.Elements[static_cast<std::size_t>(e)].I1 == tag) return true;
  return false;
}

// The first enabled real wire whose negative radius names no taper wire set.
int RealWireWithoutTaperSet(const ANTDEF& model, const CRealWires& wires) {
  const auto sets_end = model.TaperSets.begin() + std::clamp<int>(model.TaperSetCount, 0, kTaperSetCapacity);
  for (int r = 0; r < wires.UsedWireCount(); ++r) {
    const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(r)];
    if (wire.Enabled != 1 || !(wire.Radius < 0.0)) continue;
    if (std::none_of(model.TaperSets.begin(), sets_end,
                     [&](const TAPERSET& set) { return set.MatchesRadius(wire.Radius); }))
      return r;
  }
  return -1;
}

// The calculated real wire that reaches lowest.
int LowestRealWire(const ANTDEF& model, const CRealWires& wires) {
  return PlacementOf(wires, model.Env.AntHeight).Wire;
}

// "Subject: text", or the text alone when there is no subject; without the blanks some
// texts end in.
std::string Named(const std::string& subject, std::string_view text) {
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  return subject.empty() ? std::string(text) : subject + ": " + std::string(text);
}

std::string WireSubject(const ANTDEF& model, int element) {
  const int wire = WireNumber(model, element);
  return wire >= 0 ? FormatText("Wire %d", wire) : std::string();
}

// "Source 2 (wire 3)": the record as its list counts it, and the wire its tag names.
template <std::size_t N>
std::string RecordSubject(const char* kind, const ANTDEF& model, const std::array<ANTCARD, N>& records, int index) {
  if (index < 0 || index >= static_cast<int>(N)) return {};
  const int tag = records[static_cast<std::size_t>(index)].I2;
  return HasWireOfTag(model, tag) ? FormatText("%s %d (wire %d)", kind, index + 1, tag)
                                  : FormatText("%s %d", kind, index + 1);
}

// The driver's lines as one: a first line that ends in a blank waits for the second.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty() && text.back() != ' ') text += ": ";
    text += line;
  }
  return text;
}

// The engine's line, and the setting that sets its limit, up to the most the engine takes.
std::string TooManyPulsesReason(const MininecRefusal& refusal) {
  if (refusal.PulseLimit < kMaxPulseSetting)
    return FormatText("%s: raise \"Maximum pulses\" in Service > Setup (at most %d) or use fewer segments",
                      refusal.Line.c_str(), kMaxPulseSetting);
  return FormatText("%s: MININEC takes at most %d pulses; use fewer segments or NEC-2", refusal.Line.c_str(),
                    kMaxPulseSetting);
}

// The first arc or helix that makes no wire (no segment, a helix without turn spacing or
// length): the real cause when no wire is left to calculate, not a missing conductor.
std::optional<std::string> EmptyArcOrHelix(const ANTDEF& model, const CRealWires* wires) {
  if (wires == nullptr) return std::nullopt;
  for (int e = 0; e < model.UsedElementCount(); ++e) {
    const ANTCARD& card = model.Elements[static_cast<std::size_t>(e)];
    if (card.Kind != CardKind::GA && card.Kind != CardKind::GH) continue;
    const std::int32_t before = e > 0 ? wires->ElementWireEnd[static_cast<std::size_t>(e - 1)] : 0;
    if (wires->ElementWireEnd[static_cast<std::size_t>(e)] > before) continue;
    if (card.Kind == CardKind::GA)
      return FormatText("Wire %d, an arc of %d segments, makes no wire: give it at least 1 segment.", card.I1, card.I2);
    return FormatText(
        "Wire %d, a helix of %d segments, a turn spacing of %s m and a length of %s m, makes no wire: it needs at "
        "least 1 segment and a spacing and a length other than 0.",
        card.I1, card.I2, ShortestNumberText(card.F1).c_str(), ShortestNumberText(card.F2).c_str());
  }
  return std::nullopt;
}

std::string NoWireReason(const ANTDEF& model, const CRealWires* wires = nullptr) {
  if (const std::optional<std::string> empty = EmptyArcOrHelix(model, wires)) return *empty;
  return model.HasWireLike() ? kNoConductorReason : kNoWiresReason;
}

// The user's words, then the engine's, which the memo shows too.
std::string WithEngineWords(const std::string& words, const nec_refusal& refusal) {
  return words + " (" + Joined(refusal.lines) + ")";
}

// Why a record sits on no segment (record_place.h), in the words of one who fixes it; none
// when it sits on one, or without real wires to place it in.
std::optional<std::string> UnplacedReason(const std::string& subject, const char* what, const CRealWires* wires,
                                          const SegmentReference& reference) {
  if (wires == nullptr) return std::nullopt;
  const RecordPlace place = PlaceOf(*wires, reference);
  if (place.Found()) return std::nullopt;
  std::string advice = "put it on one of them";
  if (place.Fault == PlaceFault::NoWire) advice = FormatText("put the %s on a wire of the model", what);
  if (place.Fault == PlaceFault::NotCalculated)
    advice = FormatText("tick it, or put the %s on a calculated wire", what);
  return subject + " is on " + PlaceText(*wires, place) + ": " + advice;
}

// The record of a refusal, when its index is one of the list's.
template <std::size_t N>
const ANTCARD* RefusedRecord(const std::array<ANTCARD, N>& records, int count, int index) {
  return index >= 0 && index < std::min<int>(count, static_cast<int>(N)) ? &records[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

std::string NecSourceReason(const nec_refusal& refusal, const ANTDEF& model, const CRealWires* wires) {
  const ANTCARD* source = RefusedRecord(model.Sources, model.SourceCount, refusal.item);
  if (source == nullptr) return Named("", Joined(refusal.lines));
  const std::string subject = FormatText("Source %d", refusal.item + 1);
  if (const std::optional<std::string> words = UnplacedReason(subject, "source", wires, SourceReference(*source)))
    return WithEngineWords(*words, refusal);
  return Named(RecordSubject("Source", model, model.Sources, refusal.item), Joined(refusal.lines));
}

std::string NecLoadReason(const nec_refusal& refusal, const ANTDEF& model, const CRealWires* wires) {
  const ANTCARD* load = RefusedRecord(model.Loads, model.LoadCount, refusal.item);
  if (load != nullptr)
    if (const std::optional<std::string> words =
            UnplacedReason(FormatText("Load %d", refusal.item + 1), "load", wires, LoadReference(*load)))
      return WithEngineWords(*words, refusal);
  return Named(RecordSubject("Load", model, model.Loads, refusal.item), Joined(refusal.lines));
}

std::string NecTwoPortReason(const nec_refusal& refusal, const ANTDEF& model, const CRealWires* wires) {
  const ANTCARD* line = RefusedRecord(model.Lines, model.LineCount, refusal.item);
  if (line == nullptr) return Named("", Joined(refusal.lines));
  // Named as the list of lines names it ("TL0").
  const std::string subject = FormatText("%s%d's end", line->Kind == CardKind::NT ? "NT" : "TL", refusal.item);
  for (int end = 0; end < 2; ++end)
    if (const std::optional<std::string> words =
            UnplacedReason(subject, "line", wires, TwoPortEndReference(*line, end)))
      return WithEngineWords(*words, refusal);
  return Named("", Joined(refusal.lines));
}

// A structure that cannot be built: what of the model it concerns and what to do.
std::optional<std::string> GeometryWords(const nec_refusal& refusal, const ANTDEF& model, const CRealWires* wires) {
  using namespace geometry_code;
  const EngineErrorRecord& r = refusal.record;
  const int wire = WireNumber(model, refusal.element);
  const bool card = r.group == card_error;
  if (card && r.code == too_many_equations) {
    const std::string asked =
        r.extra > r.parameter
            ? FormatText(", and the model has %d once each patch a wire ends on is cut into four", r.extra)
        : wires != nullptr && wires->SegmentTotal > r.parameter
            ? FormatText(", and the model has %d", wires->SegmentTotal)
            : std::string();
    return FormatText(
        "The structure is too large for NEC-2 in this computer's memory: it calculates at most %d "
        "segments (a patch counts as two)%s. Use fewer segments or copies",
        r.parameter, asked.c_str());
  }
  if (card && r.code == too_many_wires && wires != nullptr && wires->Overflow == WireStore::NumberedWires)
    return FormatText(
        "The model makes %d wires (copies included, an arc or a helix one wire), more than the %d the program "
        "numbers: use fewer wires or copies",
        wires->WireTotal, r.parameter);
  if (card && r.code == too_many_wires)
    return FormatText(
        "The model makes more than %d wires (copies and the pieces of arcs and helices included), "
        "more than the program holds: use fewer copies, arc or helix segments",
        r.parameter);
  if (card && r.code == too_many_copy_cards)
    return FormatText("The model has more than %d GM cards, more than the program holds: use fewer GM cards",
                      r.parameter);
  if (wire < 0) return std::nullopt;
  const ANTCARD& element = model.Elements[static_cast<std::size_t>(refusal.element)];
  if (card && r.code == segment_count_zero)
    return FormatText("Wire %d has no segment: give it a segment count of at least 1", wire);
  if (card && r.code == no_taper_record && element.Kind == CardKind::GW && element.F7 < 0.0)
    return FormatText(
        "Wire %d's radius names taper wire set %lld, which the model does not have: give the wire a "
        "radius, or the model the set",
        wire, static_cast<long long>(std::trunc(-1000.0 * element.F7)));
  if (card && r.code == no_taper_record)
    return FormatText("Wire %d has radius 0 and no GC taper after it: give it a radius", wire);
  if (r.group == segment_group && r.code == in_symmetry_plane)
    return FormatText(
        "Wire %d lies in or crosses a plane a GX card mirrors in, where it meets its own image: move it "
        "off the plane",
        wire);
  if (r.group == segment_group && r.code == in_ground_plane)
    return FormatText(
        "Wire %d lies in the ground plane (z = 0), where NEC-2 cannot calculate a wire: raise it, or "
        "choose free space",
        wire);
  return std::nullopt;
}

std::string NecGeometryReason(const nec_refusal& refusal, const ANTDEF& model, const CRealWires* wires) {
  // The engine's words for a structure without a single segment.
  if (refusal.record.group == geometry_code::card_error && refusal.record.code == geometry_code::empty_structure)
    return NoWireReason(model, wires);
  if (const std::optional<std::string> empty = EmptyArcOrHelix(model, wires)) return *empty;
  if (const std::optional<std::string> words = GeometryWords(refusal, model, wires))
    return WithEngineWords(*words, refusal);
  return Named(WireSubject(model, refusal.element), Joined(refusal.lines));
}

std::string NecBelowGroundReason(const nec_refusal& refusal, const ANTDEF& model, const CRealWires& wires) {
  return WithEngineWords(BelowGroundReason(model, wires), refusal);
}

std::string NoSourceReason(const ANTDEF& model) {
  return model.SourceCount > 0 ? kNoActiveSourceReason : kNoSourceReason;
}

}  // namespace

std::string MininecRefusalReason(const MininecRefusal& refusal, const ANTDEF& model, const CRealWires& realWires) {
  // The engine counts the wires it calculates; the wire list names the model's wires.
  const int wire = WireNumber(model, ElementOfRealWire(model, realWires, refusal.Element));
  switch (refusal.Kind) {
    case MininecRefusalKind::None:
      return {};
    case MininecRefusalKind::NoCalcWires:
    case MininecRefusalKind::NoPulses:
      return NoWireReason(model, &realWires);
    case MininecRefusalKind::ZeroLengthWire:
      if (wire < 0) return refusal.Line;
      return FormatText(MininecMessages[kMsgZeroLengthWire].data(), wire);
    case MininecRefusalKind::WireUnderGround:
      if (wire < 0) return refusal.Line;
      return FormatText(MininecMessages[kMsgUnderGround].data(), wire, refusal.Height);
    case MininecRefusalKind::LoadOffPulses:
      if (const ANTCARD* load = RefusedRecord(model.Loads, model.LoadCount, refusal.Record))
        if (const std::optional<std::string> words =
                UnplacedReason(FormatText("Load %d", refusal.Record + 1), "load", &realWires, LoadReference(*load)))
          return *words + " (" + refusal.Line + ")";
      return Named(RecordSubject("Load", model, model.Loads, refusal.Record), refusal.Line);
    case MininecRefusalKind::LoadValue:
      return Named(RecordSubject("Load", model, model.Loads, refusal.Record), refusal.Line);
    case MininecRefusalKind::SourceOffPulses:
      if (const ANTCARD* source = RefusedRecord(model.Sources, model.SourceCount, refusal.Record))
        if (const std::optional<std::string> words = UnplacedReason(FormatText("Source %d", refusal.Record + 1),
                                                                    "source", &realWires, SourceReference(*source)))
          return *words + " (" + refusal.Line + ")";
      return Named(RecordSubject("Source", model, model.Sources, refusal.Record), refusal.Line);
    case MininecRefusalKind::NoEnabledSource:
      return NoSourceReason(model);
    case MininecRefusalKind::CalcWireBuild:
      // The build names a missing taper wire set by its radius; the first wire it stopped at
      // is the one that uses it.
      return Named(WireSubject(model, ElementOfRealWire(model, realWires, RealWireWithoutTaperSet(model, realWires))),
                   refusal.Line);
    case MininecRefusalKind::TooManyPulses:
      return TooManyPulsesReason(refusal);
    case MininecRefusalKind::BadFrequency:  // the line names the frequency
    case MininecRefusalKind::CoincidentWires:
    case MininecRefusalKind::SegmentBeyondMethod:
    case MininecRefusalKind::Excitation:  // each line names its wires or source
    case MininecRefusalKind::SourceCount:
    case MininecRefusalKind::LoadCount:
    case MininecRefusalKind::Fatal:
      break;
  }
  return Named("", refusal.Line);
}

namespace {

// The number of the wire that reaches lowest, -1 when it is no wire of the model's list.
int LowestWireNumber(const ANTDEF& model, const CRealWires& realWires) {
  return WireNumber(model, ElementOfRealWire(model, realWires, LowestRealWire(model, realWires)));
}

}  // namespace

std::string BelowGroundReason(const ANTDEF& model, const CRealWires& realWires) {
  const std::string where = FormatText("to z = %.2f m with the added height", model.LowestZ);
  const int wire = LowestWireNumber(model, realWires);
  const std::string subject = wire >= 0 ? FormatText("Wire %d", wire) : std::string("The antenna");
  return FormatText("%s reaches below the ground, %s: raise the antenna (\"Add Height\") or choose free space",
                    subject.c_str(), where.c_str());
}

std::string MininecUnderGroundReason(const ANTDEF& model, const CRealWires& realWires) {
  const int wire = LowestWireNumber(model, realWires);
  if (wire < 0) return Named("Antenna", FormatText("HEIGHT = %.2f M", model.LowestZ));
  return FormatText(MininecMessages[kMsgUnderGround].data(), wire, model.LowestZ);
}

std::string NecRefusalReason(const nec_refusal& refusal, const ANTDEF& model, const CRealWires* realWires) {
  switch (refusal.kind) {
    case nec_refusal_kind::none:
      return {};
    case nec_refusal_kind::no_elements:
      return kNoWiresReason;
    case nec_refusal_kind::geometry:
      return NecGeometryReason(refusal, model, realWires);
    case nec_refusal_kind::zero_length:
      if (const int wire = WireNumber(model, refusal.element); wire >= 0) return FormatText(kZeroLengthReason, wire);
      return Joined(refusal.lines);
    case nec_refusal_kind::below_ground:
      if (realWires == nullptr) break;
      return NecBelowGroundReason(refusal, model, *realWires);
    case nec_refusal_kind::source:
      return NecSourceReason(refusal, model, realWires);
    case nec_refusal_kind::no_source:
      return NoSourceReason(model);
    case nec_refusal_kind::load:
      return NecLoadReason(refusal, model, realWires);
    case nec_refusal_kind::two_port:
      return NecTwoPortReason(refusal, model, realWires);
    case nec_refusal_kind::coincident:
    case nec_refusal_kind::chained_ends:
    case nec_refusal_kind::segment_length:
    case nec_refusal_kind::ground:
    case nec_refusal_kind::excitation:  // each line names its wires, ground or source
    case nec_refusal_kind::bad_frequency:
    case nec_refusal_kind::failure:
      break;
  }
  return Named("", Joined(refusal.lines));
}

}  // namespace vorlix
