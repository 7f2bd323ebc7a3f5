#include "mininec/mininec_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "mininec/mininec_log.h"
#include "mininec/mininec_messages.h"
#include "mininec/mininec_vector.h"
#include "model/wires/coincident_wires.h"
#include "model/wires/record_place.h"
#include "model/wires/segment_places.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

float Snapped(double value, double offset = 0.0) {
  const auto f = static_cast<float>(value + offset);
  return std::fabs(f) < 1e-6f ? 0.0f : f;
}

// Records the match of an end of wire w with an end of the earlier wire v.
void JoinJunctions(std::int32_t& ownEntry, std::int32_t& metEntry, int v) {
  ownEntry = v;
  if (metEntry == -v) metEntry = v;
}

void MatchWireStart(MininecState& state, int w, MininecWire& wire) {
  for (int v = 1; v < w; ++v) {
    MininecWire& other = state.Wire(v);
    if (other.End1 == wire.End1) {
      wire.Code1 = -v;
      JoinJunctions(wire.Junction1, other.Junction1, v);
      return;
    }
    if (other.End2 == wire.End1) {
      wire.Code1 = v;
      JoinJunctions(wire.Junction1, other.Junction2, v);
      return;
    }
  }
}

void MatchWireEnd(MininecState& state, int w, MininecWire& wire) {
  for (int v = 1; v < w; ++v) {
    MininecWire& other = state.Wire(v);
    if (other.End2 == wire.End2) {
      wire.Code2 = -v;
      JoinJunctions(wire.Junction2, other.Junction2, v);
      return;
    }
    if (other.End1 == wire.End2) {
      wire.Code2 = v;
      JoinJunctions(wire.Junction2, other.Junction1, v);
      return;
    }
  }
}

// Finds the connection codes of wire w, whose ends are already set.
void ConnectWire(MininecState& state, int w, MininecWire& wire) {
  wire.Code1 = 0;
  wire.Code2 = 0;
  wire.GroundFlag = 0;
  wire.Junction1 = -w;
  wire.Junction2 = -w;
  if (state.HasGround() && wire.End1[2] == 0.0f) {
    wire.Code1 = -w;
    wire.GroundFlag = -1;
    MatchWireEnd(state, w, wire);
    return;
  }
  if (state.HasGround() && wire.End2[2] == 0.0f) {
    wire.Code2 = -w;
    wire.GroundFlag = 1;
  }
  MatchWireStart(state, w, wire);
  MatchWireEnd(state, w, wire);
}

// The outer point of the half-segment that a connection code c adds beyond an end: on
// wire |c|, or for the ground code the image of the wire's own first half-segment.
Vec3D PointBeyond(const MininecState& state, const Vec3F& end, int c, int w, double towards) {
  const MininecWire& other = c == -w ? state.Wire(w) : state.Wire(std::abs(c));
  const double sign = c > 0 ? 1.0 : -1.0;
  Vec3D step = Scaled(Widened(other.Direction), towards * sign * other.S);
  if (c == -w) step[2] = -step[2];
  return Add(Widened(end), step);
}

}  // namespace

void SetupGroundMedia(MininecState& state, const ANTDEF& model) {
  const ENVDEF& env = model.Env;
  state.Zones.clear();
  state.RadialCount = 0;
  state.RadialRadius = 0.0f;
  state.GroundKind = 1;
  if (env.GroundType == GroundType::FreeSpace) {
    state.GroundSign = 1;
    return;
  }
  state.GroundSign = -1;
  if (env.GroundType < GroundType::Mininec) return;
  const int zones = std::clamp(env.MediaMax, 0, kGroundMediaCapacity);
  for (int n = 0; n < zones; ++n) {
    const GroundMedium& medium = env.Media[static_cast<std::size_t>(n)];
    GroundZone zone;
    zone.Permittivity = medium.Dieleciric;
    zone.Conductivity = medium.Conductivity;
    zone.Edge = medium.Coord == 0.0 ? 1e6 : medium.Coord;
    zone.Height = medium.Height;
    state.Zones.push_back(zone);
  }
  if (env.MediaType != 0) {
    state.GroundKind = 2;
    // A screen without radials or with radials of no thickness is left out: its
    // impedance formula has no meaning there.
    if (env.RadialCount > 0 && env.RadialRadius > 0.0) {
      state.RadialCount = env.RadialCount;
      state.RadialRadius = static_cast<float>(env.RadialRadius);
    }
  }
}

