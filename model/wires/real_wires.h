#pragma once
// The model expanded into straight real wires: every GW card is one real wire, arcs and
// helices become one real wire per segment, and GM, GR and GX cards are carried out
// (moves in place, copies appended) as a NEC-2 deck defines them. This is the one expansion
// of the structure cards: the 2-D view, the wire editors, the MININEC calculation-wire
// builder and the NEC-2 structure all take their wires from it, so no card can be drawn one
// way and calculated another.
//
// Ownership: the document's store, TheRealWires, rebuilt from scratch by every
// BuildRealWires. All tables have fixed capacities sized once at construction, so a
// rebuild after each edit allocates nothing (apart from the summary lines); every append
// checks its capacity and a model that would need more is cut off (Overflow).
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/records/antdef.h"
#include "model/text/text_table.h"
#include "model/wires/stack_plan.h"
#include "platform/core/text_lines.h"

namespace vorlix {

inline constexpr int kRealWireCapacity = 22500;
inline constexpr int kNumberedWireCapacity = 10000;
inline constexpr int kCopyGroupCapacity = 100;  // GM records
inline constexpr int kElementCheckByteCount = kModelWireCapacity;

// The stores of the build, of which a model may need more than they hold.
enum class WireStore {
  None,
  RealWires,      // the real wires, kRealWireCapacity
  NumberedWires,  // the wires the user counts, kNumberedWireCapacity
  CopyGroups,     // the GM records' groups, kCopyGroupCapacity
};
// The capacity of a store (0 for None).
int CapacityOf(WireStore store);

struct WirePoint {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;

  bool operator==(const WirePoint&) const = default;
};

// One straight real wire.
struct REALWIRE {
  std::int32_t Kind = 0;            // card kind of its origin: GW 9, GA 3 (arc piece), GH 5 (helix piece)
  std::int32_t Tag = 0;             // copies carry the incremented tag
  std::int32_t Segments = 0;        // GW: the card's I2; arc/helix: the first piece holds the card's
                                    // segment count, piece k >= 1 holds -(k + 1)
  std::int32_t OriginTag = 0;       // tag of the element it came from (copies keep the source's value)
  std::int32_t SegmentSetting = 0;  // GW: the card's I2 as entered; pieces: 0
  double X1 = 0.0;
  double Y1 = 0.0;
  double Z1 = 0.0;
  double X2 = 0.0;
  double Y2 = 0.0;
  double Z2 = 0.0;
  double Radius = 0.0;         // m; negative: taper-set id
  std::int32_t Enabled = 0;    // GW: the card's flag byte; pieces: 1
  std::int32_t CheckMark = 0;  // GW: the card's I4; pieces: 0
  std::uint8_t IsCopy = 0;     // 1 for a wire made by a GM or GX card
  std::int32_t Element = -1;   // the element it came from (a copy: that of the wire copied)

  WirePoint End1() const { return {X1, Y1, Z1}; }
  WirePoint End2() const { return {X2, Y2, Z2}; }
  WirePoint Middle() const { return {(X1 + X2) / 2.0, (Y1 + Y2) / 2.0, (Z1 + Z2) / 2.0}; }
};

// A real wire the user counts: the wires whose Segments field is positive, in order.
struct NumberedWire {
  std::int32_t RealWire = 0;  // 1-based number of the REALWIRE
  std::int32_t Tag = 0;
};

// The real wires one GM card moved or copied from: [First, End).
struct CopyGroup {
  std::int32_t First = 0;
  std::int32_t End = 0;
};

struct LineEndPoints {
  WirePoint End1;
  WirePoint End2;
};

// A segment that a GX card's mirror plane holds or cuts: it would meet its own image, which
// NEC-2 refuses. Found as the card is carried out, before later cards move the wires.
struct MirrorPlaneFault {
  std::int32_t Element = -1;  // the GX card; -1 when no segment meets a mirror plane
  std::int32_t Wire = -1;     // the real wire
  std::int32_t Segment = 0;   // its segment, from 1, as a division into equal segments counts it
};

class CRealWires {
 public:
  CRealWires();  // sizes the two large tables once and takes the labels

