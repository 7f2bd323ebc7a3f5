#pragma once
// The stack: copies of the whole antenna side by side (shifted along Y by the horizontal
// spacing) and one above the other (along Z by the vertical spacing), standing where the
// model's vertical position says. The model's stack counts, spacings and position are the
// whole stack: the model holds one copy, the antenna, and the stack plan says how the others
// are made: one GM card per direction (horizontal first) and, for a stack centred on the
// antenna, one GM card that moves the whole stack down; each copy's wire tags raised by its tag
// step, and every source, load, transmission line and network repeated on every copy. The real
// wires draw the copies by the plan; the run's copy of the model and "Make new description as
// new antenna" build them into a model by it. Nothing else makes copies.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/records/antcard.h"
#include "model/records/antdef.h"

namespace vorlix {

// Where the vertical copies stand (the model's StackMode; any other value reads as Centred).
enum class StackPosition {
  Centred = 0,  // the middle of the stack at the antenna
  Up = 1,       // the antenna stays; the copies above it
  Down = 2,     // the antenna stays; the copies below it
};
StackPosition StackPositionOf(const ANTDEF& model);

// What one copy of the antenna holds and every copy repeats, and the step of its tags.
struct StackContents {
  std::int64_t Wires = 0;  // the antenna's elements
  std::int64_t Sources = 0;
  std::int64_t Loads = 0;
  std::int64_t Lines = 0;  // transmission lines and networks
  // Copy k's wire tags are the antenna's raised by k x TagStep (StackTagStep, real_wires.h).
  std::int64_t TagStep = 0;
  // What the records on tag 0 ask of a copy's segment numbers, 0 where none names segments:
  // the antenna's calculated segments, or for a number beyond them that number and the
  // segments again (a copy's repeat counts on past the copies before it).
  std::int64_t AbsoluteSegments = 0;
  std::string AbsoluteRecords = {};  // those records: "source 1, load 2"
  // A value-table load on every wire (tag 0 from segment 0): its I4 counts the table's rows,
  // so a copy's repeat could name its first segment alone. "load 3", empty when none.
  std::string EveryWireTable = {};
};
StackContents ContentsOf(const ANTDEF& model, std::int32_t tagStep);

// The one limit rule of a stack: its copies together keep the model's wire limit (the wires
// the editing operations keep) and the lists of sources, loads and lines, their tags stay
// integers (copies x TagStep, above the highest tag of the last copy, at most the largest
// one), so do the segment numbers of their records on tag 0 (copies x AbsoluteSegments), and
// no value-table load covers every wire (a stack has one copy). The first limit a stack of horizontal x vertical copies
// passes, with what it asks for; none when it fits.
enum class StackLimitKind { Wires, Sources, Loads, Lines, Tags, AbsoluteSegments, EveryWireTable };
struct StackLimitExcess {
  StackLimitKind Kind = StackLimitKind::Wires;
  std::int64_t Horizontal = 0;
  std::int64_t Vertical = 0;
  std::int64_t PerCopy = 0;  // records per copy, the tag step or the absolute segments
  std::int64_t Limit = 0;
  std::string Records = {};  // the records on tag 0 it names
};
std::optional<StackLimitExcess> StackLimitExceeded(std::int64_t horizontal, std::int64_t vertical,
                                                   const StackContents& perCopy);
// "3 x 3 copies of 300 wires are 2700 wires; the limit is 2500", "2 x 1 copies of tag step
// 1500000000 take tags up to 3000000000; the largest tag is 2147483647"
std::string StackLimitText(const StackLimitExcess& excess);

// Why the model's stack has no plan for copies of tag step tagStep: "The stack of 1 x 65 copies
// does not fit the model's lists: 1 x 65 copies of 1 source are 65 sources; the limit is 64."
std::string StackRefusalText(const ANTDEF& model, std::int32_t tagStep);

// One direction of the stack: Count copies in a row, each Spacing further along Y
// (horizontal) or Z (vertical, downward for a negative spacing) than the one before, its wire
// tags TagStep higher.
struct StackStep {
  std::int32_t Count = 1;
  double Spacing = 0.0;
  bool Vertical = false;
  std::int32_t TagStep = 0;

