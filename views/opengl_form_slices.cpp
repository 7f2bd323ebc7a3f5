// The slice panel: an elevation slice (the vertical cut at one azimuth), an azimuth slice
// (the ring at one elevation), or both, and the cursor that reads out one direction's gain.
//
// The cursor elevation c runs along the vertical circle of the elevation slice from the
// horizon at the slice's azimuth: up to 90 the elevation c on the near side, up to 180 the
// elevation 180 - c on the far side, and over free space up to 270 the elevation -(c - 180)
// on the far side, above that c - 360 on the near side.
#include <GL/gl.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <numbers>

#include "platform/gui/track_bar2.h"
#include "views/opengl_form.h"
#include "views/pattern3d_view.h"

namespace vorlix {
namespace {

// These numbers name the same GL lists as the shared list table, so they must keep the same values
// there.
enum List : GLuint {
  kListElevationSlice = 6,
  kListAzimuthSlice = 7,
  kListRingsHorizontal = 9,
  kListRingsVertical = 10,
  kListFlatAzimuthSlice = 11,
  kListSpokesHorizontal = 14,
  kListSpokesVertical = 15,
  kListFlatCursor = 16,
  kListUnused = 17,
  kListCursor = 18,
};

// H1 is the half-turn azimuth bar and H2 the full-turn one. V1 is the ring bar and V2 the bar for
// the full elevation circle. Each tag minus one indexes SliceBars.
enum BarTag { kH1 = 1, kH2 = 2, kV1 = 3, kV2 = 4 };

constexpr double kDegree = std::numbers::pi / 180.0;

void Vertex(const GlVertex& v) { glVertex3d(v.x, v.y, v.z); }

// A line from the origin to the tip and a small ball around the tip.
void CursorMark(const GlVertex& tip) {
  glBegin(GL_LINES);
  glVertex3d(0.0, 0.0, 0.0);
  Vertex(tip);
  glEnd();
  constexpr double kRadius = 0.02;
  for (int band = 0; band < 6; ++band) {
    // Six bands of 30° each run from +90° down to -90° latitude. Each band is a quad strip with 13
    // longitude points at 30° steps, which closes the ring.
    const double lat1 = (90.0 - 30.0 * band) * kDegree;
    const double lat2 = (60.0 - 30.0 * band) * kDegree;
    glBegin(GL_QUAD_STRIP);
    for (int k = 0; k <= 12; ++k) {
      const double lon = 30.0 * k * kDegree;
      for (double lat : {lat1, lat2})
        glVertex3d(tip.x + kRadius * std::cos(lat) * std::cos(lon), tip.y + kRadius * std::cos(lat) * std::sin(lon),
                   tip.z + kRadius * std::sin(lat));
    }
    glEnd();
  }
}

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  return button;
}

}  // namespace

QWidget* TOpenGL_Form::SlicePanel() const { return SliceGB; }

// Expects a tag from 1 to 4.
TTrackBar2* TOpenGL_Form::SliceBar(int tag) const { return SliceBars[static_cast<std::size_t>(tag - 1)]; }

// Looks up the label by the object name given to it in CreateSlicePanel.
QLabel* TOpenGL_Form::SliceLabel(const char* name) const { return SliceGB->findChild<QLabel*>(name); }

