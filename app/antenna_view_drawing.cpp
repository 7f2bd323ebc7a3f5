// Drawing the antenna view and the small result picture of the main window.
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

#include "app/antenna_view_image.h"
#include "app/line_page.h"
#include "app/load_page.h"
#include "app/main_wnd.h"
#include "app/source_page.h"
#include "app/wire_page.h"
#include "engine/calculation_engine.h"
#include "model/results/result_history.h"
#include "model/results/result_records.h"
#include "model/wires/real_wires.h"
#include "platform/gui/track_bar2.h"
#include "views/antenna_drawing.h"
#include "views/result_picture.h"

namespace vorlix {
namespace {

// Sets the drawing lock for one drawing and clears it however the drawing ends.
class DrawingLockScope {
 public:
  explicit DrawingLockScope(bool& lock) : lock_(lock) { lock_ = true; }
  ~DrawingLockScope() { lock_ = false; }
  DrawingLockScope(const DrawingLockScope&) = delete;
  DrawingLockScope& operator=(const DrawingLockScope&) = delete;

 private:
  bool& lock_;
};

}  // namespace

// Gathers everything the drawing functions read into one struct; a page that is absent reports -1
// for none, the pen is 2 when the x2 command is checked, and the info panel shows while ContrPageC
// is hidden.
AntennaPictureInputs TMainWnd::ViewInputs() {
  AntennaPictureInputs in;
  in.Model = &document_.TheAntDef;
  in.RealWires = &document_.TheRealWires;
  in.View = &View;
  in.Azimuth = ViewAzimuth;
  in.Elevation = ViewElevation;
  in.ZoomPosition = ZoomBar->value();
  in.ZoomMaximum = ZoomBar->maximum();
  in.CurrentZoomPosition = CurrentZoomBar->value();
  in.PenWidth = commands_.pen_width_x2->isChecked() ? 2 : 1;
  in.SelectedWire = wire_page_->Selected();
  in.SelectedSource = source_page_ == nullptr ? -1 : source_page_->Selected();
  in.SelectedLoad = load_page_ == nullptr ? -1 : load_page_->Selected();
  in.SelectedTwoPort = line_page_ == nullptr ? -1 : line_page_->Selected();
  in.InfoPanel = !ContrPageC->isVisible();
  in.SegmentsShown = DspPlus->isChecked();
  in.GestureKeyHeld = PanKey || CheckKey;
  in.CurrentsShown = DspCur->isChecked();
  in.NecEngine = NecEngineSelected;
  in.CurrentsFresh = CurrentsFresh;
  in.RunCount = RunCount;
  in.MininecCurrents = TheResult && TheResult->CurrentsPresent != 0;
  in.Currents = NecCurrents;
  in.ResultPicture = &ResultBitmap;
  in.Font = FullWRb->font();
  return in;
}

void TMainWnd::DrawAntenna() {
  // A call made while another drawing holds the lock is dropped, not queued.
  if (DrawingLocked || ViewImage == nullptr) return;
  DrawingLockScope lock(DrawingLocked);
  // ViewBitmap is kept between calls and reallocated only when the control's size has changed.
  if (ViewBitmap.size() != ViewImage->size()) ViewBitmap = QImage(ViewImage->size(), kViewPictureFormat);
  DrawAntennaPicture(ViewBitmap, ViewInputs());
  // The finished picture is copied to the control and the paint is scheduled, not done at once.
  ViewImage->Picture() = ViewBitmap;
  ViewImage->update();
}

// Unlike DrawAntenna, this draws straight into the control's picture without ViewBitmap and paints
// at once with repaint().
void TMainWnd::DrawAntennaDirect() {
  if (DrawingLocked || ViewImage == nullptr) return;
  DrawingLockScope lock(DrawingLocked);
  DrawAntennaDirectPicture(ViewImage->Picture(), ViewInputs());
  ViewImage->repaint();
}

void TMainWnd::RedrawView() {
  update();
  DrawAntenna();
}

const QImage& TMainWnd::ViewPicture() const { return ViewImage->Picture(); }

// Built from the same angles, control size, zoom and real wires that ViewInputs hands the drawing.
ViewFrame TMainWnd::CurrentViewFrame() const {
  return MakeViewFrame(View, ViewAzimuth, ViewElevation, ViewImage->width(), ViewImage->height(), ZoomBar->value(),
                       ZoomBar->maximum(), document_.TheRealWires);
}

void TMainWnd::DrawResultPicture() {
  // Only the newest history entry is drawn; with an empty history the result picture stays as it
  // was.
  const int count = document_.ResultHistory.Count();
  if (count == 0) return;
  vorlix::DrawResultPicture(ResultBitmap, FullWRb->font(), &document_.ResultHistory.CutsAt(count - 1),
                            &document_.ResultHistory.SummaryAt(count - 1), View.CurveChoice, View.PlotKind);
}

// The fit of a relayout: the zoom base follows the model's fit scale for the new size.
void TMainWnd::FitViewScale() {
  const int width = ViewImage->width();
  const int height = ViewImage->height();
  const double scale = ComputeViewScale(document_.TheAntDef, document_.TheRealWires, width / 2, height / 2);
  // A zero scale leaves the zoom base unchanged.
  if (scale != 0.0) View.ZoomBase = 0.7 * scale;
  // The smaller half of the control, e.g. 150 for a 400 by 300 control.
  View.ViewRadius = std::min(width / 2, height / 2);
}

void TMainWnd::RedrawAfterRelayout() {
  if (WindowClosing) return;
  // With the wire-centre choice checked, that button's click handler does the redrawing.
  if (WireCenterRB->isChecked()) {
    WireCenterRBClick();
  } else {
    DrawResultPicture();
    DrawAntenna();
  }
}

}  // namespace vorlix
