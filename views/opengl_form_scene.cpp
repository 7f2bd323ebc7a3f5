// The display lists of the 3-D window, the drawing, the projection, mouse and keys. Every
// builder runs with the view's context current and deletes its list before making it anew.
#include <GL/gl.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>
#include <numbers>

#include "views/opengl_form.h"
#include "views/pattern3d_lists.h"
#include "views/pattern3d_view.h"

namespace vorlix {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

void Vertex(const GlVertex& v) { glVertex3d(v.x, v.y, v.z); }

// A letter drawn in short strokes (each pair of points one stroke).
void Strokes(std::initializer_list<GlVertex> points) {
  glBegin(GL_LINES);
  for (const GlVertex& p : points) Vertex(p);
  glEnd();
}

}  // namespace

PatternLook TOpenGL_Form::Look() const {
  PatternLook look;
  look.ScaleKind = ScaleKind;
  look.MinDb = MinDb;
  look.SurfaceColouring = SurfaceColouring;
  look.Gamma = Gamma;
  look.PatternColour = ColDr;
  look.Ramp = &GradientColours_;
  return look;
}

// Only asks the view to repaint later through update(); the drawing itself happens in DrawNow. It
// does nothing while the form is closing or before a view exists.
void TOpenGL_Form::RenderScene() {
  if (Closing || view_ == nullptr) return;
  view_->update();
}

// Unlike RebuildAll, this does not make the context current, so the caller must already have it
// current. It is the only builder here that also makes the axis lists.
void TOpenGL_Form::BuildAllLists() {
  BuildAxisLists();
  BuildReferenceRings();
  RebuildGridAndSurface();
  BuildAntennaList();
  BuildSlices(SliceRow, SliceColumn);
}

void TOpenGL_Form::DeleteAllLists() {
  // Deletes the 18 list names 1 to 18, which covers every number in the list table. Clearing the
  // flag stops DrawNow from calling grid and surface lists that no longer exist.
  glDeleteLists(1, kLastList);
  grid_lists_present_ = false;
}

void TOpenGL_Form::RebuildGridAndSurface() {
  // BuildReferenceGrid rebuilds the surface list at its end, so this one call refreshes both.
  view_->WithContext([this] { BuildReferenceGrid(); });
}

void TOpenGL_Form::RebuildAll() {
  // Rebuilds every list that depends on the scale, the grid, the antenna or the slices. The axis
  // lists are left alone, since they depend on none of these.
  view_->WithContext([this] {
    BuildReferenceRings();
    BuildReferenceGrid();
    BuildAntennaList();
    BuildSlices(SliceRow, SliceColumn);
  });
}

void TOpenGL_Form::BuildAxisLists() {
  // Deletes lists 1, 2 and 3 together. Each axis list is a line from the origin out to 1.05, with
  // its letter drawn as strokes at 1.1.
  glDeleteLists(kListAxisX, 3);
  glNewList(kListAxisX, GL_COMPILE);
  Strokes({{0, 0, 0}, {0, 1.05, 0}});
  Strokes({{-0.02, 1.1, -0.03}, {0.02, 1.1, 0.03}, {-0.02, 1.1, 0.03}, {0.02, 1.1, -0.03}});
  glEndList();
  glNewList(kListAxisY, GL_COMPILE);
  Strokes({{0, 0, 0}, {-1.05, 0, 0}});
  Strokes({{-1.1, -0.02, 0.03}, {-1.1, 0, 0}, {-1.1, 0.02, 0.03}, {-1.1, 0, 0}, {-1.1, 0, 0}, {-1.1, 0, -0.03}});
  glEndList();
  glNewList(kListAxisZ, GL_COMPILE);
  Strokes({{0, 0, 0}, {0, 0, 1.05}});
  Strokes({{-0.02, 0.03, 1.1},
           {0.02, 0.03, 1.1},
           {0.02, 0.03, 1.1},
           {-0.02, -0.03, 1.1},
           {-0.02, -0.03, 1.1},
           {0.02, -0.03, 1.1}});
  glEndList();
}