void TOpenGL_Form::CreateSlicePanel() {
  SliceGB = new QGroupBox("Slice", this);
  SliceGB->setFixedWidth(170);
  auto* layout = new QGridLayout(SliceGB);
  EvSliceRB = new QRadioButton("Elevation", SliceGB);
  EvSliceRB->setChecked(true);
  AzSliceRB = new QRadioButton("Azimuth", SliceGB);
  ScCrCB = new QCheckBox("Two slices", SliceGB);
  ViewCoordCB = new QCheckBox("Coordinate", SliceGB);
  // The Elevation button passes tag 1 (SliceMode 0) and the Azimuth button tag 2 (SliceMode 1).
  connect(EvSliceRB, &QRadioButton::clicked, this, [this] { EvSliceRBClick(1); });
  connect(AzSliceRB, &QRadioButton::clicked, this, [this] { EvSliceRBClick(2); });
  connect(ScCrCB, &QCheckBox::clicked, this, [this] {
    UpdateSliceControls();
    view_->WithContext([this] { BuildSlices(SliceRow, SliceColumn); });
    RenderScene();
  });
  connect(ViewCoordCB, &QCheckBox::clicked, this, [this](bool checked) {
    CoordinateView = checked;
    RenderScene();
  });
  auto label = [this](const char* name) {
    auto* l = new QLabel(SliceGB);
    l->setObjectName(name);
    return l;
  };
  EvSlLb = label("EvSlLb");
  EvPosLb = label("EvPosLb");
  MinEvLb = label("MinEvLb");
  MaxEvLb = label("MaxEvLb");
  AzSlLb = label("AzSlLb");
  AzPosLb = label("AzPosLb");
  MinAzLb = label("MinAzLb");
  MaxAzLb = label("MaxAzLb");
  MinEvLb->setText("0");
  // Bars are stored by tag minus one, and the tag is also kept as a property on each bar.
  for (int tag = kH1; tag <= kV2; ++tag) {
    auto* bar = new TTrackBar2(SliceGB);
    bar->setProperty("Tag", tag);
    if (tag >= kV1) {
      bar->setOrientation(Qt::Vertical);
      bar->setInvertedAppearance(true);  // minimum at the top, and Up moves towards it
      bar->setInvertedControls(true);
      bar->setTickPosition(QSlider::TicksBothSides);
    } else {
      bar->setTickInterval(10);
    }
    SliceBars[static_cast<std::size_t>(tag - 1)] = bar;
  }
  SliceBars[kV1 - 1]->setMinimum(1);
  SliceButtons = {ArrowButton(Qt::LeftArrow, SliceGB), ArrowButton(Qt::RightArrow, SliceGB),
                  ArrowButton(Qt::UpArrow, SliceGB), ArrowButton(Qt::DownArrow, SliceGB)};
  // The buttons get tags 1 to 4 in order left, right, up, down. EvMnsUDChangingEx uses the tag to
  // choose the bar and the direction.
  for (int tag = 1; tag <= 4; ++tag)
    connect(SliceButtons[static_cast<std::size_t>(tag - 1)], &QToolButton::clicked, this,
            [this, tag] { EvMnsUDChangingEx(tag); });
  for (int tag = kH1; tag <= kV2; ++tag)
    connect(SliceBars[static_cast<std::size_t>(tag - 1)], &QSlider::valueChanged, this,
            [this, tag] { EvTBChange(tag); });

  layout->addWidget(EvSliceRB, 0, 0, 1, 3);
  layout->addWidget(AzSliceRB, 1, 0, 1, 3);
  layout->addWidget(ScCrCB, 2, 0, 1, 3);
  layout->addWidget(ViewCoordCB, 3, 0, 1, 3);
  layout->addWidget(EvSlLb, 4, 0, 1, 2);
  layout->addWidget(EvPosLb, 4, 2);
  // Each pair of bars shares the same row or cell. UpdateSliceControls shows only one bar of each
  // pair at a time.
  layout->addWidget(SliceBars[kH1 - 1], 5, 0, 1, 3);
  layout->addWidget(SliceBars[kH2 - 1], 6, 0, 1, 3);
  layout->addWidget(MinEvLb, 7, 0);
  layout->addWidget(SliceButtons[0], 7, 1);
  layout->addWidget(SliceButtons[1], 7, 1, Qt::AlignRight);
  layout->addWidget(MaxEvLb, 7, 2, Qt::AlignRight);
  layout->addWidget(AzSlLb, 8, 0, 1, 2);
  layout->addWidget(AzPosLb, 8, 2);
  layout->addWidget(MinAzLb, 9, 1);
  layout->addWidget(SliceBars[kV1 - 1], 10, 0, Qt::AlignHCenter);
  layout->addWidget(SliceBars[kV2 - 1], 10, 1, Qt::AlignHCenter);
  layout->addWidget(SliceButtons[2], 10, 2, Qt::AlignTop);
  layout->addWidget(SliceButtons[3], 10, 2, Qt::AlignBottom);
  layout->addWidget(MaxAzLb, 11, 1);
  layout->setRowStretch(10, 1);
  // The panel starts hidden; SlaceCBClick shows it.
  SliceGB->hide();
}

