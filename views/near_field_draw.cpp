/*
 * Draws the near-field array as an OpenGL scene. BuildLists asks the source callback for the
 * current input and builds a NearFieldScene from the grid, the shown array's extremes, the scale
 * and the view mode. It then compiles the surface, frame box, axes, slice lines and slice profiles
 * into display lists. DrawScene only clears the view, applies the view transform and calls those
 * lists. Mouse drags change tilt and azimuth without rebuilding anything, so any change of data,
 * colours or view mode needs RebuildLists.
 */
#include "views/near_field_draw.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "views/pattern3d_lists.h"

namespace vorlix {
namespace {

void Vertex(double x, double y, double z) { glVertex3d(x, y, z); }
void Vertex(const SceneVertex& v) { glVertex3d(v.X, v.Y, v.Z); }

void Line(const SceneVertex& a, const SceneVertex& b) {
  Vertex(a);
  Vertex(b);
}

// The first layer of the shown points, when it holds the grid's rows and columns.
bool LayerReady(const NearFieldArray& shown) {
  // Only the first nx * ny points are read; the product is taken in 64 bits. Example: a 4 x 3 grid
  // needs at least 12 points.
  const std::int64_t nx = shown.Grid.XCount, ny = shown.Grid.YCount;
  return nx >= 1 && ny >= 1 && nx * ny <= shown.Count();
}

}  // namespace

TNFDRAW::TNFDRAW(SceneSource source, QWidget* parent) : GlWidgetBase(parent), source_(std::move(source)) {
  setObjectName("TNFDRAW");
  setFocusPolicy(Qt::NoFocus);
}

TNFDRAW::~TNFDRAW() { ReleaseContext(); }

void TNFDRAW::RebuildLists() {
  // The repaint is requested only when the context could be made current and the lists were built.
  if (WithContext([this] { BuildLists(); })) update();
}

// The changes are added to the present angles, while zoom replaces the old value.
void TNFDRAW::Render(double tilt_change, double azimuth_change, double zoom) {
  tilt_ += tilt_change;
  azimuth_ += azimuth_change;
  zoom_ = zoom;
  update();
}

// No repaint is requested here; the caller redraws when it is ready.
void TNFDRAW::SetAngles(double tilt, double azimuth) {
  tilt_ = tilt;
  azimuth_ = azimuth;
}

void TNFDRAW::BuildLists() {
  const NearFieldSceneInput input = source_();
  const NearFieldArray* shown = input.Shown;
  // With nothing shown, the scene gets 0 for both extremes.
  const NearFieldScene scene(input.Grid, shown != nullptr ? shown->Maximum : 0.0,
                             shown != nullptr ? shown->Minimum : 0.0, input.ScaleMax, ViewMode);
  BuildFieldLists(input, scene);
  BuildSliceListX(input, scene);
  BuildSliceListY(input, scene);
}

void TNFDRAW::DeleteLists() { glDeleteLists(kNfFirstList, kNfListCount); }

void TNFDRAW::SetGradientColour(double magnitude, double scale_max) const {
  const GradientRgb colour = GradientColor(gradient_, NearFieldGradientIndex(magnitude, scale_max));
  glColor3f(colour.Red, colour.Green, colour.Blue);
}

void TNFDRAW::BuildFieldLists(const NearFieldSceneInput& input, const NearFieldScene& scene) {
  // Each list is deleted before being compiled again. With no array, the surface list compiles
  // empty, so an old surface disappears.
  glDeleteLists(kNfListSurface, 1);
  glNewList(kNfListSurface, GL_COMPILE);
  if (input.Shown != nullptr) BuildSurface(*input.Shown, scene, scene.ValueScale());
  glEndList();
  // The box and axes are built even without an array, so the frame is always shown.
  BuildBox(input.Grid, scene, input.ScaleMax);
  BuildAxesList(input.Grid, scene);
}

void TNFDRAW::BuildSurface(const NearFieldArray& shown, const NearFieldScene& scene, double scale_max) {
  if (!LayerReady(shown)) return;
  const int nx = shown.Grid.XCount, ny = shown.Grid.YCount;
  auto point = [&](int row, int column) {
    // Points are stored row by row: row * nx + column. The size_t cast makes the product size_t
    // before multiplying.
    const NearFieldPoint& p = shown.Points[static_cast<std::size_t>(row) * nx + column];
    SetGradientColour(p.Magnitude, scale_max);
    Vertex(scene.Place(p));
  };
  glLineWidth(1.0f);
  if (nx == 1 || ny == 1) {
    // A single row or column has no area to fill: its points are joined by a line instead.
    glBegin(GL_LINE_STRIP);
    // Example: nx = 1, ny = 5 walks rows 0 to 4 in column 0, and ny = 1 walks the columns of row
    // 0.
    for (int k = 0; k < nx * ny; ++k) point(nx == 1 ? k : 0, nx == 1 ? 0 : k);
    glEnd();
    return;
  }
  // Wire-grid mode draws the same quads as outlines.
  glPolygonMode(GL_FRONT_AND_BACK, ViewMode == kNearFieldWireGrid ? GL_LINE : GL_FILL);
  // Each pair of neighbouring rows becomes one quad strip, alternating a point of the lower row
  // with the one above it.
  for (int row = 0; row + 1 < ny; ++row) {
    glBegin(GL_QUAD_STRIP);
    for (int column = 0; column < nx; ++column) {
      point(row, column);
      point(row + 1, column);
    }
    glEnd();
  }
  // Fill mode is restored so that later primitives in the context are not left drawn as outlines.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void TNFDRAW::BuildBox(const NearFieldRequest& grid, const NearFieldScene& scene, double scale_max) {
  const double x0 = scene.X(grid.XStart), x1 = scene.X(grid.XStop);
  const double y0 = scene.Y(grid.YStart), y1 = scene.Y(grid.YStop);
  const double z0 = scene.Floor(), z1 = scene.Top();
  const double sx = (grid.XStop - grid.XStart) / (10.0 * scene.Span());
  const double sy = (grid.YStop - grid.YStart) / (10.0 * scene.Span());
  const double sv = scale_max / (10.0 * scene.ValueScale());
  glDeleteLists(kNfListBox, 1);
  glNewList(kNfListBox, GL_COMPILE);
  GlColourFromWin(CoordinateColour);
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  // For each k, two floor lines are drawn, along X and along Y. Two lines are drawn on the wall at
  // the X start, at height z and at position y. Two lines are drawn on the wall at the Y start, at
  // position x and at height z. Eleven positions give ten cells in each direction.
  for (int k = 0; k <= 10; ++k) {
    const double x = x0 + k * sx, y = y0 + k * sy, z = z0 + k * sv;
    Line({x0, y, z0}, {x1, y, z0});  // the floor
    Line({x, y0, z0}, {x, y1, z0});
    Line({x0, y, z0}, {x0, y, z1});  // the wall at the X start
    Line({x0, y0, z}, {x0, y1, z});
    Line({x, y0, z0}, {x, y0, z1});  // the wall at the Y start
    Line({x0, y0, z}, {x1, y0, z});
  }
  glEnd();
  glEndList();
}

void TNFDRAW::BuildAxesList(const NearFieldRequest& grid, const NearFieldScene& scene) {
  const SceneVertex o = scene.Origin();
  const double z0 = o.Z;
  glDeleteLists(kNfListAxisX, 2);
  glNewList(kNfListAxisY, GL_COMPILE);
  glColor3ub(0, 0, 255);
  // The axis runs 0.05 past the grid's Y stop. Its letter sits 0.05 further out as three strokes
  // meeting at one point.
  const double y_end = scene.Y(grid.YStop) + 0.05, y_letter = y_end + 0.05;
  glBegin(GL_LINES);
  Line(o, {o.X, y_end, z0});
  Line({o.X - 0.02, y_letter, z0 + 0.03}, {o.X, y_letter, z0});
  Line({o.X + 0.02, y_letter, z0 + 0.03}, {o.X, y_letter, z0});
  Line({o.X, y_letter, z0}, {o.X, y_letter, z0 - 0.03});
  glEnd();
  glEndList();
  glNewList(kNfListAxisX, GL_COMPILE);
  glColor3ub(255, 0, 0);
  const double x_end = scene.X(grid.XStop) + 0.05, x_letter = x_end + 0.05;
  glBegin(GL_LINES);
  Line(o, {x_end, o.Y, z0});
  // Two crossing strokes form the X letter at the end of the red axis.
  Line({x_letter, o.Y + 0.02, z0 + 0.03}, {x_letter, o.Y - 0.02, z0 - 0.03});
  Line({x_letter, o.Y - 0.02, z0 + 0.03}, {x_letter, o.Y + 0.02, z0 - 0.03});
  glEnd();
  glEndList();
}

void TNFDRAW::BuildSliceListX(const NearFieldSceneInput& input, const NearFieldScene& scene) {
  glDeleteLists(kNfListSliceX, 1);
  // Both lists are deleted even when BuildSlice returns early. An out-of-range slice then leaves
  // no list, and calling a missing list draws nothing.
  glDeleteLists(kNfListProfileX, 1);
  BuildSlice(input, scene, true);
}

void TNFDRAW::BuildSliceListY(const NearFieldSceneInput& input, const NearFieldScene& scene) {
  glDeleteLists(kNfListSliceY, 1);
  glDeleteLists(kNfListProfileY, 1);
  BuildSlice(input, scene, false);
}

void TNFDRAW::BuildSlice(const NearFieldSceneInput& input, const NearFieldScene& scene, bool along_x) {
  const NearFieldArray* shown = input.Shown;
  const int index = along_x ? input.XSlice : input.YSlice;
  if (shown == nullptr || index < 0 || !LayerReady(*shown)) return;
  const int nx = shown->Grid.XCount, ny = shown->Grid.YCount;
  if (index >= (along_x ? ny : nx)) return;  // past the grid's rows or columns
  const int n = along_x ? nx : ny;
  auto at = [&](int i) -> const NearFieldPoint& {
    // Along X the index picks a row (index * nx + i). Along Y it picks a column (index + i * nx).
    return shown->Points[static_cast<std::size_t>(along_x ? index * nx + i : index + i * nx)];
  };
  const bool flat = ViewMode == kNearFieldFlatMap;
  glNewList(along_x ? kNfListSliceX : kNfListSliceY, GL_COMPILE);
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < n; ++i) {
    const SceneVertex v = scene.Place(at(i));
    Vertex(v.X, v.Y, flat ? -0.01 : v.Z + 0.0005);  // just over the surface
  }
  glEnd();
  glEndList();
  const NearFieldRequest& grid = input.Grid;
  glNewList(along_x ? kNfListProfileX : kNfListProfileY, GL_COMPILE);
  along_x ? glColor3ub(255, 0, 0) : glColor3ub(0, 0, 255);
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < n; ++i) {
    const NearFieldPoint& p = at(i);
    // The profile is drawn on the wall at the Y start (along X) or at the X start (along Y),
    // raised by the magnitude. On the flat map it stays at zero height.
    const double height = flat ? 0.0 : scene.ValueHeight(p.Magnitude);
    if (along_x)
      Vertex(scene.X(p.X), scene.Y(grid.YStart), height);
    else
      Vertex(scene.X(grid.XStart), scene.Y(p.Y), height);
  }
  glEnd();
  glEndList();
}

