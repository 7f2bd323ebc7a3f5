// Pixels of the antenna view drawn into a picture seen from above (X right, Y up) at 50
// pixels per metre around the picture's middle (200, 150).
#include "views/antenna_drawing.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "model/wires/stack_plan.h"
#include "tests/views/view_scene.h"

namespace vorlix {
namespace {

using view_test::Scene;
using view_test::Straight;
namespace C = ViewColour;

// Pixels of a colour in the column x around row y (the pen's width there).
int ColumnWidth(const Scene& s, int x, int y, std::uint32_t colour) { return s.Count(QRect(x, y - 4, 1, 9), colour); }

// At 50 px per metre with Y up, the wire at Y = 0.5 lands on row 150 - 25 = 125 and spans x 150 to
// 250. Rows three pixels above and below stay white, so the pen is one pixel wide.
TEST(AntennaDrawing, WirePixelsLieWhereTheProjectionPutsThemWithWhiteBeside) {
  Scene s;
  s.Add(Straight(1, -1, 0.5, 0, 1, 0.5, 0));
  s.Add(Straight(2, 1, -2, 0, 2, 0, 0));  // slanted: (250,250) to (300,150)
  s.Draw();
  for (int x : {160, 180, 220, 240}) {
    EXPECT_EQ(s.At(x, 125), Scene::ColourOf(C::Black)) << x;
    EXPECT_EQ(s.At(x, 122), Scene::ColourOf(C::White)) << x;
    EXPECT_EQ(s.At(x, 128), Scene::ColourOf(C::White)) << x;
  }
  const ViewFrame f = s.Frame();
  // The slanted wire's middle (1.5, -1) maps to (200 + 75, 150 + 50) = (275, 200). White three
  // pixels to each side shows the line stays thin across its slope too.
  EXPECT_EQ(f.Pixel(1.5, -1, 0), QPoint(275, 200));
  EXPECT_EQ(s.At(275, 200), Scene::ColourOf(C::Black));
  EXPECT_EQ(s.At(278, 200), Scene::ColourOf(C::White));
  EXPECT_EQ(s.At(272, 200), Scene::ColourOf(C::White));
}

TEST(AntennaDrawing, AWireReachingFarBeyondThePictureIsDrawnAcrossIt) {
  Scene s;
  s.view.ZoomBase = 1e7;  // the wire's ends lie ten million pixels away
  s.Add(Straight(1, -1, 0, 0, 1, 0, 0));
  s.Draw();
  // Row 150 is the wire's Y = 0. Columns 0 and 399 are the picture's first and last, so the line
  // must reach both edges although its ends lie far outside.
  for (int x : {0, 10, 200, 390, 399}) EXPECT_EQ(s.At(x, 150), Scene::ColourOf(C::Black)) << x;
}

TEST(AntennaDrawing, WireColoursAndWidthsFollowCheckEnableCopyAndSelection) {
  Scene s;
  // Each wire spans X from -1 to 1, pixels 150 to 250, so column 170 crosses all five. Their rows
  // follow 150 - 50 Y.
  REALWIRE plain = Straight(1, -1, 2, 0, 1, 2, 0);        // y = 50
  REALWIRE checked = Straight(2, -1, 1.4, 0, 1, 1.4, 0);  // y = 80
  checked.CheckMark = 1;
  REALWIRE disabled = Straight(3, -1, 0.8, 0, 1, 0.8, 0);  // y = 110
  disabled.Enabled = 0;
  REALWIRE copy = Straight(4, -1, -0.6, 0, 1, -0.6, 0);  // y = 180
  copy.IsCopy = 1;
  REALWIRE selected = Straight(5, -1, -1.4, 0, 1, -1.4, 0);  // y = 220
  for (const REALWIRE& w : {plain, checked, disabled, copy, selected}) s.Add(w);
  for (int tag = 1; tag <= 5; ++tag) s.AddElement(tag);
  AntennaPictureInputs in = s.Inputs();
  in.SelectedWire = 5;
  // When shown, the information panel fills the lower right quarter (see the panel check further
  // down), which the copy and the selected wire cross.
  in.InfoPanel = false;
  s.Draw(in);

  struct Case {
    const char* what;
    int y;
    std::uint32_t colour;
    int width;
  } const cases[] = {
      {"plain", 50, C::Black, 1}, {"checked", 80, C::Fuchsia, 1}, {"disabled", 110, C::Disabled, 1},
      {"copy", 180, C::Gray, 1},  {"selected", 220, C::Blue, 2},
  };
  // ColumnWidth counts the colour in nine rows around the wire's row, so the count is the pen's
  // width there: 1 for every state but the selection, which has 2.
  for (const Case& c : cases) EXPECT_EQ(ColumnWidth(s, 170, c.y, c.colour), c.width) << c.what;

  // The selected wire's square at end 1 (150, 220) and circle at end 2 (250, 220), half size 3.
  for (QPoint corner : {QPoint(147, 217), QPoint(153, 217), QPoint(147, 223), QPoint(153, 223)}) {
    // Corners three pixels off the end point in both directions are blue, so end 1 carries a
    // square outline of half size 3.
    EXPECT_EQ(s.At(corner), Scene::ColourOf(C::Blue)) << corner.x() << "," << corner.y();
  }
  // The circle's top and bottom, three pixels from its centre, are blue.
  EXPECT_EQ(s.At(250, 217), Scene::ColourOf(C::Blue));
  EXPECT_EQ(s.At(250, 223), Scene::ColourOf(C::Blue));
  EXPECT_EQ(s.At(250, 220), Scene::ColourOf(C::White)) << "the circle is filled";
}

TEST(AntennaDrawing, ASelectedCheckedWireIsFuchsiaAndPenWidth2DoublesEveryWidth) {
  Scene s;
  REALWIRE w = Straight(1, -1, 1, 0, 1, 1, 0);  // y = 100
  w.CheckMark = 1;
  s.Add(w);
  s.Add(Straight(2, -1, -1, 0, 1, -1, 0));  // y = 200
  s.AddElement(1);
  AntennaPictureInputs in = s.Inputs();
  in.SelectedWire = 1;
  in.PenWidth = 2;
  in.InfoPanel = false;
  s.Draw(in);
  // The checked colour wins over the selection's blue, while the selection's width 2 is doubled by
  // PenWidth to 4. The plain wire at row 200 goes from 1 to 2.
  EXPECT_EQ(ColumnWidth(s, 170, 100, C::Fuchsia), 4);
  EXPECT_EQ(ColumnWidth(s, 170, 200, C::Black), 2);
}

TEST(AntennaDrawing, ArcsAreOnePolylineWithTheSelectionMarksAtItsEnds) {
  Scene s;
  // Azimuth 90 with elevation 0 shows X to the right and Z up.
  s.azimuth = 90;
  s.elevation = 0;  // X-Z plane
  view_test::AddArc(*s.wires, 2, 1.0, 1.0, 12);
  s.AddElement(2);
  AntennaPictureInputs in = s.Inputs();
  in.SelectedWire = 1;
  in.InfoPanel = false;
  s.Draw(in);
  const ViewFrame f = s.Frame();
  // The arc runs from (1, 0, 1) over (0, 0, 2) to (-1, 0, 1). A width of at least 2 at its top
  // shows the selection's pen reaches the middle of the polyline.
  EXPECT_GE(ColumnWidth(s, f.Pixel(0, 0, 2).x(), f.Pixel(0, 0, 2).y(), C::Blue), 2) << "top of the arc";
  const QPoint first = f.Pixel(1, 0, 1), last = f.Pixel(-1, 0, 1);
  // (-3, 3) is the lower left corner of a half-size-3 square; (0, 3) is the bottom of a radius-3
  // circle.
  EXPECT_EQ(s.At(first + QPoint(-3, 3)), Scene::ColourOf(C::Blue)) << "square at the first point";
  EXPECT_EQ(s.At(last + QPoint(0, 3)), Scene::ColourOf(C::Blue)) << "circle at the last point";
}

TEST(AntennaDrawing, TaperPieceBoundariesGetBlueBoxes) {
  Scene s;
  s.model->TaperSetCount = 1;
  TAPERSET& set = s.model->TaperSets[0];
  set.Id = -1.0;
  set.Mode = TAPERSET::kEndToEnd;
  set.Lengths[0] = 0.5;
  set.Lengths[1] = 0.5;
  set.Radii = {0.004, 0.003, 0.002};
  REALWIRE w = Straight(1, -1, -1, 0, 1, -1, 0);  // y = 200, pieces 0.5, 0.5 and 1.0 m
  // The radius equals the set's Id, -1.0. With it the 2 m wire is drawn as the set's pieces end to
  // end: 0.5 m, 0.5 m and the remaining 1.0 m.
  w.Radius = -1.0;
  s.Add(w);
  s.Draw();
  // Pieces start at X = -1 (pixel 150), so boundaries fall at X = -0.5 and X = 0, pixels 175 and
  // 200. Each box has corners two pixels off the boundary point on row 200.
  for (int x : {175, 200}) {
    EXPECT_EQ(s.At(x - 2, 198), Scene::ColourOf(C::Blue)) << x;
    EXPECT_EQ(s.At(x + 2, 202), Scene::ColourOf(C::Blue)) << x;
  }
  // The rectangle covers x 215 to 244, inside the last piece from 200 to 250.
  EXPECT_EQ(s.Count(QRect(215, 196, 30, 9), C::Blue), 0) << "no box inside the last piece";
}

TEST(AntennaDrawing, SourceLoadAndLineMarks) {
  Scene s;
  s.Add(Straight(1, -2, 0, 0, 2, 0, 0));
  s.model->SourceCount = 2;
  // A source with Flag 1 is drawn red; the second keeps Flag 0 and is drawn blue.
  s.model->Sources[0].Flag = 1;
  s.wires->SourcePoints[0] = {-1, 0, 0};  // (150, 150): red
  s.wires->SourcePoints[1] = {1, 0, 0};   // (250, 150): blue
  s.model->LoadCount = 2;
  for (ANTCARD& load : {std::ref(s.model->Loads[0]), std::ref(s.model->Loads[1])}) load.I2 = load.I3 = 1;  // on wire 1
  // Load 0 is ticked and shows as a red X. Load 1 keeps Flag 0 but is of the conductivity type.
  s.model->Loads[0].Flag = 1;
  s.model->Loads[1].I1 = LoadType::Conductivity;
  s.wires->LoadPoints[0] = {-1, 1, 0};   // (150, 100): red
  s.wires->LoadPoints[1] = {0.5, 1, 0};  // (225, 100): type 5, no mark
  s.model->LineCount = 2;
  // The ticked transmission line is green; the unticked network is drawn in the NetworkOff colour,
  // both two pixels wide.
  s.model->Lines[0].Kind = CardKind::TL;
  s.model->Lines[0].Flag = 1;
  s.wires->LineEnds[0] = {{-1, -1, 0}, {0, -1, 0}};  // y = 200, green
  s.model->Lines[1].Kind = CardKind::NT;
  s.wires->LineEnds[1] = {{-1, -2, 0}, {0, -2, 0}};  // y = 250, network not ticked
  s.Draw();

  // (150, 146) is four pixels above the source point, on the circle's rim.
  EXPECT_EQ(s.At(150, 146), Scene::ColourOf(C::Red)) << "source circle, half size 4";
  EXPECT_EQ(s.At(150, 154), Scene::ColourOf(C::Red));
  EXPECT_EQ(s.At(250, 146), Scene::ColourOf(C::Blue));
  for (QPoint d : {QPoint(-3, -3), QPoint(3, -3), QPoint(-3, 3), QPoint(3, 3)}) {
    EXPECT_EQ(s.At(QPoint(150, 100) + d), Scene::ColourOf(C::Red)) << "load X";
  }
  EXPECT_EQ(s.Count(QRect(220, 95, 11, 11), C::Blue) + s.Count(QRect(220, 95, 11, 11), C::Red), 0)
      << "a conductivity load has no mark";
  EXPECT_EQ(ColumnWidth(s, 175, 200, C::Green), 2);
  EXPECT_EQ(ColumnWidth(s, 175, 250, C::NetworkOff), 2);
  EXPECT_GT(s.Count(QRect(146, 196, 9, 9), C::Green), 4) << "circle at the line's end";
}

TEST(AntennaDrawing, AxesCarryTheirLettersInTheirColours) {
  Scene s;
  s.azimuth = 115;
  s.elevation = 15;
  s.Draw();
  const ViewFrame f = s.Frame();
  const QPoint o = f.Pixel(0, 0, 0);
  // In the 400 by 300 picture the X and Y axes are 0.4 × 400 - 50 = 110 px long and the Z axis is
  // 300 × 5 / 11 ≈ 136 px. Each letter is expected 5 px past its axis end.
  const double l1 = 0.4 * Scene::kWidth - 50, l2 = Scene::kHeight * 5.0 / 11.0;
  struct Case {
    const char* axis;
    QPoint letter;
    std::uint32_t colour;
  } const cases[] = {
      {"X", f.PixelOffset(o, l1 + 5, 0, 0), C::Fuchsia},
      {"Y", f.PixelOffset(o, 0, l1 + 5, 0), C::Blue},
      {"Z", f.PixelOffset(o, 0, 0, l2 + 5), C::Green},
  };
  for (const Case& c : cases) {
    // At least 8 pixels of the axis colour in a 13 by 13 box around that point stand for the
    // letter.
    EXPECT_GE(s.Count(QRect(c.letter - QPoint(6, 6), QSize(13, 13)), c.colour), 8) << c.axis;
  }
}

// The repeats of the sources and loads on a stack's copies are marked where the real wires
// place them, after the model's own: a source in the colour of its record, a load fuchsia
// (a conductivity load's repeat has no mark either).
TEST(AntennaDrawing, TheRepeatsOnAStacksCopiesAreMarked) {
  Scene s;
  s.Add(Straight(1, -2, 0, 0, 2, 0, 0));
  s.model->ElementCount = 1;
  s.model->HorizontalStackCount = 2;
  s.model->SourceCount = 1;
  s.model->Sources[0].Flag = 1;
  s.model->LoadCount = 2;
  for (ANTCARD& load : {std::ref(s.model->Loads[0]), std::ref(s.model->Loads[1])}) load.I2 = load.I3 = 1;  // on wire 1
  s.model->Loads[0].Flag = 1;
  s.model->Loads[1].I1 = LoadType::Conductivity;
  // The test relies on PlanStack giving two copies, the antenna itself and one repeat.
  s.wires->Stack = PlanStack(*s.model, 1);
  ASSERT_EQ(s.wires->StackCopies(), 2);
  // Points are laid out copy by copy. With one source, index 1 is the repeat's source; with two
  // loads, indices 2 and 3 are the repeat's loads. The original conductivity load at index 1 is
  // left unset.
  s.wires->SourcePoints[0] = {-1, 0, 0};  // (150, 150)
  s.wires->SourcePoints[1] = {1, 0, 0};   // (250, 150): the copy's
  s.wires->LoadPoints[0] = {-1, 1, 0};    // (150, 100)
  s.wires->LoadPoints[2] = {1, 1, 0};     // (250, 100): the copy's
  s.wires->LoadPoints[3] = {0, -1, 0};    // (200, 200): the copy's conductivity load
  s.Draw();
  EXPECT_EQ(s.At(150, 146), Scene::ColourOf(C::Red));
  EXPECT_EQ(s.At(250, 146), Scene::ColourOf(C::Red)) << "the copy's source, ticked as its record";
  for (QPoint d : {QPoint(-3, -3), QPoint(3, -3), QPoint(-3, 3), QPoint(3, 3)}) {
    EXPECT_EQ(s.At(QPoint(150, 100) + d), Scene::ColourOf(C::Red)) << "the antenna's load";
    EXPECT_EQ(s.At(QPoint(250, 100) + d), Scene::ColourOf(C::Fuchsia)) << "the copy's load";
  }
  EXPECT_EQ(s.Count(QRect(195, 195, 11, 11), C::Fuchsia), 0) << "a conductivity load's repeat has no mark";
}

// A load on every wire (tag 0, segments 0) is marked on the middle of each wire it covers,
// whatever its type: a deck's conductivity of all wires shows; an arc is marked once.
TEST(AntennaDrawing, ALoadOnEveryWireIsMarkedOnEachWire) {
  Scene s;
  s.Add(Straight(1, -2, 1, 0, 0, 1, 0));            // middle (150, 100)
  s.Add(Straight(2, 0, -1, 0, 2, -1, 0));           // middle (250, 200)
  REALWIRE off = Straight(3, -2, -2, 0, 0, -2, 0);  // middle (150, 250), not calculated
  off.Enabled = 0;
  s.Add(off);
  s.model->LoadCount = 1;
  // Only the load's type and Flag are set. Flag 1 makes its marks red, as with the ticked load
  // above.
  s.model->Loads[0].I1 = LoadType::Conductivity;
  s.model->Loads[0].Flag = 1;
  s.Draw();
  for (QPoint middle : {QPoint(150, 100), QPoint(250, 200)})
    for (QPoint d : {QPoint(-3, -3), QPoint(3, -3), QPoint(-3, 3), QPoint(3, 3)})
      EXPECT_EQ(s.At(middle + d), Scene::ColourOf(C::Red)) << middle.x() << "," << middle.y();
  EXPECT_EQ(s.Count(QRect(145, 245, 11, 11), C::Red), 0) << "a wire that is not calculated carries none";
}

TEST(AntennaDrawing, StackLabelNameTextAndPanel) {
  Scene s;
  s.Add(Straight(12, -1, 1, 0, 1, 1, 0));
  s.AddElement(3);
  s.model->HorizontalStackCount = 2;
  s.model->VerticalStackCount = 1;
  s.view.PickedTag = 12;
  AntennaPictureInputs in = s.Inputs();
  in.SelectedWire = 1;
  s.Draw(in);
  // The red stack label lies at the upper left, below the gray caption line along the top.
  EXPECT_GT(s.Count(QRect(2, 40, 60, 12), C::Red), 10) << "Stack 2 x 1";
  EXPECT_GT(s.Count(QRect(80, 1, 100, 12), C::Gray), 10) << "Sel. Wire = 12 -> 3";
  EXPECT_GT(s.Count(QRect(200, 150, 200, 150), C::Gray), 50) << "wire information panel";

  // A model with no stack and no picked tag, drawn with default inputs, shows neither text.
  Scene plain;
  plain.Add(Straight(1, -1, 1, 0, 1, 1, 0));
  plain.Draw();
  EXPECT_EQ(plain.Count(QRect(0, 0, 200, 60), C::Red) + plain.Count(QRect(0, 0, 200, 60), C::Gray), 0);
}

TEST(AntennaDrawing, InsetShowsTheResultPictureAndPrevPatternAfterAChange) {
  Scene s;
  // The result picture is olive, so its pixels in the inset can be counted exactly.
  s.result = QImage(120, 120, QImage::Format_RGB32);
  s.result.fill(Scene::ColourOf(C::Olive));
  AntennaPictureInputs in = s.Inputs();
  const QRect inset(280, 0, 120, 120);
  s.Draw(in);
  EXPECT_EQ(s.Count(inset, C::Olive), 0) << "no run yet: the corner stays empty";

  // A run and NewestRunCurrent together bring the inset: the 120 by 120 corner at the top right.
  // Its rectangle is also stored in the view state.
  in.NewestRunCurrent = true;
  in.RunCount = 1;
  s.Draw(in);
  EXPECT_EQ(s.Count(inset, C::Olive), 120 * 120);
  EXPECT_EQ(s.view.InsetRect, inset);

  in.NewestRunCurrent = false;  // the model changed
  s.Draw(in);
  // "Prev. pattern" is written in red across the inset's lower right, x 360 to 399 and y 105 to
  // 119.
  EXPECT_GT(s.Count(QRect(360, 105, 40, 15), C::Red), 10) << "Prev. pattern";

  s.view.InsetShown = false;  // "Show FF" off
  s.Draw(in);
  EXPECT_EQ(s.Count(inset, C::Olive), 0);
}

TEST(AntennaDrawing, DirectDrawingHasNoMarksAndTheStackLabelTopRight) {
  Scene s;
  s.Add(Straight(1, -2, 0, 0, 2, 0, 0));
  s.model->SourceCount = 1;
  s.wires->SourcePoints[0] = {-1, 0, 0};
  s.model->HorizontalStackCount = 3;
  s.result = QImage(120, 120, QImage::Format_RGB32);
  s.result.fill(Scene::ColourOf(C::Olive));
  AntennaPictureInputs in = s.Inputs();
  in.RunCount = 1;  // results exist but do not belong to the model: no inset
  // The direct drawing is called on the picture without the Scene's Draw.
  DrawAntennaDirectPicture(s.picture, in);
  EXPECT_EQ(s.At(150, 146), Scene::ColourOf(C::White)) << "no source circle";
  EXPECT_EQ(s.At(150, 150), Scene::ColourOf(C::Black));
  // The stack label sits in the top right corner, not at the upper left as in the normal view.
  EXPECT_GT(s.Count(QRect(300, 2, 98, 12), C::Red), 10) << "Stack 3 on 1";
  // Below the label row, the inset's area holds no olive.
  EXPECT_EQ(s.Count(QRect(280, 20, 120, 100), C::Olive), 0);
}

}  // namespace
}  // namespace vorlix