// Ranges and positions for a new grid; slices and cursor back at row 0 and column 0.
void TOpenGL_Form::SetupSliceBars() {
  const Pattern3DShape& shape = Grid().Shape;
  // Blocking the signals keeps EvTBChange from running while the ranges and values are being
  // reset.
  const QSignalBlocker b1(SliceBars[0]), b2(SliceBars[1]), b3(SliceBars[2]), b4(SliceBars[3]);
  // An elevation cut covers both sides of the antenna, so half a turn of columns is enough. For
  // example, 72 ring points gives a range of 0 to 36.
  SliceBars[kH1 - 1]->setRange(0, shape.RingPointCount / 2);
  SliceBars[kH1 - 1]->setValue(0);
  SliceBars[kH2 - 1]->setRange(0, shape.RingPointCount - 1);
  SliceBars[kH2 - 1]->setValue(0);
  TTrackBar2* v1 = SliceBars[kV1 - 1];
  // Over ground, EvStep 5 gives the range 1 to 19, starting at 19, which is the horizon. Over free
  // space the bar starts at its middle.
  v1->setRange(1, shape.FreeSpace ? shape.RingCount : 90 / shape.EvStep + 1);
  v1->setValue(shape.FreeSpace ? v1->maximum() / 2 : v1->maximum());
  TTrackBar2* v2 = SliceBars[kV2 - 1];
  v2->setRange(0, (shape.FreeSpace ? 360 : 180) / shape.EvStep);
  v2->setTickInterval(std::max(1, v2->maximum() / (shape.FreeSpace ? 8 : 4)));
  // At its maximum the bar gives cursor elevation (max − value) × EvStep = 0, which is the
  // horizon.
  v2->setValue(v2->maximum());
  SliceRow = 0;
  SliceColumn = 0;
  CursorAzimuth = 0;
  CursorElevation = 0;
  UpdateSliceControls();
}

// Over ground the ring bar counts down from the horizon at its end; over free space its
// middle is the horizon, the upper rings above it and the lower rings below.
int TOpenGL_Form::SliceRowFromRingBar() const {
  const TTrackBar2* v1 = SliceBars[kV1 - 1];
  const Pattern3DShape& shape = Grid().Shape;
  int row = 0;
  if (!shape.FreeSpace) {
    // For example, with EvStep 5 the range is 1 to 19: value 19 gives row 0 and value 1 gives row
    // 18, the 90° ring.
    row = v1->maximum() - v1->value();
  } else {
    const int middle = v1->maximum() / 2;
    row = v1->value() <= middle ? middle - v1->value() : v1->value();
  }
  // The bar's end over free space would name the ring after the last.
  return std::clamp(row, 0, std::max(shape.RingCount - 1, 0));
}

void TOpenGL_Form::SyncElevationBars() {
  TTrackBar2* h1 = SliceBars[kH1 - 1];
  TTrackBar2* h2 = SliceBars[kH2 - 1];
  const QSignalBlocker block(h2);
  SliceColumn = h1->value();
  // The full bar keeps the cursor on its side of the circle. For example, with 72 ring points and
  // AzStep 5, h1 at 10 with the cursor at 200° gives h2 = 10 + 35 = 45, so the cursor moves to
  // 225°.
  h2->setValue(h1->value() + (CursorAzimuth >= 180 ? h2->maximum() / 2 : 0));
  CursorAzimuth = h2->value() * Grid().Shape.AzStep;
}

void TOpenGL_Form::SyncElevationBarsFromFull() {
  TTrackBar2* h1 = SliceBars[kH1 - 1];
  TTrackBar2* h2 = SliceBars[kH2 - 1];
  const QSignalBlocker block(h1);
  h1->setValue(h2->value() - (CursorAzimuth >= 180 ? h2->maximum() / 2 : 0));
  SliceColumn = h1->value();
  CursorAzimuth = h2->value() * Grid().Shape.AzStep;
}

