// Relayout after a resize and fitting the window to the screen. A resize hides the view, the
// pages and the bottom panel and starts a 100 ms one-shot timer; further resizes meanwhile
// are ignored, and the timer shows and redraws everything once.
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>

#include "app/antenna_view_image.h"
#include "app/main_wnd.h"
#include "platform/gui/track_bar2.h"

namespace vorlix {
namespace {

QRect ScreenArea(const QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

void TMainWnd::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (ResizeBound) FormResize();
}

void TMainWnd::FormResize() {
  ResizeBound = false;
  if (RelayoutBusy) return;
  RelayoutBusy = true;

  ContrPageC->hide();
  ViewImage->hide();
  BttmPan->hide();
  QFont page_font = ContrPageC->font();
  const int form_size = font().pointSize();
  if (form_size > 0) page_font.setPointSize(form_size < 11 ? form_size : form_size - 1);
  ContrPageC->setFont(page_font);
  SizeViewPictures();
  FitViewScale();
  RedrawAfterRelayout();

  Timer1.Start();
  QFont log_font = MessageLog->font();
  if (form_size > 0) log_font.setPointSize(form_size);
  MessageLog->setFont(log_font);
  MessageLog->move(ViewImage->pos());
  PlaceZoomControls();
}

void TMainWnd::Timer1Timer() {
  Timer1.Stop();
  RelayoutBusy = false;
  ResizeBound = true;
  BttmPan->show();
  ContrPageC->setVisible(EditingPagesShown());
  ViewImage->show();
  if (centralWidget()->layout()) centralWidget()->layout()->activate();
  SizeViewPictures();
  FitViewScale();
  DrawResultPicture();
  DrawAntenna();
  update();
}

// The view's picture and off-screen bitmap take the view's size; the small result picture
// is a square of 10/17 of the view's height.
void TMainWnd::SizeViewPictures() {
  ViewImage->SizePictureToControl();
  if (ViewBitmap.size() != ViewImage->size()) {
    ViewBitmap = QImage(ViewImage->size(), kViewPictureFormat);
    ViewBitmap.fill(Qt::white);
  }
  const int side = std::max(1, ViewImage->height() * 10 / 17);
  if (ResultBitmap.width() != side) {
    ResultBitmap = QImage(side, side, kViewPictureFormat);
    ResultBitmap.fill(Qt::white);
  }
  // A run's progress stays in the view's lower left corner when the view changes size.
  if (CalcProgressPan != nullptr) PlaceCalculationProgress();
}

// "Zoom" right-aligned 10 pixels left of the zoom panel's middle with its bar below, and
// "Zoom currents" 10 pixels right of the middle with the current bar below.
void TMainWnd::PlaceZoomControls() {
  const int middle = ZoomPan->width() / 2;
  ZoomLabel->adjustSize();
  CurrentZoomLabel->adjustSize();
  ZoomLabel->move(middle - 10 - ZoomLabel->width(), 2);
  ZoomBar->move(std::max(0, middle - 10 - ZoomBar->width()), 20);
  CurrentZoomLabel->move(middle + 10, 2);
  CurrentZoomBar->move(middle + 10, 20);
}

void TMainWnd::FitToScreen() {
  const QRect area = ScreenArea(this);
  if (area.width() < width() || area.height() < height()) {
    move(area.topLeft());
    resize(area.size());
  }
  const int top = std::max(0, (area.height() - height()) / 2);
  const int left = std::max(0, (area.width() - width()) / 2);
  move(area.left() + left, area.top() + top);
}

bool TMainWnd::FitsOnScreen() const { return ScreenArea(this).contains(QRect(pos(), size())); }

}  // namespace vorlix