bool WiresToPulses(MininecState& state, ANTDEF& model, const EngineHost& host, MininecRefusal* refusal) {
  const auto refuse = [&](MininecRefusalKind kind, std::string line, int wire, int element, double height = 0.0) {
    AddCalcLog(host, line);
    if (refusal != nullptr) {
      *refusal = {kind, std::move(line)};
      refusal->Wire = wire;
      refusal->Element = element;
      refusal->Height = height;
      refusal->PulseLimit = state.PulseLimit;
    }
    return false;
  };
  const int wireCount = model.CalcWireCount;
  state.Wires.clear();
  state.Pulses.clear();
  state.PulseWire.clear();
  state.Points.clear();
  int pulses = 0;
  for (int w = 1; w <= wireCount; ++w) {
    CALCWIRE& calc = model.CalcWires[static_cast<std::size_t>(w - 1)];
    MininecWire wire;
    wire.End1 = {Snapped(calc.X1), Snapped(calc.Y1), Snapped(calc.Z1, state.AddedHeight)};
    wire.End2 = {Snapped(calc.X2), Snapped(calc.Y2), Snapped(calc.Z2, state.AddedHeight)};
    // A negative radius is the id of a taper set that was not found: the wire keeps its size.
    wire.a = std::fabs(static_cast<float>(calc.Radius));
    if (wire.End1 == wire.End2) {
      return refuse(MininecRefusalKind::ZeroLengthWire, FormatText(MininecMessages[kMsgZeroLengthWire].data(), w), w,
                    calc.ElementIndex);
    }
    if (state.HasGround() && wire.End1[2] <= 0.0f && wire.End2[2] <= 0.0f) {
      const double height = std::min(wire.End1[2], wire.End2[2]);
      return refuse(MininecRefusalKind::WireUnderGround,
                    FormatText(MininecMessages[kMsgUnderGround].data(), calc.ElementIndex + 1, height), w,
                    calc.ElementIndex, height);
    }
    state.Wires.push_back(wire);
    MininecWire& stored = state.Wires.back();
    ConnectWire(state, w, stored);
    if (calc.SegmentCount < 1) calc.SegmentCount = 1;
    // Such a wire alone has more pulses than the limit; checked before the count is raised.
    if (calc.SegmentCount > state.PulseLimit) {
      return refuse(MininecRefusalKind::TooManyPulses,
                    FormatText(MininecMessages[kMsgPulseDimension].data(), state.PulseLimit), w, calc.ElementIndex);
    }
    // A free wire gets one more segment, so that its N segments give N pulses.
    if (stored.Code1 == 0 && stored.Code2 == 0) ++calc.SegmentCount;

    const int n = calc.SegmentCount;
    const Vec3F span = Subtract(stored.End2, stored.End1);
    const float length = Length(span);
    stored.Direction = Scaled(span, 1.0f / length);
    stored.S = length / static_cast<float>(n);
    const int newPulses = n - 1 + (stored.Code1 != 0 ? 1 : 0) + (stored.Code2 != 0 ? 1 : 0);
    stored.PulsesBefore = pulses;
    if (newPulses > state.PulseLimit - pulses) {
      return refuse(MininecRefusalKind::TooManyPulses,
                    FormatText(MininecMessages[kMsgPulseDimension].data(), state.PulseLimit), w, calc.ElementIndex);
    }
    stored.PulsesUpTo = pulses + newPulses;
    stored.FirstPulse = (n == 1 && stored.Code1 == 0) ? 0 : pulses + 1;
    stored.LastPulse = (n == 1 && stored.Code2 == 0) ? 0 : stored.PulsesUpTo;

    for (int p = pulses; p < stored.PulsesUpTo; ++p) {
      state.Pulses.push_back({w, w});
      state.PulseWire.push_back(w);
    }
    if (stored.Code1 != 0) state.Pulses[static_cast<std::size_t>(pulses)].C1 = stored.Code1;
    if (stored.Code2 != 0) state.Pulses[static_cast<std::size_t>(stored.PulsesUpTo - 1)].C2 = stored.Code2;

    // Points: the outer end of the first half-segment, the pulse centres, the outer end
    // of the last half-segment.
    const Vec3D end1 = Widened(stored.End1);
    const Vec3D spanD = Subtract(Widened(stored.End2), end1);
    if (stored.Code1 != 0) state.Points.push_back(PointBeyond(state, stored.End1, stored.Code1, w, -1.0));
    state.Points.push_back(end1);
    for (int k = 1; k < n; ++k) state.Points.push_back(Add(end1, Scaled(spanD, static_cast<double>(k) / n)));
    state.Points.push_back(Widened(stored.End2));
    if (stored.Code2 != 0) state.Points.push_back(PointBeyond(state, stored.End2, stored.Code2, w, 1.0));
    pulses = stored.PulsesUpTo;
  }
  return true;
}

