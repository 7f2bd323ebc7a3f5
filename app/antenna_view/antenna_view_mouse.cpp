// Turning, panning and picking in the antenna view, and the keys that steer them. A drag
// with the left button turns the view (720 degrees per view height); with Ctrl or Shift it
// pans; a click without movement picks a wire, else a line or network, and with Alt also
// toggles the wire's check mark.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <algorithm>

#include "app/antenna_view/antenna_view_controller.h"
#include "app/antenna_view/antenna_view_host.h"
#include "app/antenna_view/antenna_view_image.h"
#include "app/calculation/engine_busy.h"
#include "app/pages/page_choices.h"
#include "model/document/document.h"
#include "model/wires/real_wires.h"
#include "platform/gui/track_bar2.h"

namespace vorlix {
namespace {

constexpr int kKeyShift = 16;
constexpr int kKeyControl = 17;
constexpr int kKeyAlt = 18;

// Key presses anywhere in the main window reach the view's key handlers first, as the
// window's key preview has them. A key released while another window has the focus (Ctrl of
// Ctrl+M, once the dialog it opens has taken the focus) never reaches the main window: when
// the window loses the focus, no key pressed in it counts as held any more.
class ViewKeyPreview : public QObject {
 public:
  ViewKeyPreview(AntennaViewController* view, const QWidget* window) : QObject(view), view_(view), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowDeactivate && watched == window_) {
      view_->ForgetHeldKeys();
      return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat()) return false;
    if (event->type() == QEvent::KeyPress) {
      view_->FormKeyDown(WindowsKeyCode(key->key()));
    } else {
      view_->FormKeyUp();
    }
    return false;
  }

 private:
  static int WindowsKeyCode(int key) {
    switch (key) {
      case Qt::Key_Shift:
        return kKeyShift;
      case Qt::Key_Control:
        return kKeyControl;
      case Qt::Key_Alt:
        return kKeyAlt;
      default:
        return key;
    }
  }
  AntennaViewController* view_;
  const QWidget* window_;
};

}  // namespace

void AntennaViewController::InstallViewKeyPreview() { qApp->installEventFilter(new ViewKeyPreview(this, &window_)); }

bool AntennaViewController::ViewCommandRefused() const { return busy_.IsBusy(); }

void AntennaViewController::FormKeyDown(int key) {
  PanKey = key == kKeyControl || key == kKeyShift;
  CheckKey = key == kKeyAlt;
  PanDrag = DragFlag && PanKey;
}

void AntennaViewController::FormKeyUp() {
  PanKey = false;
  CheckKey = false;
  PanDrag = false;
  RightButtonFlag = false;
  DrawAntenna();
}

void AntennaViewController::ForgetHeldKeys() {
  if (PanKey || CheckKey) FormKeyUp();
}

void AntennaViewController::ViewImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) {
  // The modifiers a mouse event carries are the keys held now, also when a key went down
  // or up while another window had the focus.
  TakeGestureKeys(modifiers);
  LastPressPoint = {x, y};
  if (button == Qt::RightButton) {
    RightButtonFlag = true;
    return;
  }
  DragFlag = button == Qt::LeftButton;
  PanDrag = DragFlag && PanKey;
  DragStart = {x, y};
}

void AntennaViewController::ViewImageMouseMove(int x, int y) {
  if (RightButtonFlag) return;
  if (PanDrag) {
    View.PanX += x - DragStart.x();
    View.PanY += y - DragStart.y();
    DrawAntenna();
    DragMark = true;
    DragStart = {x, y};
  } else if (DragFlag) {
    const double degreesPerPixel = 720.0 / std::max(1, ViewImage->height());
    ViewAzimuth += (DragStart.x() - x) * degreesPerPixel;
    ViewElevation += (DragStart.y() - y) * degreesPerPixel;
    DrawAntenna();
    DragStart = {x, y};
    DragMark = true;
  }
  const QRect& inset = View.InsetRect;
  const bool overInset = View.InsetShown && x > inset.left() + 15 && y < inset.top() + inset.height() - 15;
  DoubleClickBound = overInset;
  ViewImage->setCursor(overInset ? Qt::PointingHandCursor : Qt::CrossCursor);
}

void AntennaViewController::ViewImageMouseUp(Qt::MouseButton, Qt::KeyboardModifiers modifiers, int x, int y) {
  RightButtonFlag = false;
  DragFlag = false;
  PanDrag = false;
  if (!DragMark) {
    TakeGestureKeys(modifiers);
    if (!PickWireAt(x, y) && document_.TheAntDef().LineCount > 0 && !ViewCommandRefused()) {
      const int line = HitTestLine(document_.TheAntDef(), document_.TheRealWires(), CurrentViewFrame(), x, y);
      if (line >= 0 && line != pages_.ChosenItems().two_port) pages_.ChooseTwoPort(line);
    }
  }
  DragMark = false;
}

void AntennaViewController::TakeGestureKeys(Qt::KeyboardModifiers modifiers) {
  PanKey = (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) != 0;
  CheckKey = (modifiers & Qt::AltModifier) != 0;
}

bool AntennaViewController::PickWireAt(int x, int y) {
  if (PanKey) return false;
  if (ViewCommandRefused()) {
    DrawAntenna();
    return false;
  }
  const std::int32_t tag = HitTestRealWire(document_.TheRealWires(), View, CurrentViewFrame(), x, y);
  if (tag != 0) {
    const ANTDEF& model = document_.TheAntDef();
    const int count = model.UsedElementCount();
    for (int i = 0; i < count; ++i) {
      if (!model.IsWireLike(i) || model.Elements[static_cast<std::size_t>(i)].I1 != tag) continue;
      // Alt toggles the wire's check mark.
      pages_.ChooseWire(i, CheckKey && i < kElementCheckByteCount);
      DrawAntenna();
      return true;
    }
  }
  DrawAntenna();
  return false;
}

void AntennaViewController::ViewImageDblClick() {
  if (!DoubleClickBound || ViewCommandRefused()) return;
  QAction* plot = host_.FarField2DCommand();
  if (plot->isEnabled()) plot->trigger();
}

}  // namespace vorlix