void TNFDRAW::ApplyViewTransform() const {
  // The calls run in reverse order on each vertex: it is scaled by the zoom first, then turned
  // about Z, then tilted about X, and finally moved kDistance back.
  glTranslated(0.0, 0.0, -kDistance);
  glRotated(-tilt_, 1.0, 0.0, 0.0);
  glRotated(azimuth_, 0.0, 0.0, 1.0);
  glScaled(zoom_, zoom_, zoom_);
}

void TNFDRAW::ResizeScene(int width, int height) {
  const qreal ratio = devicePixelRatioF();
  // Sizes are in device pixels and never below 1, so the aspect division below never divides by
  // zero.
  const int w = std::max(static_cast<int>(std::lround(width * ratio)), 1);
  const int h = std::max(static_cast<int>(std::lround(height * ratio)), 1);
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The half-height is 1.3, and the width follows the aspect. Example: 800 x 600 gives a = 1.733.
  const double a = 1.3 * w / h;
  glOrtho(-a, a, -1.3, 1.3, -10.0, 10.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void TNFDRAW::DrawScene() {
  ++draw_count_;
  // Opaque, so that a picture of the view has the background colour and not a transparent hole.
  GlClearColourFromWin(BackgroundColour);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPushMatrix();
  ApplyViewTransform();
  glLineWidth(1.0f);
  // The box and the profiles appear only with Coordinates set, and the profiles never appear on
  // the flat map.
  if (Coordinates) {
    glCallList(kNfListBox);
    if (ViewMode != kNearFieldFlatMap) {
      glLineWidth(2.0f);
      glCallList(kNfListProfileX);
      glCallList(kNfListProfileY);
    }
  }
  glCallList(kNfListAxisX);
  glCallList(kNfListAxisY);
  glCallList(kNfListSurface);
  glLineWidth(2.0f);
  GlColourFromWin(XSliceColour);
  glCallList(kNfListSliceX);
  GlColourFromWin(YSliceColour);
  glCallList(kNfListSliceY);
  glPopMatrix();
}

void TNFDRAW::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  last_x_ = static_cast<int>(event->position().x());
  last_y_ = static_cast<int>(event->position().y());
}

void TNFDRAW::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const int x = static_cast<int>(event->position().x());
  const int y = static_cast<int>(event->position().y());
  // A drag across the whole view turns it by 900 degrees; the map seen from above stays put.
  const bool flat = ViewMode == kNearFieldFlatMap;
  // Example: on a view 600 pixels high, a 100-pixel upward drag changes the tilt by -150 degrees.
  // On a view 800 wide, a 60-pixel drag to the left adds 67.5 degrees of azimuth.
  const double tilt_change = flat ? 0.0 : (last_y_ - y) * -900.0 / std::max(height(), 1);
  const double azimuth_change = flat ? 0.0 : (last_x_ - x) * 900.0 / std::max(width(), 1);
  last_x_ = x;
  last_y_ = y;
  // The zoom is passed unchanged, so a drag only turns the view.
  Render(tilt_change, azimuth_change, zoom_);
}

void TNFDRAW::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace vorlix