void TOpenGL_Form::BuildReferenceRings() {
  glDeleteLists(kListRingsHorizontal, 2);
  glDeleteLists(kListSpokesHorizontal, 2);
  // The ARRL scale spaces the rings logarithmically, for example 10^-0.25 gives about 0.562 and
  // 10^-0.5 about 0.316. The other scale spaces them evenly at 0.2 steps.
  const bool arrl = ScaleKind == kScaleArrl;
  const double radii[] = {1.0, arrl ? std::pow(10.0, -0.075) : 0.8, arrl ? std::pow(10.0, -0.25) : 0.6,
                          arrl ? std::pow(10.0, -0.5) : 0.4, arrl ? std::pow(10.0, -0.75) : 0.2};
  for (const bool vertical : {false, true}) {
    glNewList(vertical ? kListRingsVertical : kListRingsHorizontal, GL_COMPILE);
    for (int i = 0; i < 5; ++i) {
      GlColourFromWin(arrl && i == 1 ? Crd3R : CrdR);  // the -3 dB ring of the ARRL scale stands out
      glBegin(GL_LINE_STRIP);
      // 181 points at 2° steps, so the last point at 360° lands on the first and closes the
      // circle.
      for (int k = 0; k <= 180; ++k) {
        const double a = 2.0 * k * kDegree;
        const double u = radii[i] * std::cos(a), v = radii[i] * std::sin(a);
        // Vertical rings lie in the y-z plane, horizontal ones in the x-y plane. DrawSlices turns
        // the vertical set about z to match the slice azimuth.
        vertical ? glVertex3d(0.0, u, v) : glVertex3d(u, v, 0.0);
      }
      glEnd();
    }
    glEndList();
    glNewList(vertical ? kListSpokesVertical : kListSpokesHorizontal, GL_COMPILE);
    GlColourFromWin(CrdR);
    glBegin(GL_LINES);
    // Twelve spokes from the origin to the unit circle, one every 30°.
    for (int k = 0; k < 12; ++k) {
      const double a = 30.0 * k * kDegree;
      glVertex3d(0.0, 0.0, 0.0);
      vertical ? glVertex3d(0.0, std::cos(a), std::sin(a)) : glVertex3d(std::cos(a), std::sin(a), 0.0);
    }
    glEnd();
    glEndList();
  }
}

void TOpenGL_Form::BuildReferenceGrid() {
  const Pattern3DViewData& grid = Grid();
  // Returns before deleting anything when the grid is not ready, so the old grid and surface lists
  // both stay as they were.
  if (!grid.GridReady) return;
  const Pattern3DShape& shape = grid.Shape;
  const PatternLook look = Look();
  glDeleteLists(kListReferenceGrid, 1);
  glNewList(kListReferenceGrid, GL_COMPILE);
  auto point = [&](const PatternPoint& p) {
    // The gain is taken relative to the peak, so the peak direction maps to the outermost radius
    // of the chosen scale.
    Vertex(GainToVertex(p.Azimuth, p.FirstAngle, FieldGain(p, FieldComponent) - grid.PeakGain, look));
  };
  for (int row : ReferenceGridRows(shape)) {
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < shape.RingPointCount; ++i)
      point(grid.GridPoints[static_cast<std::size_t>(row * shape.RingPointCount + i)]);
    glEnd();
  }
  for (int cut : ReferenceGridCuts(shape)) {
    glBegin(GL_LINE_STRIP);
    for (int j = 0; j < shape.CutPointCount; ++j)
      point(grid.RawPoints[static_cast<std::size_t>(cut * shape.CutPointCount + j)]);
    glEnd();
  }
  glEndList();
  BuildPatternSurface();
}

