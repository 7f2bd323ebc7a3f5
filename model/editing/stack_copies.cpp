/*
 * Builds and checks the stacked copies of a model. AppendStackCopies first asks
 * CanAppendStackCopies, which relies on StackedCopiesFit. For each direction whose count is above
 * 1, horizontal before vertical, it appends a GM card from StackCard and repeats the sources and
 * loads with raised tags. HoldsStackCopies and NeedsStackCopies recognise those GM cards by their
 * fields to tell whether a stacked model already holds its copies.
 */
#include "model/editing/stack_copies.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/number_text.h"

namespace vorlix {

ANTCARD StackCard(std::int32_t tagStep, std::int32_t count, double spacing, bool vertical) {
  ANTCARD gm;
  gm.Kind = CardKind::GM;
  gm.I1 = tagStep;
  // I2 is the number of extra copies, so a count of 3 gives 2.
  gm.I2 = count - 1;
  (vertical ? gm.F6 : gm.F5) = spacing;
  gm.Flag = 1;
  return gm;
}

bool StackedCopiesFit(const ANTDEF& model) {
  const std::int64_t copies = static_cast<std::int64_t>(model.HorizontalStackCount) * model.VerticalStackCount;
  // A zero or negative count fails copies >= 1. A 2 x 3 stack of 20 elements needs room for 120.
  return copies >= 1 && copies * model.ElementCount <= kElementCapacity &&
         copies * model.SourceCount <= kSourceCapacity && copies * model.LoadCount <= kLoadCapacity;
}

bool CanAppendStackCopies(const ANTDEF& model, std::int32_t tagStep) {
  const int horizontal = model.HorizontalStackCount;
  const int vertical = model.VerticalStackCount;
  // One extra element per stacked direction, checked against the current list apart from the
  // copies check.
  const int cards = (horizontal > 1 ? 1 : 0) + (vertical > 1 ? 1 : 0);
  if (!StackedCopiesFit(model) || model.ElementCount + cards > kElementCapacity || tagStep < 0) return false;
  // The highest tag of the last copy is below tagStep x copies.
  return static_cast<std::int64_t>(tagStep) * horizontal * vertical <= std::numeric_limits<std::int32_t>::max();
}

bool AppendStackCopies(ANTDEF& model, std::int32_t tagStep) {
  if (!CanAppendStackCopies(model, tagStep)) return false;
  const int horizontal = model.HorizontalStackCount;
  const int vertical = model.VerticalStackCount;
  std::int32_t step = tagStep;
  const auto stack = [&](int count, double spacing, bool alongZ) {
    model.Elements[static_cast<std::size_t>(model.ElementCount)] = StackCard(step, count, spacing, alongZ);
    model.ElementTags[static_cast<std::size_t>(model.ElementCount)] = -1;
    ++model.ElementCount;
    // Counts are taken before the loop, so only the cards present at that point are repeated; in
    // the vertical pass these include the horizontal copies.
    const int sources = model.SourceCount;
    const int loads = model.LoadCount;
    for (int k = 1; k < count; ++k) {
      for (int s = 0; s < sources; ++s) {
        ANTCARD& copy = model.Sources[static_cast<std::size_t>(model.SourceCount++)];
        copy = model.Sources[static_cast<std::size_t>(s)];
        copy.I2 += step * k;
      }
      for (int l = 0; l < loads; ++l) {
        const auto at = static_cast<std::size_t>(model.LoadCount++);
        model.LoadTables[at] = model.LoadTables[static_cast<std::size_t>(l)];
        model.Loads[at] = model.Loads[static_cast<std::size_t>(l)];
        model.Loads[at].I2 += step * k;
      }
    }
    // With tag step 10, horizontal 3 and vertical 2, a source on tag 4 is copied to 14 and 24; the
    // step then becomes 30, so all three are copied to 34, 44 and 54.
    step *= count;
  };
  if (horizontal > 1) stack(horizontal, model.HorizontalStackSpacing, false);
  if (vertical > 1) stack(vertical, model.VerticalStackSpacing, true);
  return true;
}

namespace {

bool Stacked(const ANTDEF& model) { return model.HorizontalStackCount > 1 || model.VerticalStackCount > 1; }

// A GM card of the model that copies everything count - 1 times by spacing along Y or Z.
bool HasStackCard(const ANTDEF& model, std::int32_t count, double spacing, bool alongZ) {
  // Spacing is compared exactly, and the element count is clamped to the array size before the
  // scan.
  const int elements = std::clamp<int>(model.ElementCount, 0, static_cast<int>(model.Elements.size()));
  const auto first = model.Elements.begin();
  return std::any_of(first, first + elements, [&](const ANTCARD& card) {
    const double along = alongZ ? card.F6 : card.F5;
    const double across = alongZ ? card.F5 : card.F6;
    return card.Kind == CardKind::GM && card.I1 > 0 && card.I2 == count - 1 && card.F1 == 0.0 && card.F2 == 0.0 &&
           card.F3 == 0.0 && card.F4 == 0.0 && across == 0.0 && along == spacing && card.F7 == 0.0;
  });
}

}  // namespace

bool HoldsStackCopies(const ANTDEF& model) {
  if (!Stacked(model)) return false;
  // A direction with count 1 or less needs no card and passes.
  const bool horizontal = model.HorizontalStackCount <= 1 ||
                          HasStackCard(model, model.HorizontalStackCount, model.HorizontalStackSpacing, false);
  const bool vertical =
      model.VerticalStackCount <= 1 || HasStackCard(model, model.VerticalStackCount, model.VerticalStackSpacing, true);
  return horizontal && vertical;
}

bool NeedsStackCopies(const ANTDEF& model) { return Stacked(model) && !HoldsStackCopies(model); }

std::string StackLabel(const ANTDEF& model) {
  if (!Stacked(model)) return {};
  return FormatText("Stack %d x %d", model.HorizontalStackCount, model.VerticalStackCount);
}

}  // namespace vorlix