std::optional<CoincidentWires> FindCoincidentWires(const MininecState& state, const ANTDEF& model) {
  std::vector<WireEnds<Vec3F>> ends;
  for (int w = 1; w <= state.WireCount(); ++w) {
    const int element = model.CalcWires[static_cast<std::size_t>(w - 1)].ElementIndex;
    const MininecWire& wire = state.Wire(w);
    // The real wire goes on straight in its next piece (its radius cut it up), not on the
    // bend of an arc or helix.
    const bool goes_on = !ends.empty() && ends.back().Id == element && ends.back().High == wire.End1 &&
                         Dot(state.Wire(w - 1).Direction, wire.Direction) >= 1.0f - 1e-6f;
    if (goes_on) {
      ends.back().High = wire.End2;
      ends.back().Radius = std::max(ends.back().Radius, static_cast<double>(wire.a));
    } else {
      ends.push_back({wire.End1, wire.End2, element, wire.a});
    }
  }
  const std::optional<CoincidentPair> pair = FirstCoincidentWires(std::move(ends));
  if (!pair) return std::nullopt;
  return CoincidentWires{pair->Wire, pair->Other, pair->SameEnds};
}

void MapPulses(const MininecState& state, ANTDEF& model) {
  for (int w = 1; w <= state.WireCount(); ++w) {
    const MininecWire& wire = state.Wire(w);
    CALCWIRE& calc = model.CalcWires[static_cast<std::size_t>(w - 1)];
    calc.FirstPulse = wire.FirstPulse;
    calc.FirstPoint = wire.PulsesBefore + 2 * w;
    calc.LastPoint = wire.PulsesUpTo - 1 + 2 * w;
  }
}

namespace {

// The pulses of a real wire with the distance of each centre from the wire's start, in the
// order the search takes them, to find the one nearest a position along the wire.
class PulsesAlongWire {
 public:
  PulsesAlongWire(const MininecState& state, const ANTDEF& model, int element) {
    int first = -1;
    int last = -1;
    for (int w = 1; w <= state.WireCount(); ++w) {
      if (model.CalcWires[static_cast<std::size_t>(w - 1)].ElementIndex != element) continue;
      if (first < 0) first = w;
      last = w;
    }
    if (first < 0) return;
    const Vec3F& start = state.Wire(first).End1;
    length_ = Length(Subtract(state.Wire(last).End2, start));
    for (int w = first; w <= last; ++w) {
      if (model.CalcWires[static_cast<std::size_t>(w - 1)].ElementIndex != element) continue;
      const MininecWire& wire = state.Wire(w);
      for (int p = wire.PulsesBefore; p < wire.PulsesUpTo; ++p)
        centres_.push_back({p + 1, Length(Subtract(Narrowed(state.Point(state.CentrePoint(p))), start))});
    }
  }

  float WireLength() const { return length_; }

  // How far pulse `pulse` (1-based) lies along the wire; -1 when it is not one of the wire's.
  float Along(int pulse) const {
    for (const Centre& centre : centres_)
      if (centre.Pulse == pulse) return centre.Along;
    return -1.0f;
  }