void TOpenGL_Form::BuildPatternSurface() {
  const Pattern3DViewData& grid = Grid();
  if (!grid.GridReady) return;
  const Pattern3DShape& shape = grid.Shape;
  const PatternLook look = Look();
  glDeleteLists(kListSurface, 1);
  glNewList(kListSurface, GL_COMPILE);
  // SurfaceKind 1 gives a wireframe and any other value a filled surface. The mode is compiled
  // into the list itself.
  if (SurfaceKind == 1) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(1.0f);
  } else {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
  auto ring_pair = [&](int r) {
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < shape.RingPointCount; ++i) {
      for (int ring : {r, r + 1}) {
        const PatternPoint& p = grid.GridPoints[static_cast<std::size_t>(ring * shape.RingPointCount + i)];
        const ColourVertex cv =
            GainToColorVertex(p.Azimuth, p.FirstAngle, FieldGain(p, FieldComponent), grid.PeakGain, look);
        glColor3d(cv.colour.r, cv.colour.g, cv.colour.b);
        Vertex(cv.vertex);
      }
    }
    glEnd();
  };
  // For example, EvStep 5 gives zenith ring 18. Over free space the pair of rings 18 and 19 is
  // skipped, because ring 19 starts the rings below the horizon.
  const int zenith_ring = 90 / shape.EvStep;
  for (int r = 0; r + 1 < shape.RingCount; ++r) {
    if (shape.FreeSpace && r == zenith_ring) continue;  // the zenith ring does not join the lower horizon
    ring_pair(r);
  }
  // Restores fill mode inside the list, so a wireframe surface does not leave later drawing in
  // line mode.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEndList();
  // Set only here, after the surface list exists. DrawNow draws the grid and surface only while
  // this flag is true.
  grid_lists_present_ = true;
}

void TOpenGL_Form::BuildAntennaList() {
  glDeleteLists(kListAntenna, 1);
  glNewList(kListAntenna, GL_COMPILE);
  glBegin(GL_LINES);
  // Each antenna line adds two vertices, so GL_LINES draws one segment per line.
  for (const AntennaLine& line : PlaceAntenna(antenna_, CentreHorizontally, CentreVertically)) {
    Vertex(line.End1);
    Vertex(line.End2);
  }
  glEnd();
  glEndList();
}

void TOpenGL_Form::ApplyViewTransform(double extraAzimuth) {
  // Fixed-function matrices act on vertices in reverse order. A vertex is scaled first, then
  // turned in azimuth about z, then tilted in elevation about x, and finally moved by the pan and
  // the view distance.
  glTranslated(PanX, PanY, -ViewDistance);
  glRotated(-ElevationAngle, 1.0, 0.0, 0.0);
  glRotated(AzimuthAngle + extraAzimuth, 0.0, 0.0, 1.0);
  glScaled(ZoomScale, ZoomScale, ZoomScale);
}

void TOpenGL_Form::CallList(unsigned list, std::uint32_t colour, float width, double extraAzimuth) {
  // Push and pop keep each list's transform from adding onto the next list's.
  glPushMatrix();
  ApplyViewTransform(extraAzimuth);
  GlColourFromWin(colour);
  glLineWidth(width);
  glCallList(list);
  glPopMatrix();
}

