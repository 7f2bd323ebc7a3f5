// Relayout after a resize and fitting the window to the screen. A resize hides the view, the
// pages and the bottom panel and starts a 100 ms one-shot timer; further resizes meanwhile
// are ignored, and the timer shows and redraws everything once. Hiding the editing pages
// gives their place to the view.
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>

#include "app/antenna_view/antenna_view_controller.h"
#include "app/antenna_view/antenna_view_image.h"
#include "app/calculation/calculation_control.h"
#include "app/edit_commands/edit_commands.h"
#include "app/window/main_wnd.h"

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
  view_->Image()->hide();
  BttmPan->hide();
  QFont page_font = ContrPageC->font();
  const int form_size = font().pointSize();
  if (form_size > 0) page_font.setPointSize(form_size < 11 ? form_size : form_size - 1);
  ContrPageC->setFont(page_font);
  SizeViewPictures();
  view_->FitViewScale();
  if (!WindowClosing) view_->RedrawAfterRelayout();

  Timer1.Start();
  calculation_->PlaceMessageLog(form_size, view_->Image()->pos());
  view_->PlaceZoomControls();
}

// "Edit Antenna": hidden pages leave their place to the view; the delayed relayout shows
// them exactly when the mark is set.
void TMainWnd::ShowEditingPages(bool show) {
  auto* grid = static_cast<QGridLayout*>(centralWidget()->layout());
  if (show) {
    grid->addWidget(view_->Image(), 0, 1);
    ContrPageC->show();
  } else {
    ContrPageC->hide();
    grid->addWidget(view_->Image(), 0, 0, 1, 2);
  }
  grid->activate();
  SizeViewPictures();
  FormResize();
}

void TMainWnd::Timer1Timer() {
  Timer1.Stop();
  RelayoutBusy = false;
  ResizeBound = true;
  BttmPan->show();
  ContrPageC->setVisible(edit_commands_->EditingPagesShown());
  view_->Image()->show();
  if (centralWidget()->layout()) centralWidget()->layout()->activate();
  SizeViewPictures();
  view_->FitViewScale();
  view_->DrawResultPicture();
  view_->DrawAntenna();
  update();
}

// The view's pictures take the view's size.
void TMainWnd::SizeViewPictures() {
  view_->SizeViewPictures();
  // A run's progress stays in the view's lower left corner when the view changes size.
  calculation_->PlaceCalculationProgress();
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