  // The pulse (1-based) whose centre lies nearest to the position fraction along the wire, so a
  // record keeps its place however the wire was cut into calculation wires; 0 off the wire or
  // without pulses. At a joined end the pulses lie at the segments' ends, so a segment's centre
  // lies midway between two: of two as near (within a part in 10^4 of the wire, beyond the
  // points' rounding) the one farther from the wire's middle, nearer its end, is taken, so an
  // end segment of a wire fed at a junction is fed there, at either end; of two as far from the
  // middle too, the first.
  int Nearest(double fraction) const {
    if (!(fraction >= 0.0 && fraction <= 1.0)) return 0;
    const float target = static_cast<float>(fraction) * length_;
    const float tie = 1e-4f * length_;
    const float middle = 0.5f * length_;
    int best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    float bestFromMiddle = -1.0f;
    for (const Centre& centre : centres_) {
      const float distance = std::fabs(centre.Along - target);
      const float fromMiddle = std::fabs(centre.Along - middle);
      if (distance < bestDistance - tie || (distance <= bestDistance + tie && fromMiddle > bestFromMiddle + tie)) {
        bestDistance = distance;
        bestFromMiddle = fromMiddle;
        best = centre.Pulse;
      }
    }
    return best;
  }

 private:
  struct Centre {
    int Pulse;
    float Along;
  };
  float length_ = 0.0f;
  std::vector<Centre> centres_;
};

// The segments of a real wire's element: a piece of an arc or helix is one segment.
int ElementSegments(const ANTDEF& model, int element) {
  const ANTCARD& wire = model.Elements[static_cast<std::size_t>(element)];
  return wire.Kind == CardKind::GW ? std::max(wire.I2, 1) : 1;
}

// A segment's place: its centre, as every reader of the model takes it. On a free wire pulse s
// of the N the method gives it is the nearest; at a joined end the pulses lie at the segments'
// ends.
double SegmentFraction(const ANTDEF& model, int element, int segment) {
  return SegmentPlace(segment, ElementSegments(model, element));
}

}  // namespace

int PositionToPulse(const MininecState& state, const ANTDEF& model, int element, double fraction) {
  return PulsesAlongWire(state, model, element).Nearest(fraction);
}

void PlaceSources(const MininecState& state, ANTDEF& model, const CRealWires& realWires) {
  for (int s = 0; s < model.SourceCount; ++s) {
    ANTCARD& source = model.Sources[static_cast<std::size_t>(s)];
    const RecordPlace place = PlaceOf(realWires, SourceReference(source));
    // The centre of its segment finds its pulse however the wire was cut: the segment NEC-2
    // feeds.
    source.I5 = place.Found() ? SegmentToPulse(state, model, place.First().RealWire, place.First().First) : 0;
  }
}

std::vector<RecordPulsePlace> RecordPulsePlaces(const MininecState& state, const ANTDEF& model,
                                                const CRealWires& realWires) {
  std::vector<RecordPulsePlace> places;
  const auto add = [&](bool source, int number, const SegmentReference& reference) {
    const RecordPlace place = PlaceOf(realWires, reference);
    if (!place.Found()) return;
    for (const SegmentSpan& span : place.Spans) {
      if (span.RealWire < 0 || span.RealWire >= model.ElementCount) continue;
      const PulsesAlongWire pulses(state, model, span.RealWire);
      const int segments = ElementSegments(model, span.RealWire);
      const double length = pulses.WireLength();
      for (const int segment : span.First == span.Last ? std::vector{span.First} : std::vector{span.First, span.Last}) {
        const float along = pulses.Along(pulses.Nearest(SegmentPlace(segment, segments)));
        if (along < 0.0f) continue;
        places.push_back({source, number, realWires.Wires[static_cast<std::size_t>(span.RealWire)].Tag, segment,
                          segments, length, SegmentPlace(segment, segments) * length, static_cast<double>(along)});
      }
    }
  };
  for (int s = 0; s < std::clamp(model.SourceCount, 0, kSourceCapacity); ++s)
    add(true, s + 1, SourceReference(model.Sources[static_cast<std::size_t>(s)]));
  for (int l = 0; l < std::clamp(model.LoadCount, 0, kLoadCapacity); ++l) {
    const ANTCARD& load = model.Loads[static_cast<std::size_t>(l)];
    if (load.Flag == 0 || load.I1 == LoadType::RlcPerMetreSeries || load.I1 == LoadType::RlcPerMetreParallel ||
        load.I1 == LoadType::Conductivity || load.I1 == LoadType::CoaxTransformer)
      continue;
    add(false, l + 1, LoadReference(load));
  }
  return places;
}