  // m, lowest z of all real wires (without the added height): the extent the view draws. Where
  // the model stands for a calculation its calculated wires decide (ground_placement.h).
  double LowestZ = 0.0;
  // The view's labels of the program's texts, which the store is made with.
  std::array<std::array<char, kLabelBufferSize>, kCopiedLabelCount> Labels = {};

  std::vector<REALWIRE> Wires;  // kRealWireCapacity entries, Count in use
  std::int32_t Count = 0;
  // The wires in use: Count kept within the entries there are.
  int UsedWireCount() const { return std::clamp<int>(Count, 0, static_cast<int>(Wires.size())); }
  // The centre of the segment of source i and load i: the model's own records first, then
  // their repeats on every stack copy in the plan's order (record copy x per-copy count + i).
  std::array<WirePoint, kSourceCapacity> SourcePoints = {};
  std::array<WirePoint, kLoadCapacity> LoadPoints = {};
  std::vector<NumberedWire> NumberedWires;  // kNumberedWireCapacity entries
  std::int32_t NumberedWireCount = 0;
  std::array<CopyGroup, kCopyGroupCapacity> CopyGroups = {};
  std::int32_t CopyGroupCount = 0;
  std::array<LineEndPoints, kLineCapacity> LineEnds = {};  // segment centres of both ends of line i
  std::int32_t WireTotal = 0;                              // "Wires = %d"
  std::int32_t SegmentTotal = 0;                           // "Segments = %d"
  std::int32_t DrawCount = 0;                              // items the view draws; Count after every build
  // Per element: the real wires present once it was carried out (kElementCapacity entries,
  // the model's element count in use). Element e made wires [ElementWireEnd[e - 1],
  // ElementWireEnd[e]); the stack copies follow the last element's.
  std::vector<std::int32_t> ElementWireEnd;
  std::int32_t ElementCount = 0;  // the elements carried out: ElementWireEnd's entries in use
  MirrorPlaneFault MirrorFault;   // the first enabled wire that meets a mirror plane
  // The real wires of the antenna itself; the stack's copies follow them.
  std::int32_t AntennaCount = 0;
  // The plan of the model's stack the build drew (one copy for a model without a stack); none
  // when its copies do not fit the model, which then can be neither drawn nor calculated.
  std::optional<StackPlan> Stack;
  // The first store the model needed more of than it holds: the build was cut there.
  WireStore Overflow = WireStore::None;
  bool Overflowed() const { return Overflow != WireStore::None; }

