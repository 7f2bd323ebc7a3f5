// Projection, scale, fit and hit tests of the antenna view.
#include "views/antenna_view_geometry.h"

#include <gtest/gtest.h>

#include "tests/views/view_scene.h"

namespace vorlix {
namespace {

using view_test::Scene;
using view_test::Straight;

TEST(ViewProjection, CoordinatePlanesShowTheirAxesRightAndUp) {
  struct Case {
    const char* plane;
    double azimuth, elevation;
    double x, y, z;  // a model point
    double u, v;     // where it must appear
  };
  const Case cases[] = {
      {"XY: X right, Y up", 90, 90, 2, 3, 7, 2, 3},
      {"XZ: X right, Z up", 90, 0, 2, 3, 7, 2, 7},
      {"YZ: Y right, Z up", 0, 0, 2, 3, 7, 3, 7},
  };
  for (const Case& c : cases) {
    double u = 0, v = 0;
    ProjectPoint(MakeViewAngles(c.azimuth, c.elevation), c.x, c.y, c.z, u, v);
    EXPECT_NEAR(u, c.u, 1e-12) << c.plane;
    EXPECT_NEAR(v, c.v, 1e-12) << c.plane;
  }
}

TEST(ViewProjection, ZoomBarMiddleKeepsTheZoomBaseAndEachStepIs1_06) {
  EXPECT_DOUBLE_EQ(ZoomFactor(85, 170), 1.0);
  EXPECT_NEAR(ZoomFactor(86, 170), 1.06, 1e-12);
  EXPECT_NEAR(ZoomFactor(95, 170), std::pow(1.06, 10), 1e-12);
  EXPECT_NEAR(ZoomFactor(84, 170), 1 / 1.06, 1e-12);
}

TEST(ViewProjection, PixelsRoundAroundThePannedCentreAndCentreMode1TurnsAboutTheRotationCentre) {
  Scene s;
  s.view.PanX = 10.4;
  s.view.PanY = -20.6;
  ViewFrame f = s.Frame();
  EXPECT_EQ(f.Pixel(0, 0, 0), QPoint(210, 129));
  EXPECT_EQ(f.Pixel(1, 0.5, 0), QPoint(260, 104));
  s.view.CentreMode = 1;
  s.view.RotationCentre = {1.0, 0.5, 2.0};
  s.wires->LowestZ = 0.5;
  f = s.Frame();
  EXPECT_EQ(f.Pixel(1, 0.5, 9), QPoint(210, 129));  // z does not show in the X-Y plane
}

TEST(ViewProjection, ZoomBaseFollowsThePictureRadiusOnceARadiusIsKnown) {
  AntennaViewState state;
  state.ZoomBase = 40.0;
  AdaptZoomBase(state, 800, 600);  // no radius yet: nothing happens
  EXPECT_DOUBLE_EQ(state.ZoomBase, 40.0);
  state.ViewRadius = 300;
  AdaptZoomBase(state, 400, 300);  // the picture shrank to half its size
  EXPECT_DOUBLE_EQ(state.ZoomBase, 20.0);
  EXPECT_DOUBLE_EQ(state.ViewRadius, 150);
}

TEST(ViewScale, FitsTheLargestExtentAndStoresTheCentre) {
  Scene s;
  EXPECT_DOUBLE_EQ(ComputeViewScale(*s.model, *s.wires, s.view, 200, 150), 20.0) << "no elements";
  s.AddElement(1);
  s.Add(Straight(1, 1, 1, 1, 1, 1, 1));
  EXPECT_DOUBLE_EQ(ComputeViewScale(*s.model, *s.wires, s.view, 200, 150), 20.0) << "a model without extent";

  s.wires->Count = 0;
  s.Add(Straight(1, -2, 0, 0, 2, 0, 0));     // x extent 2 from the centre
  s.Add(Straight(1, 0, -1, 0.0, 0, -1, 3));  // vertical, touching the ground; 1.5 x centre z = 2.25
  EXPECT_DOUBLE_EQ(ComputeViewScale(*s.model, *s.wires, s.view, 200, 150), 150 / 2.25);
  EXPECT_DOUBLE_EQ(s.wires->LowestZ, 0.0);
  EXPECT_DOUBLE_EQ(s.view.RotationCentre.X, 0.0);
  EXPECT_DOUBLE_EQ(s.view.RotationCentre.Y, -0.5);
  EXPECT_DOUBLE_EQ(s.view.RotationCentre.Z, 1.5);

  // The real wires hold a stack's copies: its counts add no span beyond the wires drawn.
  s.model->HorizontalStackCount = 3;
  s.model->HorizontalStackSpacing = 5.0;
  EXPECT_DOUBLE_EQ(ComputeViewScale(*s.model, *s.wires, s.view, 200, 150), 150 / 2.25);
}

// The calculation reads the real wires' lowest z as their build set it: fitting the view, with
// limits of its own, leaves it alone, and the view still turns about the antenna's middle.
TEST(ViewScale, LeavesTheLowestZOfTheBuildToTheCalculation) {
  Scene high;
  high.AddElement(1);
  high.Add(Straight(1, -1, 0, 10000, 1, 0, 10010));  // above the view's own limits
  ComputeExtent(*high.wires);
  ASSERT_DOUBLE_EQ(high.wires->LowestZ, 10000.0);
  ComputeViewScale(*high.model, *high.wires, high.view, 200, 150);
  EXPECT_DOUBLE_EQ(high.wires->LowestZ, 10000.0);

  Scene raised;
  raised.AddElement(1);
  raised.Add(Straight(1, -1, 0, 2, 1, 0, 6));
  ComputeExtent(*raised.wires);
  ComputeViewScale(*raised.model, *raised.wires, raised.view, 200, 150);
  raised.view.CentreMode = 1;
  EXPECT_DOUBLE_EQ(raised.Frame().Offset.Z, 4.0);
}

TEST(ViewHitTest, PicksWithin3PixelsOfTheDrawnLineOnly) {
  Scene s;
  s.Add(Straight(1, -1, 0.5, 0, 1, 0.5, 0));             // pixels (150,125) to (250,125)
  REALWIRE endOn = Straight(2, 1.5, -1, 0, 1.5, -1, 4);  // seen end-on from above
  s.Add(endOn);
  const ViewFrame f = s.Frame();
  struct Case {
    const char* what;
    int x, y;
    std::int32_t tag;
  } const cases[] = {
      {"on the wire", 200, 125, 1},
      {"3 px above the middle", 200, 122, 1},
      {"3 px below the middle", 200, 128, 1},
      {"4 px above", 200, 121, 0},
      {"4 px below", 200, 129, 0},
      {"beyond end 2", 256, 125, 0},
      {"the end-on wire", 275, 200, 0},
  };
  for (const Case& c : cases) {
    s.view.PickedTag = kNoPickedTag;
    EXPECT_EQ(HitTestRealWire(*s.wires, s.view, f, c.x, c.y), c.tag) << c.what;
    EXPECT_EQ(s.view.PickedTag, c.tag == 0 ? kNoPickedTag : c.tag) << c.what;
  }
}

TEST(ViewHitTest, AHitCopyReturnsItsOriginAndRemembersItsOwnTag) {
  Scene s;
  REALWIRE copy = Straight(12, -1, 0.5, 0, 1, 0.5, 0);
  copy.OriginTag = 3;
  copy.IsCopy = 1;
  s.Add(copy);
  EXPECT_EQ(HitTestRealWire(*s.wires, s.view, s.Frame(), 200, 125), 3);
  EXPECT_EQ(s.view.PickedTag, 12);
}

TEST(ViewHitTest, LinesAndNetworksAreFoundBetweenTheirEnds) {
  Scene s;
  s.model->LineCount = 2;
  s.wires->LineEnds[0] = {{-1, -1, 0}, {1, -1, 0}};  // y = 200
  s.wires->LineEnds[1] = {{-1, 1, 0}, {1, 1, 0}};    // y = 100
  EXPECT_EQ(HitTestLine(*s.model, *s.wires, s.Frame(), 180, 102), 1);
  EXPECT_EQ(HitTestLine(*s.model, *s.wires, s.Frame(), 180, 199), 0);
  EXPECT_EQ(HitTestLine(*s.model, *s.wires, s.Frame(), 180, 150), -1);
}

TEST(ViewCentre, CentreOnTagTakesAWiresMiddleOrAnArcsChord) {
  Scene s;
  s.wires->LowestZ = 1.0;
  s.Add(Straight(1, 0, 0, 1, 2, 4, 3));
  view_test::AddArc(*s.wires, 2, 1.0, 5.0, 6);
  CentreOnTag(*s.wires, s.view, 1);
  EXPECT_DOUBLE_EQ(s.view.RotationCentre.X, 1.0);
  EXPECT_DOUBLE_EQ(s.view.RotationCentre.Y, 2.0);
  EXPECT_DOUBLE_EQ(s.view.RotationCentre.Z, 1.0);  // 2 above the lowest z of 1
  CentreOnTag(*s.wires, s.view, 2);
  EXPECT_NEAR(s.view.RotationCentre.X, 0.0, 1e-12);  // the chord from (1, 0, 5) to (-1, 0, 5)
  EXPECT_NEAR(s.view.RotationCentre.Z, 4.0, 1e-12);
  CentreOnTag(*s.wires, s.view, 7);  // no such wire: unchanged
  EXPECT_NEAR(s.view.RotationCentre.Z, 4.0, 1e-12);
}

TEST(ViewCentre, AnArcCutOffByTheStoresCapacityIsReadOnlyAsFarAsItExists) {
  Scene s;
  view_test::AddArc(*s.wires, 2, 1.0, 5.0, 6);
  s.wires->Count = 3;  // the store ended inside the arc
  EXPECT_EQ(ArcPieceCount(*s.wires, 0), 3);
  CentreOnTag(*s.wires, s.view, 2);
  const REALWIRE& last = s.wires->Wires[2];
  EXPECT_NEAR(s.view.RotationCentre.X, (1.0 + last.X2) / 2, 1e-12);
}

TEST(RealWireMarks, ChecksAndEnablesFollowTagsGroupsAndOrigins) {
  Scene s;
  s.Add(Straight(1, 0, 0, 0, 1, 0, 0));
  REALWIRE copy = Straight(2, 0, 1, 0, 1, 1, 0);
  copy.OriginTag = 1;
  copy.IsCopy = 1;
  s.Add(copy);
  s.Add(Straight(3, 0, 2, 0, 1, 2, 0, 0));
  s.Add(Straight(3, 0, 3, 0, 1, 3, 0, 4));
  SetRealWireChecked(*s.wires, 1, 1);
  EXPECT_EQ(s.wires->Wires[0].CheckMark, 1);
  EXPECT_EQ(s.wires->Wires[1].CheckMark, 1);
  EXPECT_EQ(s.wires->Wires[2].CheckMark, 0);
  CheckOriginalWires(*s.wires, 1);
  EXPECT_EQ(s.wires->Wires[1].CheckMark, 0) << "copies lose the mark";
  EXPECT_EQ(s.wires->Wires[2].CheckMark, 1);
  s.wires->CopyGroupCount = 1;
  s.wires->CopyGroups[0] = {1, 99};  // an end past the wires built is never followed
  SetGroupChecked(*s.wires, 0, 7);
  EXPECT_EQ(s.wires->Wires[0].CheckMark, 1);
  EXPECT_EQ(s.wires->Wires[3].CheckMark, 7);
  SetGroupChecked(*s.wires, 5, 9);  // no such group
}

}  // namespace
}  // namespace vorlix
