#pragma once
// The stack: copies of the whole antenna side by side (shifted along Y by the horizontal
// spacing) and one above the other (along Z by the vertical spacing). The model's stack counts
// and spacings are the whole stack: the model holds one copy, the antenna, and the stack plan
// says how the others are made: one GM card per direction (horizontal first), each copy's wire
// tags raised by its tag step, and every source and load repeated on every copy. The real
// wires draw the copies by the plan; the run's copy of the model and "Make new description as
// new antenna" build them into a model by it. Nothing else makes copies.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/records/antcard.h"
#include "model/records/antdef.h"

namespace vorlix {

// One direction of the stack: Count copies in a row, each Spacing further along Y
// (horizontal) or Z (vertical) than the one before, its wire tags TagStep higher.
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
  std::int32_t Copies = 1;  // the antenna included
  // The model's own sources and loads, repeated on every other copy.
  std::int32_t SourcesPerCopy = 0;
  std::int32_t LoadsPerCopy = 0;

  // The tag that `tag` becomes on copy `copy`: 0 is the antenna, then the copies of the first
  // row, row by row upward. Sources, loads and their repeats are in that order too: record
  // copy x per-copy count + i is record i on that copy.
  std::int32_t CopyTag(std::int32_t tag, int copy) const;
};

// A stack count above 1.
bool IsStacked(const ANTDEF& model);

// The plan of the model's stack, whose copies of one row step their tags by tagStep: at least
// every tag of the antenna (see StackTagStep), so that no copy meets a tag of another. A model
// without a stack, or without wires to copy, has a plan of one copy. None when the copies do
// not fit the model's lists (the product of the counts taken in 64 bits, so huge counts cannot
// wrap) or their tags would not fit an integer.
std::optional<StackPlan> PlanStack(const ANTDEF& model, std::int32_t tagStep);

// Builds the copies of the plan into the model: the GM cards and the sources and loads (with
// their value tables) repeated on every copy; the stack counts become 1 x 1, for the copies
// are wires of the model now. False, and the model unchanged, when the plan is not the
// model's (its sources or loads per copy differ from the model's).
bool BuildStackIntoModel(ANTDEF& model, const StackPlan& plan);

// A model read from a ".vxq" file written while the text reader appended the copies of a
// stack to the model holds them beside its stack counts. Copies as the reader made them (the
// last elements the stack's GM cards, every source and load repeated on every copy with the
// same values) are folded back to the counts. Copies the model holds otherwise (a copy's
// source changed, cards among other elements) stay the model's own wires, as "Make new
// description as new antenna" leaves them: the counts become 1 x 1. A model whose GM cards
// are not its stack's keeps its counts.
void FoldHeldStackCopies(ANTDEF& model);

// "Stack h x v" (the form On: "Stack h on v", as a dialog's live drawing names it) for a model
// with a stack count above 1, else empty.
enum class StackLabelForm { Times, On };
std::string StackLabel(const ANTDEF& model, StackLabelForm form = StackLabelForm::Times);

}  // namespace vorlix
