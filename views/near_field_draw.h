#pragma once
// TNFDRAW: the near-field window's OpenGL view. It draws the displayed points as a surface
// coloured by magnitude (or as a flat map seen from above, or as a wire grid), with the
// coordinate box, the axes, the two slice lines and their profiles on the box's walls.
// Everything is compiled into the display lists 51 to 60 whenever the window's data, grid,
// colours, mode or slices change, so turning and zooming only replay them.
//
// The lists are built from what the window's scene source returns at that moment; the view
// keeps no pointer into the window's arrays between builds.
#include <GL/gl.h>

#include <cstdint>
#include <functional>

#include "model/results/near_field_table.h"
#include "platform/gui/gl_widget_base.h"
#include "views/near_field_gradient.h"
#include "views/near_field_scene.h"

namespace vorlix {

enum NearFieldList : GLuint {
  kNfListSurface = 51,
  kNfListAxisX = 52,  // red, with its letter
  kNfListAxisY = 53,  // blue, with its letter
  kNfListSliceX = 55,
  kNfListSliceY = 56,
  kNfListBox = 58,
  kNfListProfileX = 59,  // on the back wall, red
  kNfListProfileY = 60,  // on the side wall, blue
  kNfFirstList = 51,
  kNfListCount = 10,
};

// What the lists are built from.
struct NearFieldSceneInput {
  const NearFieldArray* Shown = nullptr;  // null: no data present
  NearFieldRequest Grid;                  // the shown array's grid, else the window's
  double ScaleMax = 1.0;
  int XSlice = -1;  // the row along X, -1: none
  int YSlice = -1;  // the column along Y, -1: none
};

class TNFDRAW : public GlWidgetBase {
  Q_OBJECT
 public:
  using SceneSource = std::function<NearFieldSceneInput()>;
  TNFDRAW(SceneSource source, QWidget* parent);
  ~TNFDRAW() override;

  // Colours as Windows colour values (0x00BBGGRR).
  std::uint32_t BackgroundColour = 0xFFFFFF;
  std::uint32_t CoordinateColour = 0xAAAAAA;
  std::uint32_t XSliceColour = 0xFF0000;
  std::uint32_t YSliceColour = 255;
  int ViewMode = kNearFieldSurface;
  bool Coordinates = true;  // the box and the profiles

  // Builds every list anew from the scene source (nothing without a context: the lists are
  // built when it is made).
  void RebuildLists();
  // Turns the view by the changes (degrees) and draws it at the zoom.
  void Render(double tilt_change, double azimuth_change, double zoom);
  void SetAngles(double tilt, double azimuth);
  double Tilt() const { return tilt_; }
  double Azimuth() const { return azimuth_; }
  int DrawCount() const { return draw_count_; }

 protected:
  void BuildLists() override;
  void DeleteLists() override;
  void DrawScene() override;
  void ResizeScene(int width, int height) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void BuildFieldLists(const NearFieldSceneInput& input, const NearFieldScene& scene);
  void BuildSurface(const NearFieldArray& shown, const NearFieldScene& scene, double scale_max);
  void BuildBox(const NearFieldRequest& grid, const NearFieldScene& scene, double scale_max);
  void BuildAxesList(const NearFieldRequest& grid, const NearFieldScene& scene);
  void BuildSliceListX(const NearFieldSceneInput& input, const NearFieldScene& scene);
  void BuildSliceListY(const NearFieldSceneInput& input, const NearFieldScene& scene);
  // A slice: its line over the surface and its profile on a wall of the box.
  void BuildSlice(const NearFieldSceneInput& input, const NearFieldScene& scene, bool along_x);
  void ApplyViewTransform() const;
  void SetGradientColour(double magnitude, double scale_max) const;

  SceneSource source_;
  NearFieldGradient gradient_ = MakeNearFieldGradient();
  static constexpr double kDistance = 13.0 / 3.0;  // the depth shift of the scene
  double tilt_ = 40.0, azimuth_ = 240.0, zoom_ = 0.9;
  bool dragging_ = false;
  int last_x_ = 0, last_y_ = 0;
  int draw_count_ = 0;
};

}  // namespace vorlix