void TOpenGL_Form::SyncAzimuthBarsFromFull() {
  TTrackBar2* v1 = SliceBars[kV1 - 1];
  TTrackBar2* v2 = SliceBars[kV2 - 1];
  const Pattern3DShape& shape = Grid().Shape;
  const int s = shape.EvStep;
  // The full bar runs downwards, so its maximum means c = 0.
  const int c = (v2->maximum() - v2->value()) * s;
  CursorElevation = c;
  const QSignalBlocker block(v1);
  if (!shape.FreeSpace) {
    // Over ground, for EvStep 5 (v2 maximum 36, v1 range 1 to 19): v2 at 30 gives c = 30, so v1 =
    // 30 − 18 + 1 = 13 and row = 19 − 13 = 6. Past 90°, the row equals the v2 value.
    v1->setValue(c > 90 ? v1->maximum() - v2->value() : v2->value() - v2->maximum() / 2 + 1);
  } else {
    const int middle = v1->maximum() / 2;
    if (c <= 90)
      v1->setValue(middle - c / s);
    else if (c <= 180)
      v1->setValue(middle - (180 - c) / s);
    else if (c <= 270)
      v1->setValue(middle + (c - 180) / s);
    else
      v1->setValue(v1->maximum() - (c - 270) / s - 1);
  }
  SliceRow = SliceRowFromRingBar();
}

void TOpenGL_Form::SyncAzimuthBars() {
  TTrackBar2* v1 = SliceBars[kV1 - 1];
  TTrackBar2* v2 = SliceBars[kV2 - 1];
  const Pattern3DShape& shape = Grid().Shape;
  const int s = shape.EvStep;
  SliceRow = SliceRowFromRingBar();
  int c = CursorElevation;
  if (!shape.FreeSpace) {
    // The previous cursor elevation decides the side. For example, with EvStep 5 and row 6, a
    // cursor at 120 becomes 150, while one at 40 becomes 30.
    c = c <= 90 ? SliceRow * s : 180 - SliceRow * s;
  } else {
    const int middle = v1->maximum() / 2;
    const bool above = v1->value() <= middle;
    if (above && c > 180) c = 0;      // from the lower quadrants to the near upper one
    if (!above && c <= 180) c = 181;  // from the upper quadrants to the far lower one
    if (c <= 90)
      c = SliceRow * s;
    else if (c <= 180)
      c = 180 - SliceRow * s;
    else if (c <= 270)
      c = 180 + (v1->value() - middle) * s;
    else
      c = 360 - (v1->value() - middle) * s;  // the near lower quadrant counts back from 360
  }
  CursorElevation = c;
  const QSignalBlocker block(v2);
  // Writes the result back to the full bar with its signals blocked, so EvTBChange does not run
  // again.
  v2->setValue(v2->maximum() - c / s);
}

TTrackBar2* TOpenGL_Form::ShownHorizontalBar() const {
  // The half bar shows in the elevation mode or with two slices. Otherwise the full bar carries
  // the cursor azimuth.
  return SliceMode == 0 || ScCrCB->isChecked() ? SliceBars[kH1 - 1] : SliceBars[kH2 - 1];
}

TTrackBar2* TOpenGL_Form::ShownVerticalBar() const {
  return SliceMode == 1 || ScCrCB->isChecked() ? SliceBars[kV1 - 1] : SliceBars[kV2 - 1];
}

