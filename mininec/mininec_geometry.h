#pragma once
// From the working model's calculation wires to the engine's geometry: ground media,
// wire ends with their connections to each other and to the ground, current pulses and
// their points, and the pulses that carry the sources and loads.
#include <optional>
#include <string>
#include <vector>

#include "mininec/mininec_refusal.h"
#include "mininec/mininec_state.h"
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "platform/core/host.h"

namespace vorlix {

// Ground sign, kind, media zones and radial screen from the model's environment block.
void SetupGroundMedia(MininecState& state, const ANTDEF& model);

// Builds wires, pulses and points. Raises the segment count of a free wire in the model
// by one. False after a logged geometry error (zero-length wire, wire under the ground,
// more pulses than the limit), which is also described in refusal when one is given.
bool WiresToPulses(MininecState& state, ANTDEF& model, const EngineHost& host, MininecRefusal* refusal = nullptr);

// Two real wires (the model's elements, 0-based) in one place (model/wires/coincident_wires.h)
// as the engine holds them (single precision, with the added height): Element the later
// one; SameEnds when their two ends are alike, else one lies along the other. A straight
// real wire reaches from its first to its last calculation wire, whatever pieces its
// radius had it cut into; an arc or helix is each of its pieces.
struct CoincidentWires {
  int Element = 0;
  int Earlier = 0;
  bool SameEnds = true;
};
// The pair whose later wire comes first; nullopt when no two wires are in one place.
std::optional<CoincidentWires> FindCoincidentWires(const MininecState& state, const ANTDEF& model);

// Writes each calculation wire's first pulse and first and last point numbers.
void MapPulses(const MininecState& state, ANTDEF& model);

// The pulse (1-based) nearest to the position fraction along the real wire element,
// 0 when the element has no pulse.
int PositionToPulse(const MininecState& state, const ANTDEF& model, int element, double fraction);

// Writes the pulse of every source into I5 (0: the source sits on no pulse), placed on the
// wire record_place.h finds for it in the real wires the working model was built from.
void PlaceSources(const MininecState& state, ANTDEF& model, const CRealWires& realWires);

// Where the method puts a source or a lumped load against where the model gives it: the
// centre of its segment (of each end segment of a range) and the nearest pulse.
struct RecordPulsePlace {
  bool Source = false;      // a source, or a load
  int Number = 0;           // in its list, from 1
  int Wire = 0;             // the real wire's tag
  int Segment = 0;          // from 1
  int Segments = 0;         // of the real wire in the model
  double WireLength = 0.0;  // m
  double Centre = 0.0;      // m along the wire, the segment's centre
  double Along = 0.0;       // m along the wire, the pulse's
};
// Each enabled source's, and each lumped load's, first and last segment.
std::vector<RecordPulsePlace> RecordPulsePlaces(const MininecState& state, const ANTDEF& model,
                                                const CRealWires& realWires);

// How far, as a share of itself, a source's impedance moves between its pulse and its
// segment's centre, estimated from a free end's standing wave: 2 k shift |cot(k x)|, x the
// distance from the segment's centre to the wire's nearer end.
double SourceShiftShare(const RecordPulsePlace& place, double wavelength);

// The largest estimated move that MININEC's place of a source may make without a note.
inline constexpr double kSourceShiftShare = 0.03;

// A line for each source and lumped load whose pulse lies more than a quarter of its segment
// from the segment's centre, and for each source whose pulse lies far enough from its
// segment's centre to move its impedance by more than kSourceShiftShare however long the
// segment: where the method puts it instead, once per record.
std::vector<std::string> OffCentrePulseLines(const MininecState& state, const ANTDEF& model,
                                             const CRealWires& realWires);

// The pulse (1-based) nearest the centre of segment `segment` (from 1) of the real wire
// element, as a source or a lumped load there takes it; 0 when the element has none.
int SegmentToPulse(const MininecState& state, const ANTDEF& model, int element, int segment);

// The segments first to last of the real wire element, run by run of those one pulse
// carries (SegmentToPulse), in their order: one run per pulse, however many segments the
// model gives the wire.
struct PulseRun {
  int Pulse = 0;     // 1-based; 0: off the wire's pulses
  int Segments = 0;  // of the range, on that pulse
  bool operator==(const PulseRun&) const = default;
};
std::vector<PulseRun> SegmentsToPulses(const MininecState& state, const ANTDEF& model, int element, int first,
                                       int last);

}  // namespace vorlix
