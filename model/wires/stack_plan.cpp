#include "model/wires/stack_plan.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/number_text.h"

namespace vorlix {

ANTCARD StackStep::Card() const {
  ANTCARD gm;
  gm.Kind = CardKind::GM;
  gm.I1 = TagStep;
  gm.I2 = Count - 1;
  (Vertical ? gm.F6 : gm.F5) = Spacing;
  gm.Flag = 1;
  return gm;
}

std::int32_t StackPlan::CopyTag(std::int32_t tag, int copy) const {
  std::int64_t raised = tag;
  int rest = copy;
  for (int s = 0; s < StepCount; ++s) {
    const StackStep& step = Steps[static_cast<std::size_t>(s)];
    raised += static_cast<std::int64_t>(rest % step.Count) * step.TagStep;
    rest /= step.Count;
  }
  // A record on a tag beyond every wire's stays beyond them, without overflowing.
  return static_cast<std::int32_t>(std::min<std::int64_t>(raised, std::numeric_limits<std::int32_t>::max()));
}

bool IsStacked(const ANTDEF& model) { return model.HorizontalStackCount > 1 || model.VerticalStackCount > 1; }

namespace {

// The plan of the model's stack for an antenna of `elements` elements, `sources` sources and
// `loads` loads (the model's own counts, or those of the antenna a model holds copies of).
std::optional<StackPlan> PlanOf(const ANTDEF& model, int elements, int sources, int loads, std::int32_t tagStep) {
  StackPlan plan;
  plan.SourcesPerCopy = sources;
  plan.LoadsPerCopy = loads;
  if (!IsStacked(model) || elements <= 0) return plan;
  const std::int32_t horizontal = model.HorizontalStackCount;
  const std::int32_t vertical = model.VerticalStackCount;
  if (horizontal < 1 || vertical < 1 || tagStep < 0) return std::nullopt;
  const std::int64_t copies = static_cast<std::int64_t>(horizontal) * vertical;
  const int cards = (horizontal > 1 ? 1 : 0) + (vertical > 1 ? 1 : 0);
  if (copies * elements > kElementCapacity || elements + cards > kElementCapacity ||
      copies * sources > kSourceCapacity || copies * loads > kLoadCapacity)
    return std::nullopt;
  // The highest tag of the last copy is below tagStep x copies.
  if (tagStep * copies > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  std::int64_t step = tagStep;
  const auto add = [&](std::int32_t count, double spacing, bool vertically) {
    plan.Steps[static_cast<std::size_t>(plan.StepCount++)] = {count, spacing, vertically,
                                                              static_cast<std::int32_t>(step)};
    step *= count;
  };
  if (horizontal > 1) add(horizontal, model.HorizontalStackSpacing, false);
  if (vertical > 1) add(vertical, model.VerticalStackSpacing, true);
  plan.Copies = static_cast<std::int32_t>(copies);
  return plan;
}

int SourcesOf(const ANTDEF& model) { return std::clamp<int>(model.SourceCount, 0, kSourceCapacity); }
int LoadsOf(const ANTDEF& model) { return std::clamp<int>(model.LoadCount, 0, kLoadCapacity); }

bool SameBytes(const ANTCARD& a, const ANTCARD& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A repeat of `original` on a copy, whose wire tag is `tag` there: the same kind, type, values
// and tick. Its place on the wire is derived from the antenna's.
bool IsRepeatOf(const ANTCARD& repeat, const ANTCARD& original, std::int32_t tag) {
  return repeat.Kind == original.Kind && repeat.I1 == original.I1 && repeat.I2 == tag && repeat.F1 == original.F1 &&
         repeat.F2 == original.F2 && repeat.F3 == original.F3 && repeat.F4 == original.F4 && repeat.F5 == original.F5 &&
         repeat.F6 == original.F6 && repeat.Flag == original.Flag;
}

bool SameTable(const LoadValueTable& a, const LoadValueTable& b) {
  return a.FirstColumn == b.FirstColumn && a.SecondColumn == b.SecondColumn;
}

// The plan of the copies the model holds as the text reader appended them, none when it holds
// them otherwise or not at all.
std::optional<StackPlan> HeldAsTheReaderMadeThem(const ANTDEF& model) {
  const int cards = (model.HorizontalStackCount > 1 ? 1 : 0) + (model.VerticalStackCount > 1 ? 1 : 0);
  const int elements = std::clamp<int>(model.ElementCount, 0, kElementCapacity) - cards;
  if (elements < 1 || model.HorizontalStackCount < 1 || model.VerticalStackCount < 1) return std::nullopt;
  const std::int64_t copies = static_cast<std::int64_t>(model.HorizontalStackCount) * model.VerticalStackCount;
  if (SourcesOf(model) % copies != 0 || LoadsOf(model) % copies != 0) return std::nullopt;
  const auto sources = static_cast<int>(SourcesOf(model) / copies);
  const auto loads = static_cast<int>(LoadsOf(model) / copies);
  const std::int32_t tagStep = model.Elements[static_cast<std::size_t>(elements)].I1;
  const std::optional<StackPlan> plan = PlanOf(model, elements, sources, loads, tagStep);
  if (!plan || plan->StepCount != cards) return std::nullopt;
  for (int c = 0; c < cards; ++c)
    if (!SameBytes(model.Elements[static_cast<std::size_t>(elements + c)],
                   plan->Steps[static_cast<std::size_t>(c)].Card()))
      return std::nullopt;
  for (int copy = 1; copy < plan->Copies; ++copy) {
    for (int s = 0; s < sources; ++s) {
      const ANTCARD& original = model.Sources[static_cast<std::size_t>(s)];
      if (!IsRepeatOf(model.Sources[static_cast<std::size_t>(copy * sources + s)], original,
                      plan->CopyTag(original.I2, copy)))
        return std::nullopt;
    }
    for (int l = 0; l < loads; ++l) {
      const auto at = static_cast<std::size_t>(copy * loads + l);
      const ANTCARD& original = model.Loads[static_cast<std::size_t>(l)];
      if (!IsRepeatOf(model.Loads[at], original, plan->CopyTag(original.I2, copy))) return std::nullopt;
      if (original.I1 == LoadType::ValueTable &&
          (model.Loads[at].I4 != original.I4 ||
           !SameTable(model.LoadTables[at], model.LoadTables[static_cast<std::size_t>(l)])))
        return std::nullopt;
    }
  }
  return plan;
}

// A GM card that copies the whole antenna count - 1 times, shifted by spacing along Y or Z
// alone, whatever its tag step: a stack's copies held in the model.
bool IsHeldStackCard(const ANTCARD& card, std::int32_t count, double spacing, bool alongZ) {
  const double along = alongZ ? card.F6 : card.F5;
  const double across = alongZ ? card.F5 : card.F6;
  return card.Kind == CardKind::GM && card.I1 > 0 && card.I2 == count - 1 && card.F1 == 0.0 && card.F2 == 0.0 &&
         card.F3 == 0.0 && card.F4 == 0.0 && across == 0.0 && along == spacing && card.F7 == 0.0;
}

bool HoldsStackCards(const ANTDEF& model) {
  const auto first = model.Elements.begin();
  const auto last = first + std::clamp<int>(model.ElementCount, 0, static_cast<int>(model.Elements.size()));
  const auto holds = [&](std::int32_t count, double spacing, bool alongZ) {
    return count <= 1 ||
           std::any_of(first, last, [&](const ANTCARD& card) { return IsHeldStackCard(card, count, spacing, alongZ); });
  };
  return holds(model.HorizontalStackCount, model.HorizontalStackSpacing, false) &&
         holds(model.VerticalStackCount, model.VerticalStackSpacing, true);
}

}  // namespace

std::optional<StackPlan> PlanStack(const ANTDEF& model, std::int32_t tagStep) {
  return PlanOf(model, std::clamp<int>(model.ElementCount, 0, kElementCapacity), SourcesOf(model), LoadsOf(model),
                tagStep);
}

bool BuildStackIntoModel(ANTDEF& model, const StackPlan& plan) {
  const int sources = plan.SourcesPerCopy;
  const int loads = plan.LoadsPerCopy;
  if (sources != model.SourceCount || loads != model.LoadCount) return false;
  if (model.ElementCount < 0 || model.ElementCount + plan.StepCount > kElementCapacity ||
      static_cast<std::int64_t>(plan.Copies) * sources > kSourceCapacity ||
      static_cast<std::int64_t>(plan.Copies) * loads > kLoadCapacity)
    return false;
  for (int s = 0; s < plan.StepCount; ++s) {
    const auto at = static_cast<std::size_t>(model.ElementCount++);
    model.Elements[at] = plan.Steps[static_cast<std::size_t>(s)].Card();
    model.ElementTags[at] = -1;
  }
  for (int copy = 1; copy < plan.Copies; ++copy) {
    for (int s = 0; s < sources; ++s) {
      ANTCARD& repeat = model.Sources[static_cast<std::size_t>(copy * sources + s)];
      repeat = model.Sources[static_cast<std::size_t>(s)];
      repeat.I2 = plan.CopyTag(repeat.I2, copy);
    }
    for (int l = 0; l < loads; ++l) {
      const auto at = static_cast<std::size_t>(copy * loads + l);
      model.Loads[at] = model.Loads[static_cast<std::size_t>(l)];
      model.Loads[at].I2 = plan.CopyTag(model.Loads[at].I2, copy);
      model.LoadTables[at] = model.LoadTables[static_cast<std::size_t>(l)];
    }
  }
  model.SourceCount = sources * plan.Copies;
  model.LoadCount = loads * plan.Copies;
  model.HorizontalStackCount = model.VerticalStackCount = 1;
  return true;
}

void FoldHeldStackCopies(ANTDEF& model) {
  if (!IsStacked(model) || !HoldsStackCards(model)) return;  // the counts are the stack
  if (const std::optional<StackPlan> plan = HeldAsTheReaderMadeThem(model)) {
    for (int c = 0; c < plan->StepCount; ++c)
      model.Elements[static_cast<std::size_t>(--model.ElementCount)] = ANTCARD{};
    model.SourceCount = plan->SourcesPerCopy;
    model.LoadCount = plan->LoadsPerCopy;
    return;
  }
  model.HorizontalStackCount = model.VerticalStackCount = 1;
}

std::string StackLabel(const ANTDEF& model, StackLabelForm form) {
  if (!IsStacked(model)) return {};
  return FormatText(form == StackLabelForm::On ? "Stack %d on %d" : "Stack %d x %d", model.HorizontalStackCount,
                    model.VerticalStackCount);
}

}  // namespace vorlix
