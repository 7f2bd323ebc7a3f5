// Replacing a coordinate value and rescaling the straight wires: which fields change, the
// display unit, the mirrored value and the elements that are left alone, and the memo lines
// that name what kept its size.
#include "model/editing/wire_coordinate_edits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/text/length_units.h"
#include "wire_cards.h"

namespace vorlix {
namespace {

using testing_cards::StraightWire;

// A straight wire, an arc whose radius and angles hold the searched numbers, and a straight
// wire that uses taper set -1.
std::unique_ptr<ANTDEF> ThreeElements() {
  auto model = std::make_unique<ANTDEF>();
  model->Elements[0] = StraightWire(1, 9, 2.0, -2.0, 0.0, 2.0, 2.0, 4.0);
  ANTCARD arc;
  arc.Kind = CardKind::GA;
  arc.I1 = 2;
  arc.F1 = 2.0, arc.F2 = -2.0, arc.F3 = 2.0, arc.F4 = 0.002;
  model->Elements[1] = arc;
  model->Elements[2] = StraightWire(3, 9, 0.0, 0.0, 2.0, 0.0, 0.0, 6.0);
  model->Elements[2].F7 = -1.0;
  model->ElementCount = 3;
  model->DesignFrequency = model->CalcFrequency = 14.0;
  return model;
}

TEST(ReplaceWireCoordinates, ChangesOnlyMatchingStraightWireCoordinates) {
  DisplayUnit settings;
  const struct Case {
    const char* name;
    double scale;  // metres per display unit
    CoordinateReplacement replacement;
    int matched, changed;
    std::array<double, 6> first, third;
  } cases[] = {
      {"all, mirrored", 1.0, {2.0, 3.0, {}, true}, 5, 5, {3, -3, 0, 3, 3, 4}, {0, 0, 3, 0, 0, 6}},
      {"mirror off", 1.0, {2.0, 3.0, {}, false}, 4, 4, {3, -2, 0, 3, 3, 4}, {0, 0, 3, 0, 0, 6}},
      {"only Z", 1.0, {2.0, 3.0, {false, false, true}, true}, 1, 1, {2, -2, 0, 2, 2, 4}, {0, 0, 3, 0, 0, 6}},
      // Zero is its own mirror: it takes the new value, not its negative.
      {"zero", 1.0, {0.0, 1.0, {true, false, false}, true}, 2, 2, {2, -2, 0, 2, 2, 4}, {1, 0, 2, 1, 0, 6}},
      {"5 decimals", 1.0, {1.999996, 3.0, {false, true, false}, true}, 2, 2, {2, -3, 0, 2, 3, 4}, {0, 0, 2, 0, 0, 6}},
      {"6th decimal differs", 1.0, {2.00001, 3.0, {}, true}, 0, 0, {2, -2, 0, 2, 2, 4}, {0, 0, 2, 0, 0, 6}},
      {"same value", 1.0, {4.0, 4.0, {}, true}, 1, 0, {2, -2, 0, 2, 2, 4}, {0, 0, 2, 0, 0, 6}},
      // In a unit of 2 m: 1 unit is 2 m, the new 1.5 units are 3 m.
      {"display unit", 2.0, {1.0, 1.5, {}, true}, 5, 5, {3, -3, 0, 3, 3, 4}, {0, 0, 3, 0, 0, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.LengthScale = c.scale;
    auto model = ThreeElements();
    const ANTCARD arc = model->Elements[1];
    const ReplacementCount count = ReplaceWireCoordinates(*model, c.replacement, settings);
    EXPECT_EQ(count.matched, c.matched);
    EXPECT_EQ(count.changed, c.changed);
    const ANTCARD& first = model->Elements[0];
    const ANTCARD& third = model->Elements[2];
    EXPECT_EQ((std::array<double, 6>{first.F1, first.F2, first.F3, first.F4, first.F5, first.F6}), c.first);
    EXPECT_EQ((std::array<double, 6>{third.F1, third.F2, third.F3, third.F4, third.F5, third.F6}), c.third);
    EXPECT_EQ(std::memcmp(&model->Elements[1], &arc, sizeof arc), 0);
    EXPECT_EQ(third.F7, -1.0);
  }
}

TEST(ScaleStraightWires, ScalesTheChosenCoordinatesAndPositiveRadii) {
  auto model = ThreeElements();
  const ANTCARD arc = model->Elements[1];
  WireScaling scaling;
  scaling.new_frequency = 28.0;
  scaling.multiplier = 0.5;
  scaling.axes = {true, false, true};
  scaling.radii = true;
  ScaleStraightWires(*model, scaling);
  const ANTCARD& first = model->Elements[0];
  EXPECT_EQ((std::array<double, 7>{first.F1, first.F2, first.F3, first.F4, first.F5, first.F6, first.F7}),
            (std::array<double, 7>{1, -2, 0, 1, 2, 2, 0.0005}));
  EXPECT_EQ(model->Elements[2].F6, 3.0);
  EXPECT_EQ(model->Elements[2].F7, -1.0);  // names a taper set
  EXPECT_EQ(std::memcmp(&model->Elements[1], &arc, sizeof arc), 0);
  EXPECT_EQ(model->DesignFrequency, 28.0);
  EXPECT_EQ(model->CalcFrequency, 28.0);
  EXPECT_DOUBLE_EQ(model->Wavelength, kSpeedOfLight / 28.0);

  // Radii alone: the antenna is not cut for another frequency.
  auto radii_only = ThreeElements();
  scaling.axes = {false, false, false};
  ScaleStraightWires(*radii_only, scaling);
  EXPECT_EQ(radii_only->Elements[0].F7, 0.0005);
  EXPECT_EQ(radii_only->Elements[0].F4, 2.0);
  EXPECT_EQ(radii_only->DesignFrequency, 14.0);
  EXPECT_EQ(radii_only->CalcFrequency, 14.0);
}

// What kept its size after a scale to 28 MHz: every element, line and setting that holds a
// length of its own is named, each once, and nothing that follows the wires (a line between its
// ends, a network, a rotation, the added height where Z stays or no ground lifts). A scale of
// the radii alone retunes nothing and says nothing.
TEST(WireScaleKeptLines, NameWhatKeptItsSizeOnceEach) {
  const std::string header = "Wire scale to 28 MHz: the straight wires (GW) are scaled; these keep their size:";
  const auto element = [](ANTDEF& model, std::int32_t kind, int tag) -> ANTCARD& {
    ANTCARD& card = model.Elements[static_cast<std::size_t>(model.ElementCount++)];
    card.Kind = kind;
    card.I1 = tag;
    return card;
  };
  const auto line = [](ANTDEF& model, std::int32_t kind, double length) {
    ANTCARD& record = model.Lines[static_cast<std::size_t>(model.LineCount++)];
    record.Kind = kind;
    record.F2 = length;
  };
  const WireAxes all;
  const struct Case {
    const char* name;
    std::function<void(ANTDEF&)> change;
    std::vector<std::string> lines;  // after the header; none: no lines at all
    WireAxes axes;
  } cases[] = {
      {"straight wires only", [](ANTDEF&) {}, {}, all},
      {"lines of their own length, one between its ends, a network",
       [&](ANTDEF& model) {
         line(model, CardKind::TL, 2.65);
         line(model, CardKind::TL, 0.0);
         line(model, CardKind::NT, 0.0);
         line(model, CardKind::TL, 1.5);
       },
       {"- the lengths of TL0 (2.65 m) and TL3 (1.5 m)"},
       all},
      {"arcs, a helix, a move, a rotation, patches",
       [&](ANTDEF& model) {
         element(model, CardKind::GA, 2);
         element(model, CardKind::GA, 7);
         element(model, CardKind::GH, 8);
         element(model, CardKind::GM, 0).F5 = 2.0;
         element(model, CardKind::GM, 0).F3 = 90.0;
         element(model, CardKind::SP, 0);
         element(model, CardKind::SM, 0);
         element(model, CardKind::SC, 0);  // the corners of the SM before it
       },
       {"- the arcs (GA) of tags 2 and 7", "- the helix (GH) of tag 8", "- the move of 1 GM card",
        "- 2 surface patch cards (SP, SM)"},
       all},
      {"the taper set two wires name, one set unnamed",
       [&](ANTDEF& model) {
         element(model, CardKind::GW, 2).F7 = -0.001;
         element(model, CardKind::GW, 3).F7 = -0.001;
         model.TaperSetCount = 2;
         model.TaperSets[0].Id = -0.001;
         model.TaperSets[1].Id = -0.002;
       },
       {"- the tube lengths and radii of the taper set of R = -0.001 m"},
       all},
      {"a stack side by side",
       [](ANTDEF& model) {
         model.HorizontalStackCount = 2;
         model.HorizontalStackSpacing = 5.0;
       },
       {"- the stack spacing, 5 m side by side"},
       all},
      {"a stack both ways",
       [](ANTDEF& model) {
         model.HorizontalStackCount = 2;
         model.VerticalStackCount = 3;
         model.HorizontalStackSpacing = 5.0;
         model.VerticalStackSpacing = 2.5;
       },
       {"- the stack spacings, 5 m side by side and 2.5 m one above the other"},
       all},
      {"the added height over a ground",
       [](ANTDEF& model) {
         model.Env.GroundType = GroundType::Perfect;
         model.Env.AntHeight = 3.0;
       },
       {"- the added height (Add Height), 3 m"},
       all},
      {"no added height in free space", [](ANTDEF& model) { model.Env.AntHeight = 3.0; }, {}, all},
      {"the added height with Z unscaled",
       [](ANTDEF& model) {
         model.Env.GroundType = GroundType::Perfect;
         model.Env.AntHeight = 3.0;
       },
       {},
       {true, true, false}},
      {"radii alone", [&](ANTDEF& model) { line(model, CardKind::TL, 2.65); }, {}, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto model = std::make_unique<ANTDEF>();
    model->Reset();
    model->Elements[0] = testing_cards::StraightWire(1, 9, 0.0, -5.0, 10.0, 0.0, 5.0, 10.0);
    model->ElementCount = 1;
    c.change(*model);
    WireScaling scaling;
    scaling.new_frequency = 28.0;
    scaling.multiplier = 0.5;
    scaling.axes = c.axes;
    scaling.radii = true;
    ScaleStraightWires(*model, scaling);
    std::vector<std::string> expected;
    if (!c.lines.empty()) expected.push_back(header);
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(WireScaleKeptLines(*model, scaling), expected);
  }
}

}  // namespace
}  // namespace vorlix
