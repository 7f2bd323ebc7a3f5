// Captions, connections, backup and restore, taper coverage and the length and direction
// setters of the model's wires.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "model/records/antdef.h"
#include "model/text/length_units.h"

namespace vorlix {
namespace {

// Builds a straight GW card with the tag in I1, nine segments in I2, end 1 at F1–F3, end 2 at
// F4–F6 and a 1 mm radius in F7. Tests that need another radius change the field afterwards.
ANTCARD Straight(int tag, double x1, double y1, double z1, double x2, double y2, double z2) {
  ANTCARD card;
  card.Kind = CardKind::GW;
  card.I1 = tag;
  card.I2 = 9;
  card.F1 = x1, card.F2 = y1, card.F3 = z1, card.F4 = x2, card.F5 = y2, card.F6 = z2;
  card.F7 = 0.001;
  return card;
}

// Builds a card of any kind with only I1, I2 and F7 set and every other field at the ANTCARD
// default, so each caption case below is decided by the kind and these three fields.
ANTCARD Kind(int kind, int i1, int i2, double f7 = 0.0) {
  ANTCARD card;
  card.Kind = kind;
  card.I1 = i1;
  card.I2 = i2;
  card.F7 = f7;
  return card;
}

TEST(CardCaption, WireInEveryDisplayUnit) {
  DisplayUnit settings;
  const ANTCARD wire = Straight(7, 0, 0, 0, 0, 0, 10.5);
  struct Case {
    int unit;
    double scale;
    const char* caption;
  };
  // The length shown is the metre length divided by LengthScale: 10.5 / 21 = 0.5 wavelengths, 10.5
  // / 0.3048 = 34.449 feet and 10.5 / 0.0254 = 413.39 inches. Feet and inches are marked with '
  // and '' where the other units have a name in brackets.
  const Case cases[] = {
      {kUnitMetres, 1.0, "W007  L = 10.5(m)"},
      {kUnitWavelengths, 21.0, "W007  L = 0.5(LW)"},
      {kUnitFeet, 0.3048, "W007  L = 34.449'"},
      {kUnitInches, 0.0254, "W007  L = 413.39''"},
  };
  for (const Case& c : cases) {
    settings.LengthUnit = c.unit;
    settings.LengthScale = c.scale;
    EXPECT_EQ(ANTDEF::CardCaption(wire, settings), c.caption);
  }
  // A default DisplayUnit gives metres, as the expected (m) shows. The tag is padded to three
  // digits above, but 1234 is printed whole, and a zero length still shows one decimal.
  settings = DisplayUnit{};
  EXPECT_EQ(ANTDEF::CardCaption(Straight(1234, 0, 0, 0, 0, 0, 0), settings), "W1234  L = 0.0(m)");
}

TEST(CardCaption, OtherElementKinds) {
  // The GM caption takes the whole part of F7, so 3.9 gives wire 3. For GX each decimal digit of
  // I2 switches on one axis, so 111, 10 and 1 list X Y Z, Y and Z. SP names shapes 0 to 3 and
  // prints bare for 7, and an EX card has no caption.
  const struct {
    ANTCARD card;
    const char* caption;
  } cases[] = {
      {Kind(CardKind::GA, 4, 0), "GA4"},
      {Kind(CardKind::GH, 12, 0), "GH12"},
      {Kind(CardKind::GM, 0, 1, 3.9), "GM from wire 3"},
      {Kind(CardKind::GR, 0, 6), "GR Rotate6"},
      {Kind(CardKind::GC, 0, 0), "GC Taper - NEC"},
      {Kind(CardKind::GX, 0, 111), "GX Axe: X, Y, Z"},
      {Kind(CardKind::GX, 0, 10), "GX Axe: Y,"},
      {Kind(CardKind::GX, 0, 1), "GX Axe: Z"},
      {Kind(CardKind::SP, 0, 0), "SP arbitare shape"},
      {Kind(CardKind::SP, 0, 1), "SP rectangular"},
      {Kind(CardKind::SP, 0, 2), "SP triangular"},
      {Kind(CardKind::SP, 0, 3), "SP quadrilateral"},
      {Kind(CardKind::SP, 0, 7), "SP"},
      {Kind(CardKind::SM, 0, 0), "SM"},
      {Kind(CardKind::SC, 0, 0), "SC"},
      {Kind(CardKind::EX, 0, 0), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ANTDEF::CardCaption(c.card, DisplayUnit{}), c.caption);
}

// Each test gets a fresh model from SetUp. Add writes the card straight into Elements at
// ElementCount and then raises the count, and E returns a writable reference so a test can replace
// one element in place.
class EditingGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { model = std::make_unique<ANTDEF>(); }
  void Add(const ANTCARD& card) { model->Elements[static_cast<std::size_t>(model->ElementCount++)] = card; }
  ANTCARD& E(int i) { return model->Elements[static_cast<std::size_t>(i)]; }
  std::unique_ptr<ANTDEF> model;
};

TEST_F(EditingGeometryTest, CoincidentWiresInEitherOrder) {
  Add(Straight(1, 0, 0, 0, 1, 0, 0));
  Add(Kind(CardKind::GM, 0, 0));
  Add(Straight(3, 1, 0, 0, 0, 0, 0));
  // Element 2 is element 0 with its ends swapped, so each finds the other. The GM card at index 1
  // is not a wire and gets -1.
  EXPECT_EQ(model->FindCoincidentWire(0), 2);
  EXPECT_EQ(model->FindCoincidentWire(2), 0);
  EXPECT_EQ(model->FindCoincidentWire(1), -1);
  // Within the radius (1 mm) the wire is in the same place; along a part of the first,
  // too; not beside it, nor going on from it.
  struct Case {
    const char* name;
    ANTCARD wire;
    int found;
  };
  // Overlap along the same line counts even when it reaches past an end. Sharing only an end
  // point, or crossing at a single point, does not count.
  const Case cases[] = {
      {"an end moved by rounding", Straight(3, 1.0 + 1e-15, 0, 0, 0, 0, 0), 0},
      {"an end moved by half a radius", Straight(3, 1.0, 0.0005, 0, 0, 0, 0), 0},
      {"along a part of it", Straight(3, 0.25, 0, 0, 0.75, 0, 0), 0},
      {"reaching beyond it", Straight(3, 0.5, 0, 0, 2.0, 0, 0), 0},
      {"beside it", Straight(3, 1.0, 0.01, 0, 0, 0.01, 0), -1},
      {"going on from it", Straight(3, 1.0, 0, 0, 2.0, 0, 0), -1},
      {"crossing it", Straight(3, 0.5, -1, 0, 0.5, 1, 0), -1},
  };
  for (const Case& c : cases) {
    // Each case replaces element 2 in place, so element 0 stays the only other wire it can match.
    E(2) = c.wire;
    EXPECT_EQ(model->FindCoincidentWire(2), c.found) << c.name;
  }
  // IsWireLike accepts the GW card and returns false both for the GM card and for index -1.
  EXPECT_TRUE(model->IsWireLike(0));
  EXPECT_FALSE(model->IsWireLike(1));
  EXPECT_FALSE(model->IsWireLike(-1));
  EXPECT_DOUBLE_EQ(model->WireLength(0), 1.0);
}

TEST_F(EditingGeometryTest, ConnectionsDragAlongAndRestore) {
  Add(Straight(1, 0, 0, 0, 0, 0, 5));  // the edited wire
  Add(Straight(2, 0, 0, 5, 3, 0, 5));  // touches end 2 with its end 1
  Add(Straight(3, 4, 0, 0, 0, 0, 0));  // touches end 1 with its end 2
  Add(Straight(4, 9, 9, 9, 8, 8, 8));
  // Each entry names the other wire with a sign that tells which end of the edited wire it
  // touches, negative for end 2. End tells which of the other wire's own ends touches. Element 3
  // touches neither end and is left out.
  EXPECT_EQ(model->FindConnections(0), 2);
  EXPECT_EQ(model->Connections[0].Wire, -2);
  EXPECT_EQ(model->Connections[0].End, 1);
  EXPECT_EQ(model->Connections[1].Wire, 3);
  EXPECT_EQ(model->Connections[1].End, 2);

  // The list filled by FindConnections is what the drag follows. Element 1's end 1 moves with end
  // 2 to z = 7, and element 2's end 2 moves with end 1 to z = 1. RestoreWire then puts the edited
  // wire and both partners back, while element 3 is never moved.
  model->BackupWire(0);
  E(0).F3 = 1.0;
  E(0).F6 = 7.0;
  model->DragConnectedEnds(0);
  EXPECT_EQ(E(1).F3, 7.0);
  EXPECT_EQ(E(2).F6, 1.0);
  model->RestoreWire(0);
  EXPECT_EQ(E(0).F6, 5.0);
  EXPECT_EQ(E(1).F3, 5.0);
  EXPECT_EQ(E(2).F6, 0.0);
  EXPECT_EQ(E(3).F1, 9.0);
}

TEST_F(EditingGeometryTest, ConnectionListStopsAtThirtyEvenMidWire) {
  Add(Straight(1, 0, 0, 0, 1, 0, 0));
  Add(Straight(2, 0, 0, 0, 0, 5, 0));                                   // touches end 1 only
  for (int k = 0; k < 20; ++k) Add(Straight(k + 3, 0, 0, 0, 1, 0, 0));  // each touches both ends
  // Element 1 gives one entry and each of the twenty copies gives two, end 1 first, so 41 entries
  // are offered and the list is cut at the capacity. Index 28 is then element 15's end-2 entry,
  // and index 29 is element 16's end-1 entry.
  EXPECT_EQ(model->FindConnections(0), kConnectionCapacity);
  EXPECT_EQ(model->Connections[28].Wire, -16);
  EXPECT_EQ(model->Connections[29].Wire, 17);  // element 16's end-1 entry; its end-2 entry does not fit
  // An edited element that is not a wire yields no connections and clears the entry left by the
  // previous call.
  model->Elements[0].Kind = CardKind::GA;
  EXPECT_EQ(model->FindConnections(0), 0);
  EXPECT_EQ(model->Connections[0].Wire, 0);
}

// A negative radius in F7 equal to the set's Id ties the wire to that set. Mode 0 counts the first
// length once and each later one twice. Mode 1 counts each length once, so 0.5 + 0.3 + 0.2 = 1.0.
// Counting stops before the first length that would pass the wire length of 1.4.
TEST_F(EditingGeometryTest, TaperCoverageStopsBeforeTheWireEnd) {
  Add(Straight(1, 0, 0, 0, 0, 0, 1.4));
  E(0).F7 = -0.001;
  model->TaperSetCount = 1;
  TAPERSET& set = model->TaperSets[0];
  set.Id = -0.001;
  set.Mode = 0;
  set.Lengths = {0.5, 0.3, 0.2, 99999.9, 0, 0, 0, 0, 0, 0};
  EXPECT_DOUBLE_EQ(model->TaperCoveredLength(0), 1.1);  // 0.5 + 2 * 0.3; + 2 * 0.2 would pass 1.4
  set.Mode = 1;
  EXPECT_DOUBLE_EQ(model->TaperCoveredLength(0), 1.0);
  // When the first length is already too long, nothing is covered.
  set.Lengths[0] = 99999.9;
  EXPECT_DOUBLE_EQ(model->TaperCoveredLength(0), 0.0);
  EXPECT_EQ(model->FindTaperSet(-0.001), &model->TaperSets[0]);
  EXPECT_EQ(model->FindTaperSet(-0.002), nullptr);
  // With a positive radius the covered length is zero.
  E(0).F7 = 0.001;
  EXPECT_DOUBLE_EQ(model->TaperCoveredLength(0), 0.0);
}

TEST(WireSetters, LengthAndPolarKeepTheChosenPoint) {
  const ANTCARD wire = Straight(1, 1, 0, 0, 3, 0, 0);
  struct Case {
    int mode;
    double x1, x2;
  };
  // The wire runs from 1 to 3 on X and is set to 4 m. Keeping end 1 moves end 2 to 5, keeping end
  // 2 moves end 1 to -1, and keeping the middle at 2 gives 0 to 4.
  for (const Case& c :
       {Case{ANTDEF::kKeepEnd1, 1, 5}, Case{ANTDEF::kKeepEnd2, -1, 3}, Case{ANTDEF::kKeepMiddle, 0, 4}}) {
    ANTCARD w = wire;
    ASSERT_TRUE(ANTDEF::SetWireLength(w, 4.0, c.mode));
    EXPECT_DOUBLE_EQ(w.F1, c.x1);
    EXPECT_DOUBLE_EQ(w.F4, c.x2);
  }
  ANTCARD w = wire;
  // The first angle is the azimuth from X and the second the angle from the Z axis, as the
  // overflow case below also shows. Cosines of 90 degrees leave tiny residues, hence EXPECT_NEAR.
  ASSERT_TRUE(ANTDEF::SetWirePolar(2.0, w, 90.0, 90.0, ANTDEF::kKeepEnd1));  // along +Y
  EXPECT_DOUBLE_EQ(w.F1, 1.0);
  EXPECT_NEAR(w.F4, 1.0, 1e-15);
  EXPECT_DOUBLE_EQ(w.F5, 2.0);
  EXPECT_NEAR(w.F6, 0.0, 1e-15);
  // The middle of the previous wire is (1, 1, 0), so a vertical 2 m wire runs from z = -1 to 1
  // with y kept at 1.
  ASSERT_TRUE(ANTDEF::SetWirePolar(2.0, w, 0.0, 0.0, ANTDEF::kKeepMiddle));  // vertical about the middle
  EXPECT_DOUBLE_EQ(w.F3, -1.0);
  EXPECT_DOUBLE_EQ(w.F6, 1.0);
  EXPECT_DOUBLE_EQ(w.F2, 1.0);
}

TEST(WireSetters, RefuseWhatWouldBreakTheWire) {
  const ANTCARD point = Straight(1, 2, 2, 2, 2, 2, 2);
  ANTCARD w = point;
  EXPECT_FALSE(ANTDEF::SetWireLength(w, 3.0, ANTDEF::kKeepEnd1));  // no direction
  const ANTCARD wire = Straight(1, 0, 0, 0, 1, 0, 0);
  // Zero, negative, NaN and infinite lengths are refused by both setters, and end 2 stays where it
  // was.
  for (double length : std::initializer_list<double>{0.0, -1.0, std::nan(""), INFINITY}) {
    w = wire;
    EXPECT_FALSE(ANTDEF::SetWireLength(w, length, ANTDEF::kKeepEnd1));
    EXPECT_FALSE(ANTDEF::SetWirePolar(length, w, 0.0, 90.0, ANTDEF::kKeepEnd1));
    EXPECT_EQ(w.F4, 1.0);
  }
  // Mode 3 is none of the keep modes, and a NaN angle is refused as well.
  EXPECT_FALSE(ANTDEF::SetWireLength(w, 2.0, 3));
  EXPECT_FALSE(ANTDEF::SetWirePolar(2.0, w, std::nan(""), 0.0, ANTDEF::kKeepEnd1));
  ANTCARD huge = Straight(1, -1e308, 0, 0, 1e308, 0, 0);  // its length overflows
  // The setter refuses this wire and writes nothing back to the card.
  EXPECT_FALSE(ANTDEF::SetWireLength(huge, 2.0, ANTDEF::kKeepMiddle));
  EXPECT_EQ(huge.F1, -1e308);
  huge = Straight(1, 1e308, 0, 0, 1e308, 1, 0);
  // With azimuth 0 and 90 degrees from Z the wire runs along X, so end 2 would reach 2e308.
  EXPECT_FALSE(ANTDEF::SetWirePolar(1e308, huge, 0.0, 90.0, ANTDEF::kKeepEnd1));  // end 2 would overflow
  EXPECT_EQ(huge.F4, 1e308);
}

}  // namespace
}  // namespace vorlix
