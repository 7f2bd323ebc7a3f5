/*
 * Implements the two whole-model straight-wire edits and the memo that follows a scale.
 * ReplaceWireCoordinates and ScaleStraightWires both walk the GW elements with
 * ForEachStraightWire. Within each wire, ForEachChosenCoordinate visits the chosen axes' end
 * coordinates, and both edits change those coordinates in place through references.
 * WireScaleKeptLines only reads the model and the scaling's axes and frequency. Through
 * KeptElementsOf and RlcLoadValues it gathers whatever kept its size in metres, and it phrases
 * each list with Listed and Plural.
 */
#include "model/editing/wire_coordinate_edits.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "model/text/length_units.h"
#include "model/text/number_format.h"
#include "model/wires/stack_plan.h"
#include "platform/core/number_text.h"

namespace vorlix {
namespace {

// Both the searched value and each coordinate are rounded to this many decimals before comparing,
// so a coordinate stored as 1.4999999 m still matches a search for 1.5.
constexpr int kMatchDigits = 5;  // the decimals a coordinate is shown with

template <typename Visit>
void ForEachStraightWire(ANTDEF& model, Visit visit) {
  for (int i = 0; i < model.UsedElementCount(); ++i) {
    ANTCARD& element = model.Elements[static_cast<std::size_t>(i)];
    if (element.Kind == CardKind::GW) visit(element);
  }
}

// The end coordinates of the chosen axes, end 1 then end 2.
template <typename Visit>
void ForEachChosenCoordinate(ANTCARD& wire, const WireAxes& axes, Visit visit) {
  // The three arrays are indexed by axis (0 x, 1 y, 2 z), so axis 1 pairs axes.y with F2 at end 1
  // and F5 at end 2.
  const bool chosen[] = {axes.x, axes.y, axes.z};
  double* const end1[] = {&wire.F1, &wire.F2, &wire.F3};
  double* const end2[] = {&wire.F4, &wire.F5, &wire.F6};
  for (int axis = 0; axis < 3; ++axis) {
    if (!chosen[axis]) continue;
    visit(*end1[axis]);
    visit(*end2[axis]);
  }
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The separator before item i is " and " only for the last item. For three items, i = 1 gets
    // ", " and i = 2 gets " and ".
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

const char* Plural(std::size_t count, const char* one, const char* many) { return count == 1 ? one : many; }

std::string Metres(double value) { return ShortestNumberText(value) + " m"; }

// The element kinds a scale leaves in metres of their own, tags or counts as the memo names them.
struct KeptElements {
  std::vector<std::string> arc_tags;
  std::vector<std::string> helix_tags;
  int moves = 0;                        // GM cards with a translation
  int patches = 0;                      // SP and SM cards
  std::vector<std::string> taper_sets;  // the radii that name a set, once each
};

KeptElements KeptElementsOf(const ANTDEF& model) {
  KeptElements kept;
  // TaperSetCount is clamped to the array capacity, so a negative or oversized count cannot read
  // past the stored sets.
  const auto sets = std::span(model.TaperSets).first(std::clamp(model.TaperSetCount, 0, kTaperSetCapacity));
  for (const ANTCARD& element : std::span(model.Elements).first(model.UsedElementCount())) {
    if (element.Kind == CardKind::GA) kept.arc_tags.push_back(std::to_string(element.I1));
    if (element.Kind == CardKind::GH) kept.helix_tags.push_back(std::to_string(element.I1));
    // Only a GM card that shifts (F4, F5 or F6 nonzero) is counted; a GM card that only rotates
    // has no size that a scale could miss.
    if (element.Kind == CardKind::GM && (element.F4 != 0.0 || element.F5 != 0.0 || element.F6 != 0.0)) ++kept.moves;
    if (element.Kind == CardKind::SP || element.Kind == CardKind::SM) ++kept.patches;
    const std::string id = Metres(element.F7);
    // A taper set is listed once per distinct radius text, so several GW cards naming the same set
    // add a single entry.
    if (element.Kind == CardKind::GW &&
        std::any_of(sets.begin(), sets.end(), [&](const TAPERSET& set) { return set.MatchesRadius(element.F7); }) &&
        std::find(kept.taper_sets.begin(), kept.taper_sets.end(), id) == kept.taper_sets.end())
      kept.taper_sets.push_back(id);
  }
  return kept;
}

// An RLC load's values as the loads page names them, "L1 (L 8.2 uH, C 60 pF, resonant at
// 7.175 MHz)"; empty for a load of another type or one that holds no value.
std::string RlcLoadValues(int index, const ANTCARD& load) {
  // Per-metre types print their L and C per metre and never get a resonance line, since a
  // resonance needs a total L and C.
  const bool per_metre = load.I1 == LoadType::RlcPerMetreSeries || load.I1 == LoadType::RlcPerMetreParallel;
  if (!per_metre && load.I1 != LoadType::RlcSeries && load.I1 != LoadType::RlcParallel) return {};
  std::vector<std::string> values;
  if (load.F2 != 0.0) values.push_back(FormatText(per_metre ? "L %g uH/m" : "L %g uH", load.F2 * 1e6));
  if (load.F3 != 0.0) values.push_back(FormatText(per_metre ? "C %g pF/m" : "C %g pF", load.F3 * 1e12));
  if (load.F1 != 0.0) values.push_back(FormatText("R %g Ohm", load.F1));
  if (values.empty()) return {};
  // With L in henries and C in farads, f = 1 / (2π√(LC)) is in hertz, and the 1e-6 factor gives
  // MHz. For L 8.2e-6 and C 60e-12, √(LC) ≈ 2.218e-8, which gives about 7.175 MHz.
  if (!per_metre && load.F2 > 0.0 && load.F3 > 0.0)
    values.push_back(
        FormatText("resonant at %.3f MHz", 1e-6 / (2.0 * std::numbers::pi * std::sqrt(load.F2 * load.F3))));
  // Loads are named from 1, so index 0 prints as L1.
  std::string text = FormatText("L%d (", index + 1);
  for (std::size_t i = 0; i < values.size(); ++i) text += (i > 0 ? ", " : "") + values[i];
  return text + ")";
}

}  // namespace

ReplacementCount ReplaceWireCoordinates(ANTDEF& model, const CoordinateReplacement& replacement,
                                        const DisplayUnit& unit) {
  // The searched value stays in the display unit; coordinates are converted to that unit below,
  // rather than the value being converted to metres, so the 5-decimal match follows what the user
  // sees.
  const double searched = RoundToDigits(replacement.old_value, kMatchDigits);
  // Zero is its own mirror: it is replaced once, by the new value.
  const bool mirrored = replacement.mirrored && searched != 0.0;
  const double new_metres = UnitsToMetres(replacement.new_value, unit);
  ReplacementCount count;
  // A coordinate already equal to the new value in metres counts as matched but not as changed.
  const auto take = [&count](double& coordinate, double metres) {
    ++count.matched;
    if (coordinate != metres) ++count.changed;
    coordinate = metres;
  };
  ForEachStraightWire(model, [&](ANTCARD& wire) {
    ForEachChosenCoordinate(wire, replacement.axes, [&](double& coordinate) {
      // With mirrored on, old 1.5 and new 2.0 turn a coordinate shown as -1.5 into -2.0, while 1.5
      // becomes 2.0.
      const double shown = RoundToDigits(MetresToUnits(coordinate, unit), kMatchDigits);
      if (shown == searched)
        take(coordinate, new_metres);
      else if (mirrored && shown == -searched)
        take(coordinate, -new_metres);
    });
  });
  return count;
}

void ScaleStraightWires(ANTDEF& model, const WireScaling& scaling) {
  // The frequencies change only when some coordinate axis is scaled; a radii-only scale leaves the
  // model cut for its old frequency.
  if (scaling.axes.x || scaling.axes.y || scaling.axes.z) {
    model.SetDesignFrequency(scaling.new_frequency);
    model.CalcFrequency = scaling.new_frequency;
  }
  ForEachStraightWire(model, [&](ANTCARD& wire) {
    // For 14 MHz rescaled to 28 MHz the multiplier is 14 / 28 = 0.5, so every chosen coordinate is
    // halved.
    ForEachChosenCoordinate(wire, scaling.axes, [&](double& coordinate) { coordinate *= scaling.multiplier; });
    // Radii of zero or below are left alone; a negative radius names a taper set, whose own tube
    // lengths and radii are listed as kept in WireScaleKeptLines.
    if (scaling.radii && wire.F7 > 0.0) wire.F7 *= scaling.multiplier;
  });
}

std::vector<std::string> WireScaleKeptLines(const ANTDEF& model, const WireScaling& scaling) {
  // Without a scaled axis the frequency did not change, so nothing is reported, matching the
  // condition in ScaleStraightWires.
  if (!scaling.axes.x && !scaling.axes.y && !scaling.axes.z) return {};
  std::vector<std::string> lines;
  const auto add = [&lines](const std::string& line) { lines.push_back("- " + line); };

  std::vector<std::string> lengths;
  // F2 is the line's own length; a TL card with F2 of 0 takes its length from its ends and so
  // follows the scale.
  for (int i = 0; i < std::clamp(model.LineCount, 0, kLineCapacity); ++i) {
    const ANTCARD& line = model.Lines[static_cast<std::size_t>(i)];
    // A length of 0 is the distance between the line's ends, which follows the wires.
    if (line.Kind == CardKind::TL && line.F2 != 0.0)
      lengths.push_back(FormatText("TL%d (%s)", i, Metres(line.F2).c_str()));
  }
  if (!lengths.empty())
    add(FormatText("the %s of %s", Plural(lengths.size(), "length", "lengths"), Listed(lengths).c_str()));

  // The loads' L, C and R stay: a trap keeps its resonance where the antenna moved.
  std::vector<std::string> loads;
  // The loop is bounded by LoadCount clamped to the load array's capacity; loads that are not RLC
  // types, or RLC loads with no values, return empty text and are skipped.
  for (int i = 0; i < std::clamp(model.LoadCount, 0, kLoadCapacity); ++i) {
    if (std::string values = RlcLoadValues(i, model.Loads[static_cast<std::size_t>(i)]); !values.empty())
      loads.push_back(std::move(values));
  }
  if (!loads.empty())
    add(FormatText("the values of the RLC %s %s", Plural(loads.size(), "load", "loads"), Listed(loads).c_str()));

  const KeptElements kept = KeptElementsOf(model);
  if (!kept.arc_tags.empty())
    add(FormatText("the %s of %s %s", Plural(kept.arc_tags.size(), "arc (GA)", "arcs (GA)"),
                   Plural(kept.arc_tags.size(), "tag", "tags"), Listed(kept.arc_tags).c_str()));
  if (!kept.helix_tags.empty())
    add(FormatText("the %s of %s %s", Plural(kept.helix_tags.size(), "helix (GH)", "helices (GH)"),
                   Plural(kept.helix_tags.size(), "tag", "tags"), Listed(kept.helix_tags).c_str()));
  if (kept.moves > 0)
    add(FormatText("the %s of %d GM %s", Plural(static_cast<std::size_t>(kept.moves), "move", "moves"), kept.moves,
                   Plural(static_cast<std::size_t>(kept.moves), "card", "cards")));
  if (kept.patches > 0)
    add(FormatText("%d surface patch %s (SP, SM)", kept.patches,
                   Plural(static_cast<std::size_t>(kept.patches), "card", "cards")));
  if (!kept.taper_sets.empty())
    add(FormatText("the tube lengths and radii of the taper %s of R = %s",
                   Plural(kept.taper_sets.size(), "set", "sets"), Listed(kept.taper_sets).c_str()));
  if (IsStacked(model)) {
    std::vector<std::string> spacings;
    // A stack direction with a single copy has no meaningful spacing, so only directions with more
    // than one copy are listed.
    if (model.HorizontalStackCount > 1) spacings.push_back(Metres(model.HorizontalStackSpacing) + " side by side");
    if (model.VerticalStackCount > 1) spacings.push_back(Metres(model.VerticalStackSpacing) + " one above the other");
    add(FormatText("the stack %s, %s", Plural(spacings.size(), "spacing", "spacings"), Listed(spacings).c_str()));
  }
  // Over a ground every z is lifted by it.
  if (scaling.axes.z && model.Env.GroundType != GroundType::FreeSpace && model.Env.AntHeight != 0.0)
    add("the added height (Add Height), " + Metres(model.Env.AntHeight));
  // Every branch above may have added nothing, so the heading is inserted only when at least one
  // kept item was found, and always as the first line.
  if (lines.empty()) return {};
  lines.insert(lines.begin(),
               FormatText("Wire scale to %s MHz: the straight wires (GW) are scaled; these keep their size:",
                          ShortestNumberText(scaling.new_frequency).c_str()));
  return lines;
}

}  // namespace vorlix
