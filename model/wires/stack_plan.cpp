#include "model/wires/stack_plan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <span>

#include "model/wires/real_wires.h"
#include "model/wires/record_place.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"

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
  return {std::int64_t{model.UsedElementCount()}, std::clamp<std::int64_t>(model.SourceCount, 0, kSourceCapacity),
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
  const std::int64_t largest = std::numeric_limits<std::int32_t>::max();
  if (perCopy.AbsoluteSegments > 0 && copies > largest / perCopy.AbsoluteSegments)
    return StackLimitExcess{StackLimitKind::AbsoluteSegments, horizontal, vertical,
                            perCopy.AbsoluteSegments,         largest,    perCopy.AbsoluteRecords};
  if (!perCopy.EveryWireTable.empty() && copies > 1)
    return StackLimitExcess{StackLimitKind::EveryWireTable, horizontal, vertical, 0, 1, perCopy.EveryWireTable};
  return std::nullopt;
}

std::string StackLimitText(const StackLimitExcess& excess) {
  // What the stack asks for may pass 64 bits; a double shows it whole up to 2^53.
  const double asked = static_cast<double>(excess.Horizontal) * static_cast<double>(excess.Vertical) *
                       static_cast<double>(excess.PerCopy);
  if (excess.Kind == StackLimitKind::AbsoluteSegments)
    return FormatText(
        "%lld x %lld copies of %lld segments counted on tag 0 (%s) take segment numbers up to %.0f; the "
        "largest segment number is %lld",
        static_cast<long long>(excess.Horizontal), static_cast<long long>(excess.Vertical),
        static_cast<long long>(excess.PerCopy), excess.Records.c_str(), asked, static_cast<long long>(excess.Limit));
  if (excess.Kind == StackLimitKind::EveryWireTable)
    return FormatText(
        "%lld x %lld copies cannot repeat %s, a value table on every wire, on each copy's segments: "
        "give it on each wire by the wire's tag",
        static_cast<long long>(excess.Horizontal), static_cast<long long>(excess.Vertical), excess.Records.c_str());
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
    case StackLimitKind::AbsoluteSegments:
    case StackLimitKind::EveryWireTable:
      break;
  }
  return FormatText("%lld x %lld copies of %lld %s%s are %.0f %ss; the limit is %lld",
                    static_cast<long long>(excess.Horizontal), static_cast<long long>(excess.Vertical),
                    static_cast<long long>(excess.PerCopy), what, excess.PerCopy == 1 ? "" : "s", asked, what,
                    static_cast<long long>(excess.Limit));
}