void TOpenGL_Form::UpdateSliceControls() {
  const bool free_space = Grid().Shape.FreeSpace;
  const bool two = ScCrCB->isChecked();
  TTrackBar2* horizontal = ShownHorizontalBar();
  TTrackBar2* vertical = ShownVerticalBar();
  // The bar about to be shown follows its partner first.
  if (horizontal == SliceBars[kH1 - 1])
    SyncElevationBarsFromFull();
  else
    SyncElevationBars();
  // In azimuth mode or with two slices the ring bar is shown; otherwise the full elevation bar
  // moves the cursor.
  if (vertical == SliceBars[kV1 - 1])
    SyncAzimuthBarsFromFull();
  else
    SyncAzimuthBars();
  SliceBars[kH1 - 1]->setVisible(horizontal == SliceBars[kH1 - 1]);
  SliceBars[kH2 - 1]->setVisible(horizontal == SliceBars[kH2 - 1]);
  MaxEvLb->setText(horizontal == SliceBars[kH1 - 1] ? "180" : "360");
  SliceBars[kV1 - 1]->setVisible(vertical == SliceBars[kV1 - 1]);
  SliceBars[kV2 - 1]->setVisible(vertical == SliceBars[kV2 - 1]);
  if (vertical == SliceBars[kV1 - 1]) {
    MinAzLb->setText(free_space ? "-90" : "0");
    MaxAzLb->setText("90");
  } else {
    MinAzLb->setText("0");
    MaxAzLb->setText(free_space ? "360" : "180");
  }
  // With one slice, the bar of the other direction moves the cursor, so its label says "Cursor".
  if (SliceMode == 0) {
    EvSlLb->setText("Slice");
    AzSlLb->setText(two ? "Slice" : "Cursor");
  } else {
    EvSlLb->setText(two ? "Slice" : "Cursor");
    AzSlLb->setText("Slice");
  }
  RefreshSliceButtons();
}

void TOpenGL_Form::RefreshSliceButtons() {
  const TTrackBar2* h = ShownHorizontalBar();
  const TTrackBar2* v = ShownVerticalBar();
  // The Up button adds 1 and Down subtracts 1, so each is enabled only while that step stays
  // inside the bar's range.
  SliceButtons[0]->setEnabled(h->value() > h->minimum());
  SliceButtons[1]->setEnabled(h->value() < h->maximum());
  SliceButtons[2]->setEnabled(v->value() < v->maximum());
  SliceButtons[3]->setEnabled(v->value() > v->minimum());
}

void TOpenGL_Form::BuildSlices(int row, int column) {
  const bool two = ScCrCB->isChecked();
  // SliceMode 0 builds the elevation slice first, and the other slice only when two are shown. The
  // cursor list is rebuilt every time and reads SliceRow, not the row argument.
  if (SliceMode == 0) {
    BuildElevationSlice(column);
    if (two) BuildAzimuthSlice(row);
  } else {
    BuildAzimuthSlice(row);
    if (two) BuildElevationSlice(column);
  }
  BuildCursorList();
}

void TOpenGL_Form::BuildElevationSlice(int column) {
  const Pattern3DViewData& grid = Grid();
  if (!grid.GridReady) return;
  const Pattern3DShape& shape = grid.Shape;
  // The list is deleted before the range check, so an out-of-range column leaves no slice list and
  // the label unchanged.
  glDeleteLists(kListElevationSlice, 1);
  glDeleteLists(kListUnused, 1);
  if (column < 0 || column >= shape.CutCount) return;  // a cut the grid has not
  const PatternLook look = Look();
  const PatternPoint* cut = &grid.RawPoints[static_cast<std::size_t>(column * shape.CutPointCount)];
  glNewList(kListElevationSlice, GL_COMPILE);
  glBegin(GL_LINE_STRIP);
  for (int j = 0; j < shape.CutPointCount; ++j)
    Vertex(GainToVertex(cut[j].Azimuth, cut[j].FirstAngle, FieldGain(cut[j], FieldComponent) - grid.PeakGain, look));
  glEnd();
  glEndList();
  // The cut's azimuth turns the vertical coordinate rings in DrawSlices.
  SliceAzimuthShown = static_cast<int>(cut[0].Azimuth);
  SliceFrameAzimuth = cut[0].Azimuth;
  if (SliceMode == 0 || ScCrCB->isChecked()) EvPosLb->setText(QString::number(SliceAzimuthShown));
}

