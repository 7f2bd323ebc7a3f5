#include "mininec/mininec_distributed_loads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <utility>

#include "mininec/mininec_vector.h"
#include "model/records/load_q.h"
#include "model/records/wire_conductivity.h"
#include "numeric/wire_internal_impedance.h"

namespace vorlix {

namespace {

// A half-segment of a pulse: its wire (0 for the image half at the ground, which is no
// conductor) and its span in metres from that wire's first end.
struct HalfSegment {
  int Wire = 0;
  double From = 0.0;
  double To = 0.0;
};

double WireLength(const MininecWire& wire) { return Length(Subtract(wire.End2, wire.End1)); }

// The half-segment that connection code c of wire w adds beyond its first end (at_end1) or
// its last: the ground's image, or the half of wire |c| at the end that meets it.
HalfSegment HalfBeyond(const MininecState& state, int w, int c, bool at_end1) {
  if (c == -w) return {};
  const MininecWire& other = state.Wire(std::abs(c));
  const double length = WireLength(other);
  // -v meets the same-named end of wire v, +v the other one.
  const bool at_other_start = at_end1 == (c < 0);
  return at_other_start ? HalfSegment{std::abs(c), 0.0, other.S / 2.0}
                        : HalfSegment{std::abs(c), length - other.S / 2.0, length};
}

std::array<HalfSegment, 2> PulseHalves(const MininecState& state, int p) {
  const int w = state.PulseWire[static_cast<std::size_t>(p)];
  const MininecWire& wire = state.Wire(w);
  const int segments = wire.PulsesUpTo - wire.PulsesBefore + 1 - (wire.Code1 != 0 ? 1 : 0) - (wire.Code2 != 0 ? 1 : 0);
  // The pulse's centre is point k of the wire's segments (0 its first end).
  const int k = p - wire.PulsesBefore + (wire.Code1 != 0 ? 0 : 1);
  const double s = wire.S;
  return {k == 0 ? HalfBeyond(state, w, wire.Code1, true) : HalfSegment{w, (k - 0.5) * s, k * s},
          k == segments ? HalfBeyond(state, w, wire.Code2, false) : HalfSegment{w, k * s, (k + 0.5) * s}};
}

// Where each calculation wire starts along its real wire, and the real wire's length.
struct ElementSpans {
  std::vector<double> Offset;         // per calculation wire
  std::vector<double> ElementLength;  // per calculation wire: of its whole real wire
};

ElementSpans SpansOf(const MininecState& state, const ANTDEF& model) {
  ElementSpans spans;
  const auto count = static_cast<std::size_t>(state.WireCount());
  spans.Offset.assign(count, 0.0);
  spans.ElementLength.assign(count, 0.0);
  std::size_t first = 0;
  for (std::size_t w = 0; w < count; ++w) {
    const int element = model.CalcWires[w].ElementIndex;
    if (w > 0 && model.CalcWires[w - 1].ElementIndex == element) {
      spans.Offset[w] = spans.Offset[w - 1] + WireLength(state.Wires[w - 1]);
    } else {
      first = w;
    }
    const double end = spans.Offset[w] + WireLength(state.Wires[w]);
    for (std::size_t v = first; v <= w; ++v) spans.ElementLength[v] = end;
  }
  return spans;
}

// The wire the list shows calculation wire w (from 1) of.
int WireNumber(const ANTDEF& model, int w) {
  return model.Elements[static_cast<std::size_t>(model.CalcWires[static_cast<std::size_t>(w - 1)].ElementIndex)].I1;
}

// Whether the place covers the middle of half h: the middle lies within a span of its real
// wire, counted in that wire's segments (a piece of an arc or helix is one).
bool Covers(const ANTDEF& model, const ElementSpans& spans, const RecordPlace& place, const HalfSegment& h) {
  const auto w = static_cast<std::size_t>(h.Wire - 1);
  const int element = model.CalcWires[w].ElementIndex;
  if (element < 0 || element >= model.ElementCount) return false;
  const ANTCARD& wire = model.Elements[static_cast<std::size_t>(element)];
  const int segments = wire.Kind == CardKind::GW ? wire.I2 : 1;
  if (segments < 1) return false;
  const double along = (spans.Offset[w] + (h.From + h.To) / 2.0) / spans.ElementLength[w] * segments;
  return std::any_of(place.Spans.begin(), place.Spans.end(), [&](const SegmentSpan& span) {
    return span.RealWire == element && along >= span.First - 1 && along <= span.Last;
  });
}

}  // namespace

bool IsDistributedLoadType(int type) {
  return type == LoadType::RlcPerMetreSeries || type == LoadType::RlcPerMetreParallel || type == LoadType::Conductivity;
}

DistributedLoad DistributedLoadPulses(const MininecState& state, const ANTDEF& model, const ANTCARD& card,
                                      const RecordPlace& place) {
  const double f = state.Frequency;
  const double omega = 2.0 * 3.141592653589793 * f * 1e6;
  const double lambda = state.Wavelength;
  const double r = LoadResistance(card, f), l = card.F2, c = card.F3;
  const bool conductivity = card.I1 == LoadType::Conductivity;
  if (conductivity)
    if (std::string fault = WireConductivityFault(r); !fault.empty()) return {{}, std::move(fault)};
  const ElementSpans spans = SpansOf(state, model);
  std::vector<MininecLoad> loads;
  for (int p = 0; p < state.PulseCount(); ++p) {
    double length = 0.0;            // of the pulse the load covers
    std::complex<double> skin = 0;  // the conductivity's internal impedance over it
    for (const HalfSegment& h : PulseHalves(state, p)) {
      if (h.Wire == 0 || !Covers(model, spans, place, h)) continue;
      const double part = h.To - h.From;
      length += part;
      const double radius = state.Wire(h.Wire).a;
      if (!conductivity || !(radius > 0.0)) continue;
      if (std::string fault = ThinWireFault(WireNumber(model, h.Wire), radius, r, f); !fault.empty())
        return {{}, std::move(fault)};
      skin += RoundWireInternalImpedance(r * lambda, radius / lambda) / lambda * part;
    }
    if (!(length > 0.0)) continue;
    std::complex<double> z = skin;
    if (card.I1 == LoadType::RlcPerMetreSeries) {
      z = std::complex<double>(r, omega * l) * length;
      if (c != 0.0) z += 1.0 / std::complex<double>(0.0, omega * c * length);
    } else if (card.I1 == LoadType::RlcPerMetreParallel) {
      std::complex<double> y = 0.0;
      if (r != 0.0) y += 1.0 / (r * length);
      if (l != 0.0) y += 1.0 / std::complex<double>(0.0, omega * l * length);
      if (c != 0.0) y += std::complex<double>(0.0, omega * c * length);
      if (y == 0.0) continue;  // no element: an open across nothing
      z = 1.0 / y;
    }
    MininecLoad load;
    load.Enabled = true;
    load.HasImpedance = true;
    load.Pulse = p + 1;
    load.R = static_cast<float>(z.real());
    load.X = static_cast<float>(z.imag());
    loads.push_back(load);
  }
  return {std::move(loads), {}};
}

}  // namespace vorlix