std::string StackRefusalText(const ANTDEF& model, std::int32_t tagStep) {
  StackContents contents = StackContentsOf(model);
  contents.TagStep = tagStep;
  const std::optional<StackLimitExcess> excess =
      StackLimitExceeded(model.HorizontalStackCount, model.VerticalStackCount, contents);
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

std::int32_t StackPlan::SegmentOnCopy(std::int32_t segment, int copy) const {
  if (segment < 1) return segment;  // no segment: none on any copy
  const std::int64_t perCopy = std::max<std::int64_t>(SegmentsPerCopy, 0);
  // A segment beyond the antenna lies beyond the last copy too, not on the copy after it (one
  // beyond them all already stays where it is, so that a held stack repeats as it was built).
  const std::int64_t stack = Copies * perCopy;
  const std::int64_t beyond = segment > perCopy && segment <= stack ? stack - perCopy : 0;
  // The stack's limit rule keeps every copy's number an integer (StackContents::AbsoluteSegments).
  return static_cast<std::int32_t>(segment + beyond + static_cast<std::int64_t>(copy) * perCopy);
}

void StackPlan::MoveOntoCopy(std::int32_t& tag, std::int32_t& segment, int copy) const {
  if (tag == 0)
    segment = SegmentOnCopy(segment, copy);
  else
    tag = CopyTag(tag, copy);
}

ANTCARD StackPlan::SourceOnCopy(const ANTCARD& source, int copy) const {
  ANTCARD repeat = source;
  MoveOntoCopy(repeat.I2, repeat.I3, copy);
  return repeat;
}

ANTCARD StackPlan::LoadOnCopy(const ANTCARD& load, int copy) const {
  ANTCARD repeat = load;
  if (load.I2 != 0) {
    repeat.I2 = CopyTag(load.I2, copy);
    return repeat;
  }
  const bool rows = load.I1 == LoadType::ValueTable;  // its I4 counts table rows
  if (load.I3 == 0 && (load.I4 == 0 || rows)) {
    // Every wire: each copy its own segments.
    if (Copies > 1 && SegmentsPerCopy > 0) {
      const auto last =
          static_cast<std::int32_t>(std::min<std::int64_t>(SegmentsPerCopy, std::numeric_limits<std::int32_t>::max()));
      repeat.I3 = SegmentOnCopy(1, copy);
      if (!rows) repeat.I4 = SegmentOnCopy(last, copy);
    }
    return repeat;
  }
  repeat.I3 = SegmentOnCopy(load.I3 == 0 ? 1 : load.I3, copy);  // a first segment of 0 counts from 1
  if (!rows && load.I4 >= load.I3) repeat.I4 = SegmentOnCopy(load.I4, copy);
  return repeat;
}

ANTCARD StackPlan::TwoPortOnCopy(const ANTCARD& twoPort, int copy) const {
  ANTCARD repeat = twoPort;
  MoveOntoCopy(repeat.I1, repeat.I2, copy);
  MoveOntoCopy(repeat.I3, repeat.I4, copy);
  return repeat;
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

// A source or load `held` as the plan repeats `expected` on a copy: the same kind, type, tag,
// values and tick, and on tag 0 the same segments. Its place on a tagged wire is derived from
// the antenna's.
bool IsRepeatOf(const ANTCARD& held, const ANTCARD& expected) {
  return held.Kind == expected.Kind && held.I1 == expected.I1 && held.I2 == expected.I2 &&
         (expected.I2 != 0 || (held.I3 == expected.I3 && held.I4 == expected.I4)) && held.F1 == expected.F1 &&
         held.F2 == expected.F2 && held.F3 == expected.F3 && held.F4 == expected.F4 && held.F5 == expected.F5 &&
         held.F6 == expected.F6 && held.Flag == expected.Flag;
}

// A line or network `held` as the plan repeats `expected`: both ends on the same tags and
// segments, the same values and tick; the places on the wires are derived.
bool IsLineRepeatOf(const ANTCARD& held, const ANTCARD& expected) {
  return held.Kind == expected.Kind && held.I1 == expected.I1 && held.I2 == expected.I2 && held.I3 == expected.I3 &&
         held.I4 == expected.I4 && held.F1 == expected.F1 && held.F2 == expected.F2 && held.F3 == expected.F3 &&
         held.F4 == expected.F4 && held.F5 == expected.F5 && held.F6 == expected.F6 && held.F7 == expected.F7 &&
         held.Flag == expected.Flag;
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

// A record on tag 0, whose repeats count the antenna's segments.
bool HoldsAbsoluteSegments(const ANTDEF& model) {
  const auto onTagZero = [](std::span<const ANTCARD> records, bool twoPorts) {
    return std::any_of(records.begin(), records.end(),
                       [twoPorts](const ANTCARD& r) { return twoPorts ? r.I1 == 0 || r.I3 == 0 : r.I2 == 0; });
  };
  const StackContents held = ContentsOf(model, 0);  // the records held, whatever the tags
  return onTagZero(std::span(model.Sources).first(static_cast<std::size_t>(held.Sources)), false) ||
         onTagZero(std::span(model.Loads).first(static_cast<std::size_t>(held.Loads)), false) ||
         onTagZero(std::span(model.Lines).first(static_cast<std::size_t>(held.Lines)), true);
}

// The calculated segments of the antenna a model holds copies of: its first `elements`
// elements, as their real wires count them.
std::int64_t AntennaSegments(const ANTDEF& model, int elements) {
  auto antenna = std::make_unique<ANTDEF>(model);
  antenna->ElementCount = elements;
  antenna->HorizontalStackCount = antenna->VerticalStackCount = 1;
  auto wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*wires, *antenna, summary);
  return CalculatedSegments(*wires);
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
  std::optional<StackPlan> plan = PlanOf(model, own, tagStep);
  if (!plan) return std::nullopt;
  if (HoldsAbsoluteSegments(model)) plan->SegmentsPerCopy = AntennaSegments(model, elements);
  const std::vector<ANTCARD> cards = plan->Cards();
  if (static_cast<int>(cards.size()) != StackCardCount(model)) return std::nullopt;
  for (std::size_t c = 0; c < cards.size(); ++c)
    if (!SameBytes(model.Elements[static_cast<std::size_t>(elements) + c], cards[c])) return std::nullopt;
  const auto source = [&](int at, int i, int copy) {
    return IsRepeatOf(model.Sources[static_cast<std::size_t>(at)],
                      plan->SourceOnCopy(model.Sources[static_cast<std::size_t>(i)], copy));
  };
  const auto load = [&](int at, int i, int copy) {
    const ANTCARD& original = model.Loads[static_cast<std::size_t>(i)];
    const ANTCARD& repeat = model.Loads[static_cast<std::size_t>(at)];
    if (!IsRepeatOf(repeat, plan->LoadOnCopy(original, copy))) return false;
    return original.I1 != LoadType::ValueTable ||
           (repeat.I4 == original.I4 &&
            SameTable(model.LoadTables[static_cast<std::size_t>(at)], model.LoadTables[static_cast<std::size_t>(i)]));
  };
  const auto line = [&](int at, int i, int copy) {
    return IsLineRepeatOf(model.Lines[static_cast<std::size_t>(at)],
                          plan->TwoPortOnCopy(model.Lines[static_cast<std::size_t>(i)], copy));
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
  const auto last = first + model.UsedElementCount();
  const auto holds = [&](std::int32_t count, double spacing, bool alongZ) {
    return count <= 1 ||
           std::any_of(first, last, [&](const ANTCARD& card) { return IsHeldStackCard(card, count, spacing, alongZ); });
  };
  return holds(model.HorizontalStackCount, model.HorizontalStackSpacing, false) &&
         holds(model.VerticalStackCount, model.VerticalStackSpacing, true);
}

// Record copy x perCopy + i of list := record i as copy `copy` repeats it, the antenna's own
// (copy 0) last, since the others are made from it.
template <typename Record, std::size_t N, typename OnCopy>
void RepeatOnCopies(std::array<Record, N>& list, const StackPlan& plan, int perCopy, OnCopy onCopy) {
  for (int copy = plan.Copies - 1; copy >= 0; --copy)
    for (int i = 0; i < perCopy; ++i)
      list[static_cast<std::size_t>(copy * perCopy + i)] = onCopy(list[static_cast<std::size_t>(i)], copy);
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
  RepeatOnCopies(model.Sources, plan, sources, [&](const ANTCARD& r, int copy) { return plan.SourceOnCopy(r, copy); });
  RepeatOnCopies(model.Loads, plan, loads, [&](const ANTCARD& r, int copy) { return plan.LoadOnCopy(r, copy); });
  RepeatOnCopies(model.LoadTables, plan, loads, [](const LoadValueTable& table, int) { return table; });
  RepeatOnCopies(model.Lines, plan, lines, [&](const ANTCARD& r, int copy) { return plan.TwoPortOnCopy(r, copy); });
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