void TOpenGL_Form::BuildAzimuthSlice(int row) {
  const Pattern3DViewData& grid = Grid();
  if (!grid.GridReady) return;
  const Pattern3DShape& shape = grid.Shape;
  glDeleteLists(kListAzimuthSlice, 1);
  if (row < 0 || row >= shape.RingCount) return;  // a ring the grid has not
  const PatternLook look = Look();
  const PatternPoint* ring = &grid.GridPoints[static_cast<std::size_t>(row * shape.RingPointCount)];
  // The flat pass sets the flat flag and forces z to 0, which gives the slice's projection onto
  // the horizontal plane.
  for (const bool flat : {false, true}) {
    glNewList(flat ? kListFlatAzimuthSlice : kListAzimuthSlice, GL_COMPILE);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < shape.RingPointCount; ++i) {
      GlVertex v = GainToVertex(ring[i].Azimuth, ring[i].FirstAngle, FieldGain(ring[i], FieldComponent) - grid.PeakGain,
                                look, flat);
      if (flat) v.z = 0.0;
      Vertex(v);
    }
    glEnd();
    glEndList();
  }
  // Lower rings over free space store q x s - 180: shown as the negative elevation.
  const int stored = static_cast<int>(ring[0].FirstAngle);
  // For example, a stored -170 is shown as -(-170 + 180) = -10.
  SliceElevationShown = ring[0].FirstAngle < 0.0 ? -(stored + 180) : stored;
  if (SliceMode == 1 || ScCrCB->isChecked()) AzPosLb->setText(QString::number(SliceElevationShown));
}

void TOpenGL_Form::BuildCursorList() {
  const Pattern3DViewData& grid = Grid();
  if (!grid.GridReady) return;
  const Pattern3DShape& shape = grid.Shape;
  glDeleteLists(kListCursor, 1);
  glDeleteLists(kListFlatCursor, 1);
  const int c = CursorElevation;
  int azimuth = CursorAzimuth;
  // Directions beyond the zenith, and below the horizon over free space, are stored on the
  // other half of the ring.
  const bool other_half = shape.FreeSpace ? ((c >= 91 && c <= 180) || c > 270) : c > 90;
  // For example, over ground an azimuth of 30 with c = 120 reads at 210, and an azimuth of 200 in
  // the same case reads at 20.
  if (other_half) azimuth = azimuth >= 181 ? azimuth - 180 : azimuth + 180;
  // Clamped so that an azimuth at the end of the ring still indexes inside the stored ring.
  const int index = std::clamp(azimuth / shape.AzStep, 0, shape.RingPointCount - 1);
  const int row = std::clamp(SliceRow, 0, shape.RingCount - 1);
  const PatternPoint& p = grid.GridPoints[static_cast<std::size_t>(row * shape.RingPointCount + index)];
  CursorGain = FieldGain(p, FieldComponent);
  const PatternLook look = Look();
  const GlVertex tip = GainToVertex(p.Azimuth, p.FirstAngle, CursorGain - grid.PeakGain, look);
  const auto colour = [this] { glColor3ub(CursR & 0xFF, (CursR >> 8) & 0xFF, (CursR >> 16) & 0xFF); };
  glNewList(kListCursor, GL_COMPILE);
  glLineWidth(1.0f);
  colour();
  CursorMark(tip);
  glEndList();
  const bool two = ScCrCB->isChecked();
  const TTrackBar2* v1 = SliceBars[kV1 - 1];
  // The flat cursor is made only with one slice, when the ring bar is off its minimum and, over
  // free space, also off its maximum. Otherwise its list stays deleted, and calling a list that
  // does not exist draws nothing.
  if (!two && v1->value() > v1->minimum() && (!shape.FreeSpace || v1->value() < v1->maximum())) {
    GlVertex flat = GainToVertex(p.Azimuth, p.FirstAngle, CursorGain - grid.PeakGain, look, true);
    flat.z = 0.0;
    glNewList(kListFlatCursor, GL_COMPILE);
    colour();
    CursorMark(flat);
    glEndList();
  }
  // Readings below -100 dBi are shown as -100.
  const QString reading = QString::asprintf("Cursor %.1f dBi", CursorGain <= -100.0 ? -100.0 : CursorGain);
  if (!two) {
    if (SliceMode == 0) {
      AzSlLb->setText(reading);
      AzPosLb->setText(QString::number(CursorElevation));
    } else {
      EvSlLb->setText(reading);
      EvPosLb->setText(QString::number(CursorAzimuth));
    }
  }
}

