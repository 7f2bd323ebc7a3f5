// Drawing the antenna view and the small result picture of the main window, and the sizes
// of their pictures.
#include <QAction>
#include <QCheckBox>
#include <QMainWindow>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "app/antenna_view/antenna_view_controller.h"
#include "app/antenna_view/antenna_view_host.h"
#include "app/antenna_view/antenna_view_image.h"
#include "app/calculation/engine_choice.h"
#include "app/pages/page_choices.h"
#include "model/document/document.h"
#include "model/results/result_history.h"
#include "model/wires/real_wires.h"
#include "platform/core/flag_scope.h"
#include "platform/gui/track_bar2.h"
#include "views/antenna_drawing.h"
#include "views/result_picture.h"

namespace vorlix {

// The pointers gathered here point into the document and the controller, and hold only for this
// drawing. An overlay copy takes the place of the model's real wires.
AntennaPictureInputs AntennaViewController::ViewInputs() {
  const ViewChoices chosen = pages_.ChosenItems();
  // What the runs left is drawn as current only while it belongs to the model.
  const bool current = document_.ResultsAreCurrent();
  AntennaPictureInputs in;
  in.Model = &document_.TheAntDef();
  in.RealWires = overlay_ != nullptr ? overlay_ : &document_.TheRealWires();
  in.View = &View;
  in.Azimuth = ViewAzimuth;
  in.Elevation = ViewElevation;
  in.ZoomPosition = ZoomBar->value();
  in.ZoomMaximum = ZoomBar->maximum();
  in.CurrentZoomPosition = CurrentZoomBar->value();
  in.PenWidth = host_.PenWidthCommand()->isChecked() ? 2 : 1;
  in.SelectedWire = chosen.wire;
  in.SelectedSource = chosen.source;
  in.SelectedLoad = chosen.load;
  in.SelectedTwoPort = chosen.two_port;
  // The information panel is drawn only when the editing pages are not on screen.
  in.InfoPanel = !pages_.EditingPagesOnScreen();
  in.SegmentsShown = DspPlus->isChecked();
  in.GestureKeyHeld = PanKey || CheckKey;
  in.CurrentsShown = DspCur->isChecked();
  in.NecEngine = engine_.NecEngineChosen();
  in.ResultsCurrent = current;
  in.NewestRunCurrent = document_.NewestRunIsCurrent();
  in.RunCount = document_.SuccessfulRuns();
  // A run's currents belong to the wires it calculated, not to a copy moved in a dialog.
  in.Currents = current && document_.NecSegmentCurrents().Valid != 0 && DrawsTheModelsWires()
                    ? &document_.NecSegmentCurrents()
                    : nullptr;
  // Segments are looked up only while the Segments box is checked.
  if (in.SegmentsShown) in.Segments = &SegmentsShown(in.NecEngine);
  in.ResultPicture = &ResultBitmap;
  in.Font = FullWRb->font();
  return in;
}

// Compares the counts, then each wire's six end coordinates exactly, up to the smaller of Count
// and the vector's size. A copy whose ends all match still counts as the model's wires, so its
// currents stay drawn.
bool AntennaViewController::DrawsTheModelsWires() const {
  if (overlay_ == nullptr) return true;
  const CRealWires& model = document_.TheRealWires();
  if (overlay_->Count != model.Count) return false;
  const auto ends = [](const REALWIRE& w) { return std::array{w.X1, w.Y1, w.Z1, w.X2, w.Y2, w.Z2}; };
  for (int i = 0; i < std::min(model.Count, static_cast<int>(model.Wires.size())); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (ends(overlay_->Wires[k]) != ends(model.Wires[k])) return false;
  }
  return true;
}

// Rebuilt on first use, after a new document revision, or after a change of engine. The returned
// reference holds until the next rebuild. The engine flag is passed inverted.
const std::vector<SegmentMark>& AntennaViewController::SegmentsShown(bool nec_engine) {
  SegmentCache& cache = segment_cache_;
  if (!cache.Valid || cache.Revision != document_.Revision() || cache.NecEngine != nec_engine) {
    cache.Segments = EngineSegments(document_.TheAntDef(), document_.TheRealWires(), !nec_engine);
    cache.Revision = document_.Revision();
    cache.NecEngine = nec_engine;
    cache.Valid = true;
  }
  return cache.Segments;
}

void AntennaViewController::DrawAntenna() {
  if (DrawingLocked || ViewImage == nullptr) return;
  const FlagScope lock(DrawingLocked);  // a drawing never starts inside another
  // The bitmap is made again only when the control's size has changed.
  if (ViewBitmap.size() != ViewImage->size()) ViewBitmap = QImage(ViewImage->size(), kViewPictureFormat);
  DrawAntennaPicture(ViewBitmap, ViewInputs());
  ViewImage->Picture() = ViewBitmap;
  ViewImage->update();
  ++pictures_drawn_;
}

// The pointer is stored, not owned. Showing a copy draws nothing until the dialog's step draws.
void AntennaViewController::ShowWireOverlay(const CRealWires* wires) {
  overlay_ = wires;
  if (wires == nullptr) DrawAntenna();  // a copy shown is drawn by the dialog's step
}

void AntennaViewController::DrawAntennaDirect() {
  if (DrawingLocked || ViewImage == nullptr) return;
  const FlagScope lock(DrawingLocked);  // a drawing never starts inside another
  DrawAntennaDirectPicture(ViewImage->Picture(), ViewInputs());
  // repaint paints at once, whereas update only queues a paint. This lets a live step be seen
  // while it runs.
  ViewImage->repaint();
  ++pictures_drawn_;
}

void AntennaViewController::RedrawView() {
  window_.update();
  DrawAntenna();
}

const QImage& AntennaViewController::ViewPicture() const { return ViewImage->Picture(); }

ViewFrame AntennaViewController::CurrentViewFrame() const {
  return MakeViewFrame(View, ViewAzimuth, ViewElevation, ViewImage->width(), ViewImage->height(), ZoomBar->value(),
                       ZoomBar->maximum(), document_.TheRealWires());
}

void AntennaViewController::DrawResultPicture() {
  const CRESULTAT& history = document_.ResultHistory();
  const int count = history.Count();
  // With an empty history, the result picture keeps whatever it showed.
  if (count == 0) return;
  vorlix::DrawResultPicture(ResultBitmap, FullWRb->font(), &history.CutsAt(count - 1), &history.SummaryAt(count - 1),
                            View.CurveChoice, View.PlotKind);
}

void AntennaViewController::DrawOnceAfter(const std::function<void()>& steps) {
  {
    // The lock ends at the closing brace, so RedrawView below can draw.
    const FlagScope held(DrawingLocked);
    steps();
  }
  RedrawView();
}

// The fit of a relayout: the zoom base follows the model's fit scale for the new size.
void AntennaViewController::FitViewScale() {
  const int width = ViewImage->width();
  const int height = ViewImage->height();
  const double scale = ComputeViewScale(document_.TheAntDef(), document_.TheRealWires(), View, width / 2, height / 2);
  // A scale of 0 keeps the previous ZoomBase; a scale of 200 gives 140. At 765x376 the radius is
  // min(382, 188) = 188. The fit itself draws nothing.
  if (scale != 0.0) View.ZoomBase = 0.7 * scale;
  View.ViewRadius = std::min(width / 2, height / 2);
}

void AntennaViewController::RedrawAfterRelayout() {
  if (WireCenterRB->isChecked()) {
    WireCenterRBClick();
  } else {
    DrawResultPicture();
    DrawAntenna();
  }
}

void AntennaViewController::CreateOffScreenPicture() { ViewBitmap = QImage(ViewImage->size(), kViewPictureFormat); }

void AntennaViewController::SetStartPictures() {
  ViewImage->SizePictureToControl();
  // The start square is half the height: 188 pixels for a height of 376.
  const int side = ViewImage->height() / 2;
  ResultBitmap = QImage(side, side, kViewPictureFormat);
  ResultBitmap.fill(Qt::white);
  ViewAzimuth = 115.0;
  ViewElevation = 15.0;
}

void AntennaViewController::SizeViewPictures() {
  ViewImage->SizePictureToControl();
  if (ViewBitmap.size() != ViewImage->size()) {
    ViewBitmap = QImage(ViewImage->size(), kViewPictureFormat);
    ViewBitmap.fill(Qt::white);
  }
  // For a height of 376 this gives 3760/17 = 221 pixels. std::max keeps the side at least 1 when
  // the height is 0. The picture is made again only when the side changes.
  const int side = std::max(1, ViewImage->height() * 10 / 17);
  if (ResultBitmap.width() != side) {
    ResultBitmap = QImage(side, side, kViewPictureFormat);
    ResultBitmap.fill(Qt::white);
  }
}

}  // namespace vorlix