double SourceShiftShare(const RecordPulsePlace& place, double wavelength) {
  if (!place.Source || !(wavelength > 0.0)) return 0.0;
  const double k = 2.0 * std::numbers::pi / wavelength;
  const double shift = std::fabs(place.Along - place.Centre);
  // A shift within the points' rounding is none (a centre-fed wire's pulse at its centre).
  if (shift <= 1e-4 * place.WireLength) return 0.0;
  const double end = std::max(std::min(place.Centre, place.WireLength - place.Centre), 1e-9 * place.WireLength);
  const double tangent = std::fabs(std::tan(k * end));
  return tangent > 0.0 ? 2.0 * k * shift / tangent : std::numeric_limits<double>::infinity();
}

std::vector<std::string> OffCentrePulseLines(const MininecState& state, const ANTDEF& model,
                                             const CRealWires& realWires) {
  std::vector<std::string> lines;
  const std::vector<RecordPulsePlace> places = RecordPulsePlaces(state, model, realWires);
  // One line a record: of its first segment beyond the limits.
  bool said_source = false;
  int said = 0;
  for (const RecordPulsePlace& place : places) {
    if (said == place.Number && said_source == place.Source) continue;
    const bool quarter = std::fabs(place.Along - place.Centre) > 0.25 * place.WireLength / place.Segments;
    if (!quarter && !(SourceShiftShare(place, state.Wavelength) > kSourceShiftShare)) continue;
    lines.push_back(FormatText(
        "MININEC calculates %s %d at %.2f m along wire %d, not at the centre of its segment %d (%.2f m): its "
        "division of the wire has no pulse nearer, and the results follow that place; on a wire of its own it "
        "sits where it is given",
        place.Source ? "source" : "load", place.Number, place.Along, place.Wire, place.Segment, place.Centre));
    said = place.Number;
    said_source = place.Source;
  }
  return lines;
}

int SegmentToPulse(const MininecState& state, const ANTDEF& model, int element, int segment) {
  if (element < 0 || element >= model.ElementCount) return 0;
  return PositionToPulse(state, model, element, SegmentFraction(model, element, segment));
}

std::vector<PulseRun> SegmentsToPulses(const MininecState& state, const ANTDEF& model, int element, int first,
                                       int last) {
  std::vector<PulseRun> runs;
  if (element < 0 || element >= model.ElementCount || first > last) return runs;
  const PulsesAlongWire pulses(state, model, element);
  const auto pulse_of = [&](int segment) { return pulses.Nearest(SegmentFraction(model, element, segment)); };
  // The nearest pulse moves on along the wire as the segment does, so the segments of one
  // pulse are one run: its end is found by doubling steps, then halving them, at a cost of
  // a few pulse searches a run whatever the count of segments.
  for (std::int64_t segment = first; segment <= last;) {
    const int pulse = pulse_of(static_cast<int>(segment));
    std::int64_t inside = segment;  // the last segment known to be on the pulse
    std::int64_t step = 1;
    std::int64_t beyond = static_cast<std::int64_t>(last) + 1;  // the first known not to be, or past the range
    while (inside + step < beyond && pulse_of(static_cast<int>(inside + step)) == pulse) {
      inside += step;
      step *= 2;
    }
    beyond = std::min(beyond, inside + step);
    while (beyond - inside > 1) {
      const std::int64_t middle = inside + (beyond - inside) / 2;
      (pulse_of(static_cast<int>(middle)) == pulse ? inside : beyond) = middle;
    }
    runs.push_back({pulse, static_cast<int>(inside - segment + 1)});
    segment = inside + 1;
  }
  return runs;
}

}  // namespace vorlix