void TOpenGL_Form::DrawSlices() {
  const bool two = ScCrCB->isChecked();
  auto call = [this](GLuint list, std::uint32_t colour, float width, double extra = 0.0) {
    glPushMatrix();
    ApplyViewTransform(extra);
    glColor3ub(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    glLineWidth(width);
    glCallList(list);
    glPopMatrix();
  };
  const GLuint first = SliceMode == 0 ? kListElevationSlice : kListAzimuthSlice;
  // With one slice, the cursor takes the place of the second slice.
  const GLuint second = two ? (SliceMode == 0 ? kListAzimuthSlice : kListElevationSlice) : kListCursor;
  call(first, SPCrd, 2.0f);
  call(second, SPCrd, 2.0f);
  if (!CoordinateView) {
    // 4 and 8 are the reference-grid and surface numbers in the shared list table. Without the
    // coordinate view, these are drawn in place of the rings.
    if (GridCB->isChecked() && GridCB->isEnabled()) call(4, PCrd, GieCB->isChecked() ? 2.0f : 1.0f);
    if (GieCB->isChecked()) call(8, PCrd, 1.0f);
    return;
  }
  // In azimuth mode, horizontal rings and spokes frame the flattened slice and cursor. In
  // elevation mode, the vertical rings are turned to the slice azimuth so they lie in the cut's
  // plane.
  if (SliceMode == 1) {
    call(kListRingsHorizontal, CrdR, 1.0f);
    call(kListSpokesHorizontal, CrdR, 1.0f);
    call(kListFlatAzimuthSlice, SPCrd, 2.0f);
    if (!two) call(kListFlatCursor, SPCrd, 2.0f);
  } else {
    call(kListRingsVertical, CrdR, 1.0f, SliceFrameAzimuth);
    call(kListSpokesVertical, CrdR, 1.0f, SliceFrameAzimuth);
  }
}

void TOpenGL_Form::EvTBChange(int tag) {
  // Values that change before the grid exists only move the bar, and nothing is rebuilt.
  if (!Grid().GridReady) return;  // the bars are set up with the grid
  switch (tag) {
    case kH1:
      SyncElevationBars();
      break;
    case kH2:
      SyncElevationBarsFromFull();
      break;
    case kV1:
      SyncAzimuthBars();
      break;
    default:
      SyncAzimuthBarsFromFull();
      break;
  }
  view_->WithContext([this] { BuildSlices(SliceRow, SliceColumn); });
  RefreshSliceButtons();
  RenderScene();
}

void TOpenGL_Form::EvMnsUDChangingEx(int tag) {
  TTrackBar2* bar = tag <= 2 ? ShownHorizontalBar() : ShownVerticalBar();
  const int delta = (tag == 1 || tag == 4) ? -1 : 1;
  // The slider keeps the value inside its range. A real change then reaches EvTBChange through
  // valueChanged.
  bar->setValue(bar->value() + delta);
}

void TOpenGL_Form::SlaceCBClick() {
  // Lists are rebuilt only when the panel is shown. When it is hidden, DrawNow stops calling
  // DrawSlices.
  SliceGB->setVisible(SlaceCB->isChecked());
  if (SlaceCB->isChecked()) {
    view_->WithContext([this] { BuildSlices(SliceRow, SliceColumn); });
    RenderScene();
  }
}

void TOpenGL_Form::EvSliceRBClick(int tag) {
  // Tag 1 maps to mode 0 (elevation) and tag 2 to mode 1 (azimuth).
  SliceMode = tag - 1;
  UpdateSliceControls();
  view_->WithContext([this] { BuildSlices(SliceRow, SliceColumn); });
  RenderScene();
}

bool TOpenGL_Form::MoveSliceBarByKey(int key) {
  // When the panel is hidden, the key is not consumed, so other controls still receive it.
  if (SliceGB == nullptr || !SliceGB->isVisible()) return false;
  int delta = 0;
  TTrackBar2* bar = nullptr;
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      bar = ShownHorizontalBar();
      delta = key == Qt::Key_Left ? -1 : 1;
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      bar = ShownVerticalBar();
      delta = key == Qt::Key_Up ? -1 : 1;
      break;
    default:
      return false;
  }
  if (bar->hasFocus()) return false;  // the bar handles its own keys
  // After this the bar has focus, so later arrow keys return false above and reach the bar
  // directly.
  bar->setFocus();
  bar->setValue(bar->value() + delta);
  return true;
}

}  // namespace vorlix
