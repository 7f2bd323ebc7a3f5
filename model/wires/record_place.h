#pragma once
// Where a source, a load or an end of a transmission line or network sits on the model's
// wires: the one reading of a record's wire tag and segment numbers. The pages, the view's
// marks, both engines' preparations, the stack plan's repeats and the deck import take it
// from here, so a record is shown, drawn and calculated in one place.
//
// As in a NEC-2 deck, a tag names the wires that carry it and counts its segments on through
// them in order; tag 0 counts the model's calculated segments in order (an absolute segment
// number), and a load on tag 0 whose segment numbers are both 0 covers every wire. Only
// calculated wires (their "Conductor" box ticked) hold segments to count; a straight wire
// holds its segment count, each piece of an arc or helix one segment.
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/antcard.h"
#include "model/wires/real_wires.h"

namespace vorlix {

// What a record names: a tag and segments First..Last of it (Last = First for a point).
struct SegmentReference {
  std::int32_t Tag = 0;
  std::int32_t First = 0;
  std::int32_t Last = 0;
  // A load: a first segment of 0 covers the whole tag (tag 0: every wire, or segments
  // 1..Last when Last is above 0).
  bool ZeroMeansAll = false;

  bool operator==(const SegmentReference&) const = default;
};
SegmentReference SourceReference(const ANTCARD& source);
SegmentReference LoadReference(const ANTCARD& load);
// End 0 (I1, I2) or end 1 (I3, I4) of a transmission line or network.
SegmentReference TwoPortEndReference(const ANTCARD& twoPort, int end);

// Segments First..Last (from 1) of one real wire.
struct SegmentSpan {
  int RealWire = -1;
  int First = 0;
  int Last = 0;

  bool operator==(const SegmentSpan&) const = default;
};

// Why a record sits on no segment.
enum class PlaceFault {
  None,
  NoWire,           // its tag names no wire of the model
  NotCalculated,    // its tag names wires, none of them calculated
  SegmentOffTag,    // a segment outside 1..the segments of its tag
  SegmentOffModel,  // an absolute segment outside 1..the model's calculated segments
};

struct RecordPlace {
  SegmentReference Reference;
  int Copy = 0;  // the stack copy whose wires it was placed on, 0 the antenna
  PlaceFault Fault = PlaceFault::None;
  std::vector<SegmentSpan> Spans;  // the segments covered, in the order they are counted
  // The segments counted: those of the tag, or of the model (the copy) for tag 0.
  std::int64_t SegmentsCounted = 0;
  bool EveryWire = false;  // a load on tag 0 with both segment numbers 0

  bool Found() const { return Fault == PlaceFault::None && !Spans.empty(); }
  bool Absolute() const { return Reference.Tag == 0; }
  // The first segment covered ({-1, 0, 0} when none).
  SegmentSpan First() const { return Spans.empty() ? SegmentSpan{} : Spans.front(); }
  // A single segment.
  bool OneSegment() const { return Spans.size() == 1 && Spans.front().First == Spans.front().Last; }
};

// The place of a reference on copy `copy` of the stack the real wires were built with: the
// copy's own wires (its tags raised as the plan raises them, its segments counted among its
// own). A model without a stack has its antenna alone, copy 0.
RecordPlace PlaceOf(const CRealWires& realWires, const SegmentReference& reference, int copy = 0);

// The segment number a place without segments asks for that is not there: its first when
// that is below 1, else its last (a load on tag 0 from segment 0 counts from 1).
std::int64_t OffendingSegment(const RecordPlace& place);

// The model's calculated segments on copy `copy` (tag 0 counts them).
std::int64_t CalculatedSegments(const CRealWires& realWires, int copy = 0);

// The segments one real wire holds in the counting: a calculated straight wire its segment
// count, a calculated piece of an arc or helix 1, any other 0.
int SegmentsOfRealWire(const REALWIRE& wire);
// The same whether or not the wire is calculated.
int SegmentsNamedByRealWire(const REALWIRE& wire);

// Where a reference on a tag none of whose wires is calculated lies: its segments counted
// through every wire of the tag, as the deck counts them (empty when the tag has a calculated
// wire, or the reference names no segment of it). No run takes such a place; it is what the
// record keeps until its wires are calculated again.
std::vector<SegmentSpan> SpansOnUncalculatedTag(const CRealWires& realWires, const SegmentReference& reference);

// The wire of the first segment a found place covers, by its tag, and that segment's number
// on it (an arc or helix counts its pieces).
struct SegmentOnWire {
  std::int32_t Tag = 0;
  int Segment = 0;
};
SegmentOnWire FirstSegmentOnWire(const CRealWires& realWires, const RecordPlace& place);

// The centre of segment `segment` (from 1) of real wire `realWire`.
WirePoint SegmentCentre(const CRealWires& realWires, int realWire, int segment);

// What a found place covers, in the words of the pages: "segment 17 of the model (wire 2,
// segment 6)", "segments 1 to 22 of the model", "all wires", "wire 2, segment 6"; where a
// place without segments would be: "wire 7, which the model does not have", "segment 30 of
// the model, which has segments 1 to 22".
std::string PlaceText(const CRealWires& realWires, const RecordPlace& place);

}  // namespace vorlix
