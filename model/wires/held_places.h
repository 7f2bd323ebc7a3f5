#pragma once
// Every record that sits on the wires (a source, a load, an end of a transmission line or
// network), on whatever tag it is given (a wire's, a copy's, a tag several wires share, or tag
// 0, which counts the model's calculated segments), held by its place on the antenna across a
// change that renumbers segments: a new segmentation, a wire turned end for end, wires added or
// deleted, a wire no longer calculated, a scale or a move. A place is the wire, known by the
// element that made it (wire_counting.h, ChangeLog), and the centre of each segment along it;
// once the change is done the record's tag and segment numbers are written again from it, in
// the form the record was given in. The document holds every record at its one gate
// (Document::Change); no other step translates a record's numbers.
//
// Written back,
//   - a point (a source, an end of a line, a load on one segment) goes to the segment its
//     centre now lies in, mirrored first on a turned wire;
//   - each segment of a lumped range (an impedance on each segment) keeps its load where it
//     sat, on the new segment nearest its old centre, and loads that meet on one segment add
//     in series; a range the new segments cannot hold as one record becomes single-segment
//     records;
//   - a range per metre keeps its extent along each of its wires;
//   - a load on the whole of a tag follows its wires' tag, and one on every wire stays;
//   - a record whose wire was deleted goes with it;
//   - a record whose wire is not calculated any more keeps its segment on that wire where its
//     tag names that wire alone, and is parked otherwise (tag 0, a tag that calculated wires
//     share): it keeps its numbers, Start names it, and it is written again once its wire is
//     calculated.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/records/change_log.h"
#include "model/wires/moved_ranges.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_lists.h"
#include "model/wires/wire_counting.h"

namespace vorlix {

// A wire a record sat on, as the hold found it.
struct HeldWire {
  WireKey key;
  int origin = -1;              // the element it is a copy of, which a turn follows
  std::int32_t tag = 0;         // its tag when held
  int segments = 0;             // the segments the held numbers count (a curve: its pieces)
  bool piece_of_curve = false;  // a segment of an arc or helix: found again by its place along the curve
};

// A place on a wire: for a segment of an arc or helix, along the whole curve.
struct HeldPoint {
  HeldWire wire;
  double place = 0.5;
};

// Segments first..last of a wire of `wire.segments`, each with a load of its own; on a curve
// one piece, at `place` along the curve.
struct HeldSpan {
  HeldWire wire;
  int first = 1;
  int last = 1;
  double place = 0.5;
  SegmentRange given;  // its numbers in the record's own counting
};

// The part of a wire a load per metre covers.
struct HeldExtent {
  HeldWire wire;
  double from = 0.0;
  double to = 1.0;
  SegmentRange given;  // its numbers in the record's own counting
};

// One reference of a record (a line or network has one at each end) as held.
struct HeldEnd {
  enum class Shape {
    AsIs,         // not on segments the hold can follow: written as it is
    Point,        // one segment
    Lumped,       // an impedance on each of several segments
    Distributed,  // per metre over a range
    Tag,          // the whole of a tag, or a tag whose segment numbers name no segment: the tag follows
  };
  Shape shape = Shape::AsIs;
  bool absolute = false;  // given on tag 0
  std::int32_t tag = 0;
  SegmentRange given;               // the numbers given, for the memo
  std::vector<HeldPoint> points;    // Point: one
  std::vector<HeldSpan> spans;      // Lumped: the segments on each wire, in the order counted
  std::vector<HeldExtent> extents;  // Distributed
  std::vector<HeldWire> tag_wires;  // Tag
};

// A record as held: its words (the values follow the edit) and its references.
struct HeldRecord {
  ANTCARD record;
  LoadValueTable table;  // a load's
  std::array<HeldEnd, 2> ends;
  int end_count = 1;  // 2 for a line or network
};

// A record no number can place (or one kept on a wire not calculated), held on the wires as
// they now are.
struct ParkedRecord {
  RecordList list = RecordList::Source;
  int index = 0;     // in its list after the change
  ANTCARD record;    // as it stays in the list
  std::string text;  // why Start cannot run it (empty for a kept one)
  HeldRecord held;
};

// The wire real wire `realWire` of `wires` is, as a hold keeps it.
HeldWire HeldWireAt(const CRealWires& wires, int realWire);

class HeldPlaces {
 public:
  // Reads where every record of `records` sits on `wires`, the real wires the model holding
  // them was built into (nothing is built).
  HeldPlaces(const RecordLists& records, const CRealWires& wires);

  // The edit left the lists as `edited`. A record whose place words it changed (SamePlaceWords),
  // and every record of a list whose length it changed, is the edit's: written as the edit left
  // it. A record whose values alone changed keeps its place with its new values.
  void TakeEdited(const RecordLists& edited);

  // The records `own` names (list, index) are another source's, written as `lists` holds them;
  // so is every record of a list whose length differs. The others keep their places with the
  // values `lists` gives them.
  void TakeOwn(const RecordLists& lists, const std::function<bool(RecordList, int)>& own);

  // A parked record that is still as it was parked is held where it was parked.
  void TakeParked(const std::vector<ParkedRecord>& parked);

  struct Outcome {
    std::vector<std::string> notes;  // records given on tag 0 that went with their deleted wires
    MovedRanges moved;
    std::vector<ParkedRecord> parked;
    // Records numbered on wires not calculated, which their tags name alone: they keep the
    // places held, not the numbers, until their wires are calculated again.
    std::vector<ParkedRecord> kept;
  };
  // After the change: `wires` are the model's elements carried out as the change left them
  // (ExpandElements) and `log` says what the change did to the elements. Writes every record
  // list of the model again from the places held.
  [[nodiscard]] Outcome WriteBack(ANTDEF& model, const CRealWires& wires, const ChangeLog& log) const;

 private:
  std::array<std::vector<HeldRecord>, 4> held_;  // by RecordList
};

// The records that lie only on the wires element `element` made and the copies later cards
// make of them (read from the real wires the model was built into): those its deletion takes
// with it.
struct RecordsOnElement {
  std::vector<int> sources;
  std::vector<int> loads;
  std::vector<int> lines;
};
RecordsOnElement RecordsOnlyOn(const ANTDEF& model, const CRealWires& wires, int element);

// Turns the wires that end on the ground plane to start there (ANTDEF::ReverseWires), every
// record keeping its place. Asks first whether a wire turns; `wires` is scratch for the
// expansions. What became of the records, for a model outside the document's gate.
HeldPlaces::Outcome TurnGroundedWires(ANTDEF& model, CRealWires& wires);

// ANTDEF::AutoSegment of a model outside the document (one a file gives, segmented again as it
// is read): its records keep their places as the document's gate keeps them. What became of
// them, for the reader to say.
HeldPlaces::Outcome AutoSegmentHoldingPlaces(ANTDEF& model, SegmentedWires which = SegmentedWires::Every);

}  // namespace vorlix
