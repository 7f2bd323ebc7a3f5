// The NEC-2 current distribution drawn along the wires, from hand-made current sets.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/views/view_scene.h"
#include "views/antenna_drawing.h"

namespace vorlix {
namespace {

using view_test::Scene;
using view_test::Straight;
namespace C = ViewColour;

constexpr double kWavelength = 10.0;  // m
constexpr int kDipoleSegments = 11;

// Adds the currents of `count` segments along a straight wire of the given tag.
void AddSegments(SegmentCurrentSet& set, int tag, WirePoint a, WirePoint b, int count,
                 const std::function<double(double)>& magnitudeAtFraction) {
  for (int k = 0; k < count; ++k) {
    const double t = (k + 0.5) / count;
    SegmentCurrent c;
    c.Tag = tag;
    c.Segment = static_cast<int>(set.Items.size()) + 1;
    c.X = a.X + t * (b.X - a.X);
    c.Y = a.Y + t * (b.Y - a.Y);
    c.Z = a.Z + t * (b.Z - a.Z);
    c.Length = std::hypot(b.X - a.X, b.Y - a.Y, b.Z - a.Z) / count;
    c.Magnitude = magnitudeAtFraction(t);
    set.LargestCurrent = std::max(set.LargestCurrent, c.Magnitude);
    set.Items.push_back(c);
  }
  set.Count = static_cast<int>(set.Items.size());
  set.Valid = 1;
  set.Wavelength = kWavelength;
}

// A half-wave dipole along X at z = 0, seen in the X-Z plane, with the sine distribution
// of a half-wave dipole (peak 20 mA at the middle segment).
struct DipoleScene : Scene {
  DipoleScene() {
    azimuth = 90;
    elevation = 0;
    view.ZoomBase = 40.0;
    Add(Straight(1, -2.5, 0, 0, 2.5, 0, 0, kDipoleSegments));
    AddSegments(currents, 1, {-2.5, 0, 0}, {2.5, 0, 0}, kDipoleSegments,
                [](double t) { return 0.02 * std::sin(M_PI * t); });
  }
  AntennaPictureInputs CurrentInputs(int zoomPosition = kCurrentZoomNeutral) {
    AntennaPictureInputs in = Inputs();
    in.CurrentsShown = true;
    in.NecEngine = true;
    in.ResultsCurrent = true;
    in.CurrentZoomPosition = zoomPosition;
    return in;
  }
  // Rows above the wire of the highest red pixel in column x (-1 when none).
  int RedHeightAt(int x) const {
    for (int y = 0; y < kHeight; ++y) {
      if (At(x, y) == ColourOf(C::Red)) return 150 - y;
    }
    return -1;
  }
  int RedPixels() const { return Count(QRect(0, 0, kWidth, kHeight), C::Red); }
};

TEST(AntennaCurrents, ThePeakStandsAWavelengthOver20AboveTheWireAndGrows1_07PerStep) {
  DipoleScene s;
  s.Draw(s.CurrentInputs());
  // The middle segment's point: lambda / 20 = 0.5 m at 40 pixels per metre.
  EXPECT_EQ(s.RedHeightAt(200), 20);
  EXPECT_LT(s.RedHeightAt(200 - 90), 20) << "smaller towards the ends";

  s.Draw(s.CurrentInputs(kCurrentZoomNeutral + 10));
  EXPECT_EQ(s.RedHeightAt(200), std::lround(20 * std::pow(1.07, 10)));
}

TEST(AntennaCurrents, NothingIsDrawnWithoutAUsableSetOrForAnotherModel) {
  struct Case {
    const char* what;
    std::function<void(DipoleScene&, AntennaPictureInputs&)> change;
  } const cases[] = {
      {"largest current 0", [](DipoleScene& s, AntennaPictureInputs&) { s.currents.LargestCurrent = 0; }},
      {"largest current NaN", [](DipoleScene& s, AntennaPictureInputs&) { s.currents.LargestCurrent = NAN; }},
      {"largest current infinite", [](DipoleScene& s, AntennaPictureInputs&) { s.currents.LargestCurrent = INFINITY; }},
      {"set not valid", [](DipoleScene& s, AntennaPictureInputs&) { s.currents.Valid = 0; }},
      {"count beyond the items", [](DipoleScene& s, AntennaPictureInputs&) { s.currents.Items.resize(0); }},
      {"model changed since the run", [](DipoleScene&, AntennaPictureInputs& in) { in.ResultsCurrent = false; }},
      {"Currents box unchecked", [](DipoleScene&, AntennaPictureInputs& in) { in.CurrentsShown = false; }},
  };
  for (const Case& c : cases) {
    DipoleScene s;
    AntennaPictureInputs in = s.CurrentInputs();
    c.change(s, in);
    s.Draw(in);
    EXPECT_EQ(s.RedPixels(), 0) << c.what;
  }
}

// With MININEC chosen no current is drawn along the wire; the only red is the line at the
// bottom left that says where the drawn currents come from.
TEST(AntennaCurrents, MininecChosenDrawsTheNoteInPlaceOfCurrents) {
  DipoleScene s;
  AntennaPictureInputs in = s.CurrentInputs();
  in.NecEngine = false;
  s.Draw(in);
  EXPECT_EQ(s.Count(QRect(0, 0, Scene::kWidth, Scene::kHeight - 40), C::Red), 0);
  EXPECT_GT(s.RedPixels(), 0);
}

TEST(AntennaCurrents, MoreTagGroupsThanWiresStopAtTheLastWire) {
  DipoleScene s;
  for (int tag = 2; tag <= 40; ++tag) {
    AddSegments(s.currents, tag, {0, 0, 1}, {1, 0, 1}, 3, [](double) { return 0.01; });
  }
  s.Draw(s.CurrentInputs());
  EXPECT_EQ(s.RedHeightAt(200), 20) << "the dipole's own currents are still drawn";
}

TEST(AntennaCurrents, ADisabledWireLendsItsCurrentsToTheNextEnabledWireOfItsTag) {
  DipoleScene s;
  s.wires->Wires[0].Enabled = 0;
  s.Draw(s.CurrentInputs());
  EXPECT_EQ(s.RedPixels(), 0) << "no enabled wire of the tag follows";

  REALWIRE raised = Straight(1, -2.5, 0, 1, 2.5, 0, 1, kDipoleSegments);  // 40 pixels higher
  s.Add(raised);
  s.Draw(s.CurrentInputs());
  EXPECT_EQ(s.RedHeightAt(200), 60);
}

TEST(AntennaCurrents, ArcSegmentsStandOnTheirOwnPiecesAndTheNextWireKeepsItsDirection) {
  Scene s;
  s.azimuth = 90;
  s.elevation = 0;
  s.view.ZoomBase = 40.0;
  constexpr int kPieces = 6;
  view_test::AddArc(*s.wires, 1, 1.0, 1.5, kPieces);  // upper half circle around (0, 0, 1.5)
  s.Add(Straight(2, -2.5, 0, 0, 2.5, 0, 0, 5));
  for (int k = 0; k < kPieces; ++k) {
    const REALWIRE& piece = s.wires->Wires[static_cast<std::size_t>(k)];
    AddSegments(s.currents, 1, piece.End1(), piece.End2(), 1, [](double) { return 0.02; });
  }
  AddSegments(s.currents, 2, {-2.5, 0, 0}, {2.5, 0, 0}, 5, [](double) { return 0.02; });
  AntennaPictureInputs in = s.Inputs();
  in.CurrentsShown = in.NecEngine = in.ResultsCurrent = true;
  s.Draw(in);

  // Every current point lies lambda / 20 = 0.5 m (20 pixels) off the middle of its own piece.
  const ViewFrame f = s.Frame();
  auto redNear = [&](QPoint p) { return s.Count(QRect(p - QPoint(1, 1), QSize(3, 3)), C::Red) > 0; };
  for (int k = 0; k < kPieces; ++k) {
    const REALWIRE& piece = s.wires->Wires[static_cast<std::size_t>(k)];
    const WirePoint m = piece.Middle();
    // The offset lies in the piece's vertical plane, turned 90 degrees up from the piece.
    const double dx = piece.X2 - piece.X1, dz = piece.Z2 - piece.Z1, length = std::hypot(dx, dz);
    const double nx = -dz / length * (dx >= 0 ? 1 : -1), nz = std::abs(dx) / length;
    EXPECT_TRUE(redNear(f.Pixel(m.X + 0.5 * nx, 0, m.Z + 0.5 * nz))) << "piece " << k;
  }
  // The straight wire after the arc: its currents run parallel to it, 20 pixels above.
  for (double x : {-1.5, 0.0, 1.5}) EXPECT_TRUE(redNear(f.Pixel(x, 0, 0.5))) << x;
}

TEST(AntennaCurrents, AOneSegmentWireIsDrawnParallelOverItsWholeLength) {
  Scene s;
  s.azimuth = 90;
  s.elevation = 0;
  s.view.ZoomBase = 40.0;
  s.Add(Straight(1, -1, 0, -1, 1, 0, -1, 1));
  AddSegments(s.currents, 1, {-1, 0, -1}, {1, 0, -1}, 1, [](double) { return 0.5; });
  AntennaPictureInputs in = s.Inputs();
  in.CurrentsShown = in.NecEngine = in.ResultsCurrent = true;
  s.Draw(in);
  const int row = 150 + 40 - 20;  // the wire at z = -1, the current 0.5 m above it
  EXPECT_EQ(s.Count(QRect(160, row, 81, 1), C::Red), 81);
}

}  // namespace
}  // namespace vorlix