  // The GM card that makes the row's copies of everything before it.
  ANTCARD Card() const;
};

struct StackPlan {
  std::array<StackStep, 2> Steps = {};  // horizontal first, then vertical
  int StepCount = 0;
  // m along Z the whole stack is moved once its copies are made (a centred stack), else 0.
  double VerticalShift = 0.0;
  std::int32_t Copies = 1;  // the antenna included
  // The model's own sources, loads and lines, repeated on every other copy.
  std::int32_t SourcesPerCopy = 0;
  std::int32_t LoadsPerCopy = 0;
  std::int32_t LinesPerCopy = 0;
  // The antenna's calculated segments, which a record on tag 0 counts (record_place.h): the
  // real wires of the antenna give them (PlanModelStack).
  std::int64_t SegmentsPerCopy = 0;

  // The GM cards that make the stack from the antenna, in order.
  std::vector<ANTCARD> Cards() const;

  // The tag that `tag` becomes on copy `copy`: 0 is the antenna, then the copies of the first
  // row, row by row along the vertical. Sources, loads, lines and their repeats are in that
  // order too: record copy x per-copy count + i is record i on that copy.
  std::int32_t CopyTag(std::int32_t tag, int copy) const;

  // Source, load, line or network `record` of the antenna as copy `copy` (0 the antenna)
  // repeats it in a model that holds the copies: on the copy's tags, and on tag 0 on the
  // copy's own segments, counted on past the copies before it. A load on every wire covers
  // each copy's own segments, so that the copies together cover every wire once; an absolute
  // segment beyond the antenna stays beyond every copy.
  ANTCARD SourceOnCopy(const ANTCARD& source, int copy) const;
  ANTCARD LoadOnCopy(const ANTCARD& load, int copy) const;
  ANTCARD TwoPortOnCopy(const ANTCARD& twoPort, int copy) const;

 private:
  // Absolute segment `segment` of the antenna on copy `copy`.
  std::int32_t SegmentOnCopy(std::int32_t segment, int copy) const;
  // A point named by tag and segment, moved onto copy `copy`: its tag raised, or on tag 0 its
  // segment moved on.
  void MoveOntoCopy(std::int32_t& tag, std::int32_t& segment, int copy) const;
};

// A stack count above 1.
bool IsStacked(const ANTDEF& model);

// The plan of the model's stack, whose copies of one row step their tags by tagStep: at least
// every tag of the antenna (see StackTagStep), so that no copy meets a tag of another. A model
// without a stack, or without wires to copy, has a plan of one copy. None when the copies pass
// the stack's limits (StackLimitExceeded with that tag step, the product of the counts taken
// in 64 bits, so huge counts cannot wrap).
std::optional<StackPlan> PlanStack(const ANTDEF& model, std::int32_t tagStep);

// Builds the copies of the plan into the model: the GM cards and the sources, loads (with
// their value tables), lines and networks repeated on every copy as the plan repeats them
// (SourceOnCopy ...); the stack counts become 1 x 1, for the copies are wires of the model
// now. False, and the model unchanged, when the plan is not the model's (its records per copy
// differ from the model's).
bool BuildStackIntoModel(ANTDEF& model, const StackPlan& plan);

// A model read from a ".vxq" file written while its stack was built into it holds the copies
// beside its stack counts. Copies as the plan builds them (the last elements the stack's GM
// cards, every source, load, line and network repeated on every copy with the same values)
// are folded back to the counts. Copies the model holds otherwise (a copy's source changed,
// cards among other elements, lines on the antenna alone) stay the model's own wires, as "Make
// new description as new antenna" leaves them: the counts become 1 x 1. A model whose GM cards
// are not its stack's keeps its counts.
void FoldHeldStackCopies(ANTDEF& model);

// "Stack h x v" (the form On: "Stack h on v", as a dialog's live drawing names it) for a model
// with a stack count above 1, else empty.
enum class StackLabelForm { Times, On };
std::string StackLabel(const ANTDEF& model, StackLabelForm form = StackLabelForm::Times);

}  // namespace vorlix
