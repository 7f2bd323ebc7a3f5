#include "model/wires/stack_plan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/number_text.h"

namespace vorlix {

StackPosition StackPositionOf(const ANTDEF& model) {
  switch (model.StackMode) {
    case static_cast<int>(StackPosition::Up):
      return StackPosition::Up;
    case static_cast<int>(StackPosition::Down):
      return StackPosition::Down;
    default:
      return StackPosition::Centred;
  }
}

StackContents ContentsOf(const ANTDEF& model, std::int32_t tagStep) {
  return {std::clamp<std::int64_t>(model.ElementCount, 0, kElementCapacity),
          std::clamp<std::int64_t>(model.SourceCount, 0, kSourceCapacity),
          std::clamp<std::int64_t>(model.LoadCount, 0, kLoadCapacity),
          std::clamp<std::int64_t>(model.LineCount, 0, kLineCapacity), tagStep};
}

std::optional<StackLimitExcess> StackLimitExceeded(std::int64_t horizontal, std::int64_t vertical,
                                                   const StackContents& perCopy) {
  // Counts below 1 copy nothing; two int counts multiply within 64 bits.
  const std::int64_t copies = std::max<std::int64_t>(horizontal, 0) * std::max<std::int64_t>(vertical, 0);
  const struct {
    StackLimitKind kind;
    std::int64_t perCopy;
    std::int64_t limit;
  } limits[] = {
      {StackLimitKind::Wires, perCopy.Wires, kModelWireCapacity},
      {StackLimitKind::Sources, perCopy.Sources, kSourceCapacity},
      {StackLimitKind::Loads, perCopy.Loads, kLoadCapacity},
      {StackLimitKind::Lines, perCopy.Lines, kLineCapacity},
      {StackLimitKind::Tags, perCopy.TagStep, std::numeric_limits<std::int32_t>::max()},
  };
  for (const auto& limit : limits)
    if (limit.perCopy > 0 && copies > limit.limit / limit.perCopy)  // copies x per copy above it, without overflow
      return StackLimitExcess{limit.kind, horizontal, vertical, limit.perCopy, limit.limit};
  return std::nullopt;
}

std::string StackLimitText(const StackLimitExcess& excess) {
  // What the stack asks for may pass 64 bits; a double shows it whole up to 2^53.
  const double asked = static_cast<double>(excess.Horizontal) * static_cast<double>(excess.Vertical) *
                       static_cast<double>(excess.PerCopy);
  if (excess.Kind == StackLimitKind::Tags)
    return FormatText("%lld x %lld copies of tag step %lld take tags up to %.0f; the largest tag is %lld",
                      static_cast<long long>(excess.Horizontal), static_cast<long long>(excess.Vertical),
                      static_cast<long long>(excess.PerCopy), asked, static_cast<long long>(excess.Limit));
  const char* what = "wire";
  switch (excess.Kind) {
    case StackLimitKind::Wires:
      break;
    case StackLimitKind::Sources:
      what = "source";
      break;
    case StackLimitKind::Loads:
      what = "load";
      break;
    case StackLimitKind::Lines:
      what = "line";
      break;
    case StackLimitKind::Tags:
      break;
  }
  return FormatText("%lld x %lld copies of %lld %s%s are %.0f %ss; the limit is %lld",
                    static_cast<long long>(excess.Horizontal), static_cast<long long>(excess.Vertical),
                    static_cast<long long>(excess.PerCopy), what, excess.PerCopy == 1 ? "" : "s", asked, what,
                    static_cast<long long>(excess.Limit));
}

std::string StackRefusalText(const ANTDEF& model, std::int32_t tagStep) {
  const std::optional<StackLimitExcess> excess =
      StackLimitExceeded(model.HorizontalStackCount, model.VerticalStackCount, ContentsOf(model, tagStep));
  return FormatText("The stack of %d x %d copies does not fit the model's lists%s.", model.HorizontalStackCount,
                    model.VerticalStackCount, excess ? (": " + StackLimitText(*excess)).c_str() : "");
}

ANTCARD StackStep::Card() const {
  ANTCARD gm;
  gm.Kind = CardKind::GM;
  gm.I1 = TagStep;
  gm.I2 = Count - 1;
  (Vertical ? gm.F6 : gm.F5) = Spacing;
  gm.Flag = 1;
  return gm;
}

std::vector<ANTCARD> StackPlan::Cards() const {
  std::vector<ANTCARD> cards;
  for (int s = 0; s < StepCount; ++s) cards.push_back(Steps[static_cast<std::size_t>(s)].Card());
  if (VerticalShift != 0.0) {
    ANTCARD move;  // no copies, no new tags: every wire moved
    move.Kind = CardKind::GM;
    move.F6 = VerticalShift;
    move.Flag = 1;
    cards.push_back(move);
  }
  return cards;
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

// What the antenna a model holds copies of has per copy (its records are the first ones).
struct PerCopy {
  int elements = 0;
  int sources = 0;
  int loads = 0;
  int lines = 0;
};

// m the centred stack is moved down: half its height, so that its middle is at the antenna.
double CentringShift(const ANTDEF& model) {
  if (model.VerticalStackCount <= 1 || StackPositionOf(model) != StackPosition::Centred) return 0.0;
  return -(model.VerticalStackCount - 1) * model.VerticalStackSpacing / 2.0;
}

// The GM cards of the model's stack: one per direction with copies, and the centring move.
int StackCardCount(const ANTDEF& model) {
  return (model.HorizontalStackCount > 1 ? 1 : 0) + (model.VerticalStackCount > 1 ? 1 : 0) +
         (CentringShift(model) != 0.0 ? 1 : 0);
}

// The plan of the model's stack for an antenna of `own` records (the model's own counts, or
// those of the antenna a model holds copies of).
std::optional<StackPlan> PlanOf(const ANTDEF& model, const PerCopy& own, std::int32_t tagStep) {
  StackPlan plan;
  plan.SourcesPerCopy = own.sources;
  plan.LoadsPerCopy = own.loads;
  plan.LinesPerCopy = own.lines;
  if (!IsStacked(model) || own.elements <= 0) return plan;
  const std::int32_t horizontal = model.HorizontalStackCount;
  const std::int32_t vertical = model.VerticalStackCount;
  if (horizontal < 1 || vertical < 1 || tagStep < 0) return std::nullopt;
  if (StackLimitExceeded(horizontal, vertical, {own.elements, own.sources, own.loads, own.lines, tagStep}) ||
      own.elements + StackCardCount(model) > kElementCapacity)
    return std::nullopt;
  const std::int64_t copies = static_cast<std::int64_t>(horizontal) * vertical;
  std::int64_t step = tagStep;
  const auto add = [&](std::int32_t count, double spacing, bool vertically) {
    plan.Steps[static_cast<std::size_t>(plan.StepCount++)] = {count, spacing, vertically,
                                                              static_cast<std::int32_t>(step)};
    step *= count;
  };
  if (horizontal > 1) add(horizontal, model.HorizontalStackSpacing, false);
  if (vertical > 1) {
    const bool down = StackPositionOf(model) == StackPosition::Down;
    add(vertical, down ? -model.VerticalStackSpacing : model.VerticalStackSpacing, true);
  }
  plan.VerticalShift = CentringShift(model);
  plan.Copies = static_cast<std::int32_t>(copies);
  return plan;
}

PerCopy OwnOf(const ANTDEF& model) {
  const StackContents own = ContentsOf(model, 0);  // the counts alone
  return {static_cast<int>(own.Wires), static_cast<int>(own.Sources), static_cast<int>(own.Loads),
          static_cast<int>(own.Lines)};
}

bool SameBytes(const ANTCARD& a, const ANTCARD& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A repeat of `original` on a copy, whose wire tag is `tag` there: the same kind, type, values
// and tick. Its place on the wire is derived from the antenna's.
bool IsRepeatOf(const ANTCARD& repeat, const ANTCARD& original, std::int32_t tag) {
  return repeat.Kind == original.Kind && repeat.I1 == original.I1 && repeat.I2 == tag && repeat.F1 == original.F1 &&
         repeat.F2 == original.F2 && repeat.F3 == original.F3 && repeat.F4 == original.F4 && repeat.F5 == original.F5 &&
         repeat.F6 == original.F6 && repeat.Flag == original.Flag;
}

// A line or network repeated on a copy: both ends on the copy's tags, the same segments,
// values and tick; the places on the wires are derived.
bool IsLineRepeatOf(const ANTCARD& repeat, const ANTCARD& original, const StackPlan& plan, int copy) {
  return repeat.Kind == original.Kind && repeat.I1 == plan.CopyTag(original.I1, copy) && repeat.I2 == original.I2 &&
         repeat.I3 == plan.CopyTag(original.I3, copy) && repeat.I4 == original.I4 && repeat.F1 == original.F1 &&
         repeat.F2 == original.F2 && repeat.F3 == original.F3 && repeat.F4 == original.F4 && repeat.F5 == original.F5 &&
         repeat.F6 == original.F6 && repeat.F7 == original.F7 && repeat.Flag == original.Flag;
}

bool SameTable(const LoadValueTable& a, const LoadValueTable& b) {
  return a.FirstColumn == b.FirstColumn && a.SecondColumn == b.SecondColumn;
}

// Every record of one list repeated on every copy as the plan repeats it.
template <typename IsRepeat>
bool RepeatedOnEveryCopy(const StackPlan& plan, int perCopy, IsRepeat isRepeat) {
  for (int copy = 1; copy < plan.Copies; ++copy)
    for (int i = 0; i < perCopy; ++i)
      if (!isRepeat(copy * perCopy + i, i, copy)) return false;
  return true;
}

// The plan of the copies the model holds as BuildStackIntoModel builds them, none when it
// holds them otherwise or not at all.
std::optional<StackPlan> HeldAsThePlanBuildsThem(const ANTDEF& model) {
  const PerCopy all = OwnOf(model);
  const int elements = all.elements - StackCardCount(model);
  if (elements < 1 || model.HorizontalStackCount < 1 || model.VerticalStackCount < 1) return std::nullopt;
  const std::int64_t copies = static_cast<std::int64_t>(model.HorizontalStackCount) * model.VerticalStackCount;
  if (all.sources % copies != 0 || all.loads % copies != 0 || all.lines % copies != 0) return std::nullopt;
  const PerCopy own{elements, static_cast<int>(all.sources / copies), static_cast<int>(all.loads / copies),
                    static_cast<int>(all.lines / copies)};
  const std::int32_t tagStep = model.Elements[static_cast<std::size_t>(elements)].I1;
  const std::optional<StackPlan> plan = PlanOf(model, own, tagStep);
  if (!plan) return std::nullopt;
  const std::vector<ANTCARD> cards = plan->Cards();
  if (static_cast<int>(cards.size()) != StackCardCount(model)) return std::nullopt;
  for (std::size_t c = 0; c < cards.size(); ++c)
    if (!SameBytes(model.Elements[static_cast<std::size_t>(elements) + c], cards[c])) return std::nullopt;
  const auto source = [&](int at, int i, int copy) {
    const ANTCARD& original = model.Sources[static_cast<std::size_t>(i)];
    return IsRepeatOf(model.Sources[static_cast<std::size_t>(at)], original, plan->CopyTag(original.I2, copy));
  };
  const auto load = [&](int at, int i, int copy) {
    const ANTCARD& original = model.Loads[static_cast<std::size_t>(i)];
    const ANTCARD& repeat = model.Loads[static_cast<std::size_t>(at)];
    if (!IsRepeatOf(repeat, original, plan->CopyTag(original.I2, copy))) return false;
    return original.I1 != LoadType::ValueTable ||
           (repeat.I4 == original.I4 &&
            SameTable(model.LoadTables[static_cast<std::size_t>(at)], model.LoadTables[static_cast<std::size_t>(i)]));
  };
  const auto line = [&](int at, int i, int copy) {
    return IsLineRepeatOf(model.Lines[static_cast<std::size_t>(at)], model.Lines[static_cast<std::size_t>(i)], *plan,
                          copy);
  };
  if (!RepeatedOnEveryCopy(*plan, own.sources, source) || !RepeatedOnEveryCopy(*plan, own.loads, load) ||
      !RepeatedOnEveryCopy(*plan, own.lines, line))
    return std::nullopt;
  return plan;
}

// A GM card that copies the whole antenna count - 1 times, shifted by spacing along Y or Z
// alone (along Z up or down), whatever its tag step: a stack's copies held in the model.
bool IsHeldStackCard(const ANTCARD& card, std::int32_t count, double spacing, bool alongZ) {
  const double along = alongZ ? std::abs(card.F6) : card.F5;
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

// Record copy x perCopy + i of list := record i with its tags moved to the copy's.
template <typename Record, std::size_t N, typename Retag>
void RepeatOnCopies(std::array<Record, N>& list, const StackPlan& plan, int perCopy, Retag retag) {
  for (int copy = 1; copy < plan.Copies; ++copy)
    for (int i = 0; i < perCopy; ++i) {
      Record& repeat = list[static_cast<std::size_t>(copy * perCopy + i)];
      repeat = list[static_cast<std::size_t>(i)];
      retag(repeat, copy);
    }
}

}  // namespace

std::optional<StackPlan> PlanStack(const ANTDEF& model, std::int32_t tagStep) {
  return PlanOf(model, OwnOf(model), tagStep);
}

bool BuildStackIntoModel(ANTDEF& model, const StackPlan& plan) {
  const int sources = plan.SourcesPerCopy;
  const int loads = plan.LoadsPerCopy;
  const int lines = plan.LinesPerCopy;
  if (sources != model.SourceCount || loads != model.LoadCount || lines != model.LineCount) return false;
  const std::vector<ANTCARD> cards = plan.Cards();
  const std::int64_t copies = plan.Copies;
  if (model.ElementCount < 0 || model.ElementCount + static_cast<std::int64_t>(cards.size()) > kElementCapacity ||
      copies * sources > kSourceCapacity || copies * loads > kLoadCapacity || copies * lines > kLineCapacity)
    return false;
  for (const ANTCARD& card : cards) {
    const auto at = static_cast<std::size_t>(model.ElementCount++);
    model.Elements[at] = card;
    model.ElementTags[at] = -1;
  }
  const auto onTagI2 = [&](ANTCARD& repeat, int copy) { repeat.I2 = plan.CopyTag(repeat.I2, copy); };
  RepeatOnCopies(model.Sources, plan, sources, onTagI2);
  RepeatOnCopies(model.Loads, plan, loads, onTagI2);
  RepeatOnCopies(model.LoadTables, plan, loads, [](LoadValueTable&, int) {});
  RepeatOnCopies(model.Lines, plan, lines, [&](ANTCARD& repeat, int copy) {
    repeat.I1 = plan.CopyTag(repeat.I1, copy);
    repeat.I3 = plan.CopyTag(repeat.I3, copy);
  });
  model.SourceCount = sources * plan.Copies;
  model.LoadCount = loads * plan.Copies;
  model.LineCount = lines * plan.Copies;
  model.HorizontalStackCount = model.VerticalStackCount = 1;
  return true;
}

void FoldHeldStackCopies(ANTDEF& model) {
  if (!IsStacked(model) || !HoldsStackCards(model)) return;  // the counts are the stack
  if (const std::optional<StackPlan> plan = HeldAsThePlanBuildsThem(model)) {
    for (std::size_t c = 0; c < plan->Cards().size(); ++c)
      model.Elements[static_cast<std::size_t>(--model.ElementCount)] = ANTCARD{};
    model.SourceCount = plan->SourcesPerCopy;
    model.LoadCount = plan->LoadsPerCopy;
    model.LineCount = plan->LinesPerCopy;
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