void TOpenGL_Form::SetViewport(int width, int height) {
  // A zero size is raised to 1, which keeps the aspect ratio finite.
  viewport_width_ = std::max(width, 1);
  viewport_height_ = std::max(height, 1);
  const double ratio = static_cast<double>(viewport_width_) / viewport_height_;
  glViewport(0, 0, viewport_width_, viewport_height_);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The visible height is always -1.3 to 1.3, and the width follows the aspect ratio. For example,
  // 800×600 gives x from -1.733 to 1.733.
  glOrtho(-1.3 * ratio, 1.3 * ratio, -1.3, 1.3, -10.0, 10.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void TOpenGL_Form::DrawNow() {
  // The Drawing flag stops a nested paint from starting while one is already running.
  if (Drawing || Closing) return;
  Drawing = true;
  ++draw_count_;
  drawn_with_grid_ = grid_shown_;
  // Opaque, so that a saved picture has the background colour and not a transparent hole.
  GlClearColourFromWin(BGCrd);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Rotation gathered from mouse moves is applied once per paint and then cleared.
  ElevationAngle += static_cast<float>(PendingElevation);
  AzimuthAngle += static_cast<float>(PendingAzimuth);
  PendingElevation = 0.0;
  PendingAzimuth = 0.0;
  auto call = [this](GLuint list, std::uint32_t colour, float width) { CallList(list, colour, width); };
  if (AntennaVisible) call(kListAntenna, AtCrd, static_cast<float>(AntennaLineWidth));
  call(kListAxisY, ColY, 1.0f);
  call(kListAxisX, ColX, 1.0f);
  call(kListAxisZ, ColZ, 1.0f);
  // The slice view replaces the normal grid and surface drawing, and DrawSlices then decides
  // whether to add them back.
  if (GridOfTheRun() && grid_lists_present_) {
    if (SlaceCB->isChecked()) {
      DrawSlices();
    } else {
      // The grid lines are drawn twice as thick when the filled surface is also shown.
      if (GridCB->isChecked() && GridCB->isEnabled()) call(kListReferenceGrid, PCrd, GieCB->isChecked() ? 2.0f : 1.0f);
      if (GieCB->isChecked()) call(kListSurface, PCrd, 1.0f);
    }
  }
  Drawing = false;
}

void TOpenGL_Form::FormMouseDown(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  LastMouseX = static_cast<int>(event->position().x());
  LastMouseY = static_cast<int>(event->position().y());
  // Holding Shift or Control when the button goes down makes the drag pan instead of rotate.
  Panning = PanKeyDown;
  Rotating = !PanKeyDown;
}

void TOpenGL_Form::FormMouseMove(QMouseEvent* event) {
  const int x = static_cast<int>(event->position().x());
  const int y = static_cast<int>(event->position().y());
  const double w = std::max(view_->width(), 1);
  const double h = std::max(view_->height(), 1);
  if (Panning) {
    // A drag across the full width moves the scene by 2.8 units, and one across the full height by
    // 2.5.
    PanX -= (LastMouseX - x) * 2.8 / w;
    PanY += (LastMouseY - y) * 2.5 / h;
    RenderScene();
  } else if (Rotating) {
    // Moves between two paints add up.
    PendingAzimuth += (LastMouseX - x) * 900.0 / w;
    // A drag across the full width or height turns the view by 900°.
    PendingElevation += (y - LastMouseY) * 900.0 / h;
    RenderScene();
  }
  LastMouseX = x;
  LastMouseY = y;
}

void TOpenGL_Form::FormMouseUp(QMouseEvent*) {
  Rotating = false;
  Panning = false;
}

void TOpenGL_Form::keyPressEvent(QKeyEvent* event) {
  // Routes the window's own keys through the same filter, so the arrow keys move the slice bars
  // even when the window itself has focus.
  if (eventFilter(this, event)) return;
  QMainWindow::keyPressEvent(event);
}

void TOpenGL_Form::keyReleaseEvent(QKeyEvent* event) {
  if (eventFilter(this, event)) return;
  QMainWindow::keyReleaseEvent(event);
}

// Key preview: the window sees every key of its controls first.
bool TOpenGL_Form::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Any key press resets PanKeyDown, so a key other than Shift or Control clears it. Pressing a
    // pan key in the middle of a drag switches it to panning.
    const bool pan_key = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control;
    PanKeyDown = pan_key;
    if (pan_key && Rotating) Panning = true;
    if (MoveSliceBarByKey(key->key())) return true;
  } else if (event->type() == QEvent::KeyRelease) {
    // Any key release ends the pan state and turns a panning drag back into a rotating one.
    PanKeyDown = false;
    if (Panning) {
      Panning = false;
      Rotating = true;
    }
  }
  // Returning false for the window's own events lets keyPressEvent pass them on to the base class.
  return watched == this ? false : QMainWindow::eventFilter(watched, event);
}

}  // namespace vorlix