  // The copies drawn, the antenna included.
  int StackCopies() const { return Stack ? Stack->Copies : 1; }
};

// Rebuilds the store from the model: expands the elements, makes the copies of the model's
// stack by its plan, places sources, loads, lines and networks (I6 of placed sources and loads
// becomes the carrying real wire + 1, see antdef.h; each placed record's position words hold
// the centre of its segment, SegmentPlace), marks the
// repeats of the sources and loads on the stack's copies and replaces summary by the five
// summary lines.
void BuildRealWires(CRealWires& realWires, ANTDEF& model, TextLines& summary);

// The first step of the build, alone: the elements carried out into the antenna's real wires
// (ElementWireEnd, AntennaCount), without the stack, the records' places or the summary. What
// a change reads of each wire's ends and segments to follow the records on it.
void ExpandElements(CRealWires& realWires, const ANTDEF& model);
// The rest of the build, on real wires ExpandElements made from `model`: BuildRealWires is the
// two in turn.
void CompleteRealWires(CRealWires& realWires, ANTDEF& model, TextLines& summary);

// The tag step of the stack of the model realWires were built from: above every tag of the
// antenna (its real wires, arcs, helices and GM, GR and GX copies included) and at least the
// element count, so that no copy meets a tag of another.
std::int32_t StackTagStep(const ANTDEF& model, const CRealWires& realWires);
// The same for a model whose real wires are not built (a reader's): builds them for a copy.
std::int32_t StackTagStep(const ANTDEF& model);
// What one copy of the model's stack holds (ContentsOf) with the tag step, the segment numbers
// its records on tag 0 ask for and its value-table load on every wire, from the antenna's real
// wires: what the stack dialog and a run's plan are held to. (A file's reader holds a stack to
// ContentsOf alone: a model whose records on tag 0 no stack can repeat opens, drawn without its
// copies, and Start names them.)
StackContents StackContentsOf(const ANTDEF& model, const CRealWires& realWires);
// The same for a model whose real wires are not built: builds them for a copy.
StackContents StackContentsOf(const ANTDEF& model);
// The plan of the model's stack for the antenna of realWires: PlanStack with its tag step
// and its calculated segments, which the repeats of records on tag 0 count.
std::optional<StackPlan> PlanModelStack(const ANTDEF& model, const CRealWires& realWires);

// The box the real wires lie in (Low above High when there are none).
struct WireExtent {
  WirePoint Low{100000.0, 100000.0, 100000.0};
  WirePoint High{-100000.0, -100000.0, -100000.0};

  bool operator==(const WireExtent&) const = default;
};
WireExtent ExtentOf(const CRealWires& realWires);
// The lowest z of all real wires into LowestZ.
void ComputeExtent(CRealWires& realWires);
// The middle of the real wires' extent, its z measured from their lowest z.
WirePoint ExtentCentre(const CRealWires& realWires);

// Store the centre of the first segment source / load i sits on (record_place.h), and those
// of its repeats on the stack's copies, and return the carrying real wire, -1 when none (the
// point slot then stays as it was).
int MapSourcePoint(CRealWires& realWires, int i, const ANTCARD& source);
int MapLoadPoint(CRealWires& realWires, int i, const ANTCARD& load);
// Both ends of line or network i: (I1, I2) and (I3, I4), and those of its repeats on the
// stack's copies; returns the two real wires.
std::pair<int, int> MapLineEnds(CRealWires& realWires, int i, const ANTCARD& line);

// The first real wire of a wire, arc or helix tagged with a GM card's first tag (F7,
// truncated): the wires from it on are moved or copied. 0 (all) for a first tag of 0 or
// below, and for a tag no wire has.
int FirstWireOfTag(const CRealWires& realWires, double tagField);

// The summary line of a store the model needed more of than it holds; empty when none.
std::string StoreLimitLine(const CRealWires& realWires);

// The expansion steps. Each appends within kRealWireCapacity and sets Overflow when cut.
// Wires and segments a GM copy card adds to the totals.
struct AddedTotals {
  std::int64_t Wires = 0;
  std::int64_t Segments = 0;
};
// p := Rz(F3) Ry(F2) Rx(F1) p + (F4, F5, F6) for both ends (angles in degrees).
void RotateTranslatePair(const ANTCARD& card, REALWIRE& wire);
AddedTotals ApplyGmCard(CRealWires& realWires, const ANTCARD& card);
void ApplyGmMove(CRealWires& realWires, const ANTCARD& card);
AddedTotals ApplyGmCopies(CRealWires& realWires, const ANTCARD& card);
// Turned copies of every real wire present.
void ApplyGrCard(CRealWires& realWires, const ANTCARD& card);
// Mirror copies of every real wire present, in the planes the decimal digits of I2 name
// (hundreds X, tens Y, units Z; any digit but 0 counts).
void ApplyGxCard(CRealWires& realWires, const ANTCARD& card);
// Return the pieces appended (0 for a card without segments or with a degenerate shape).
int ApplyGaCard(CRealWires& realWires, const ANTCARD& card);
int ApplyGhCard(CRealWires& realWires, const ANTCARD& card);

}  // namespace vorlix
