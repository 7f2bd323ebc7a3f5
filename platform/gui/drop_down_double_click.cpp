#include "platform/gui/drop_down_double_click.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QStyleHints>
#include <optional>
#include <utility>

namespace vorlix {
namespace {

class DoubleClickWatch final : public QObject {
 public:
  DoubleClickWatch(QComboBox* box, std::function<void()> double_clicked)
      : QObject(box), box_(box), double_clicked_(std::move(double_clicked)) {
    box->installEventFilter(this);
    box->view()->viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A filter sees the clicks of a disabled box too: they do nothing.
    if (!box_->isEnabled()) return false;
    if (event->type() == QEvent::MouseButtonDblClick && watched == box_) {
      first_press_.reset();
      double_clicked_();
      return true;
    }
    if (event->type() != QEvent::MouseButtonPress) return false;
    const auto* press = static_cast<const QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton) return false;
    if (watched == box_) {
      first_press_ = Press{press->timestamp(), press->globalPosition().toPoint()};
      return false;
    }
    // A press on the open list: the second of a double click when it comes soon enough at the
    // same place; otherwise it chooses an entry as usual.
    const std::optional<Press> first = std::exchange(first_press_, std::nullopt);
    if (!first || press->timestamp() - first->time > static_cast<quint64>(QApplication::doubleClickInterval()) ||
        (press->globalPosition().toPoint() - first->at).manhattanLength() > QApplication::startDragDistance())
      return false;
    box_->hidePopup();
    double_clicked_();
    return true;
  }

 private:
  struct Press {
    quint64 time;
    QPoint at;
  };
  QComboBox* box_;
  std::function<void()> double_clicked_;
  std::optional<Press> first_press_;
};

}  // namespace

void OnDropDownDoubleClick(QComboBox* box, std::function<void()> double_clicked) {
  new DoubleClickWatch(box, std::move(double_clicked));
}

}  // namespace vorlix
