#include "engine/refusal_reasons.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "mininec/mininec_messages.h"
#include "model/editing/wire_by_tag.h"
#include "model/records/calc_wire.h"
#include "model/wires/ground_placement.h"
#include "nec2/geometry/geometry_error.h"
#include "platform/core/number_text.h"

namespace vorlix {
namespace {

int ElementsUsed(const ANTDEF& model) {
  return std::clamp<int>(model.ElementCount, 0, static_cast<int>(model.Elements.size()));
}
int RealWiresUsed(const CRealWires& wires) {
  return std::clamp<int>(wires.Count, 0, static_cast<int>(wires.Wires.size()));
}

// The element a real wire came from: a straight wire's own element, or the arc or helix
// of a piece; -1 for a copy, which has no row of its own.
int ElementOfRealWire(const ANTDEF& model, const CRealWires& wires, int r) {
  if (r < 0 || r >= RealWiresUsed(wires)) return -1;
  if (const std::optional<WireByTag> key = TagOfRealWire(wires, r)) return ElementOfTag(model, *key);
  const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(r)];
  if (wire.IsCopy != 0) return -1;
  for (int e = 0; e < ElementsUsed(model); ++e) {
    const ANTCARD& card = model.Elements[static_cast<std::size_t>(e)];
    if (card.Kind == wire.Kind && card.I1 == wire.OriginTag) return e;
  }
  return -1;
}

// The wire list names a wire, arc or helix by its tag ("W003"); -1 for no element.
int WireNumber(const ANTDEF& model, int element) {
  return element >= 0 && element < ElementsUsed(model) ? model.Elements[static_cast<std::size_t>(element)].I1 : -1;
}

bool HasWireOfTag(const ANTDEF& model, int tag) {
  for (int e = 0; e < ElementsUsed(model); ++e)
    if (model.IsWireLike(e) && model.Elements[static_cast<std::size_t>(e)].I1 == tag) return true;
  return false;
}

// The first enabled real wire whose negative radius names no taper wire set.
int RealWireWithoutTaperSet(const ANTDEF& model, const CRealWires& wires) {
  const auto sets_end = model.TaperSets.begin() + std::clamp<int>(model.TaperSetCount, 0, kTaperSetCapacity);
  for (int r = 0; r < RealWiresUsed(wires); ++r) {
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

std::string NoWireReason(const ANTDEF& model) { return model.HasWireLike() ? kNoConductorReason : kNoWiresReason; }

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
    case MininecRefusalKind::BadFrequency:
      return Named("Frequency", refusal.Line);
    case MininecRefusalKind::NoCalcWires:
    case MininecRefusalKind::NoPulses:
      return NoWireReason(model);
    case MininecRefusalKind::ZeroLengthWire:
      if (wire < 0) return refusal.Line;
      return FormatText(MininecMessages[kMsgZeroLengthWire].data(), wire);
    case MininecRefusalKind::WireUnderGround:
      if (wire < 0) return refusal.Line;
      return FormatText(MininecMessages[kMsgUnderGround].data(), wire, refusal.Height);
    case MininecRefusalKind::LoadOffPulses:
      return Named(RecordSubject("Load", model, model.Loads, refusal.Record), refusal.Line);
    case MininecRefusalKind::SourceOffPulses:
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

std::string MininecUnderGroundReason(const ANTDEF& model, const CRealWires& realWires) {
  const int wire = WireNumber(model, ElementOfRealWire(model, realWires, LowestRealWire(model, realWires)));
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
      // The engine's words for a structure without a single segment.
      if (refusal.record.group == geometry_code::card_error && refusal.record.code == geometry_code::empty_structure)
        return NoWireReason(model);
      return Named(WireSubject(model, refusal.element), Joined(refusal.lines));
    case nec_refusal_kind::zero_length:
      if (const int wire = WireNumber(model, refusal.element); wire >= 0) return FormatText(kZeroLengthReason, wire);
      return Joined(refusal.lines);
    case nec_refusal_kind::below_ground:
      if (realWires == nullptr) break;
      return Named(WireSubject(model, ElementOfRealWire(model, *realWires, LowestRealWire(model, *realWires))),
                   Joined(refusal.lines));
    case nec_refusal_kind::source:
      return Named(RecordSubject("Source", model, model.Sources, refusal.item), Joined(refusal.lines));
    case nec_refusal_kind::no_source:
      return NoSourceReason(model);
    case nec_refusal_kind::load:
      return Named(RecordSubject("Load", model, model.Loads, refusal.item), Joined(refusal.lines));
    case nec_refusal_kind::coincident:
    case nec_refusal_kind::segment_length:
    case nec_refusal_kind::ground:
    case nec_refusal_kind::excitation:  // each line names its wires, ground or source
    case nec_refusal_kind::bad_frequency:
    case nec_refusal_kind::two_port:
    case nec_refusal_kind::failure:
      break;
  }
  return Named("", Joined(refusal.lines));
}

}  // namespace vorlix
