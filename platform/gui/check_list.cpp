/*
 * Wraps a QListWidget so that only user actions raise its signals. Every change made by code sets
 * quiet_ for its duration, and the slots connected in the constructor ignore itemChanged,
 * currentRowChanged and itemClicked while it is set. A user's check toggle first makes its row
 * current quietly, then raises ClickCheck. A mouse press records the current row, so a click on
 * the row already chosen still raises Clicked.
 */
#include "platform/gui/check_list.h"

#include <QKeyEvent>
#include <utility>

namespace vorlix {

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (quiet_) return;
    const int r = row(item);
    {
      // Making the toggled row current would raise Clicked through currentRowChanged; staying
      // quiet here means a toggle raises only ClickCheck.
      const bool was_quiet = std::exchange(quiet_, true);
      setCurrentRow(r);
      quiet_ = was_quiet;
    }
    emit ClickCheck(r);
  });
  connect(this, &QListWidget::currentRowChanged, this, [this](int) {
    if (!quiet_) emit Clicked();
  });
  // A click on the chosen item again still counts as a choice, as a list click does.
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // A click that changed the row has already raised Clicked from currentRowChanged. Only a click
    // on the row that was current before the press raises it here, so one click never raises it
    // twice.
    if (!quiet_ && row(item) == row_before_press_) emit Clicked();
  });
}

void CheckListBox::AddItem(const QString& text, bool checked) {
  const bool was_quiet = std::exchange(quiet_, true);
  auto* item = new QListWidgetItem(text, this);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  quiet_ = was_quiet;
}

void CheckListBox::SetItemText(int r, const QString& text) {
  if (QListWidgetItem* it = item(r)) {
    const bool was_quiet = std::exchange(quiet_, true);
    it->setText(text);
    quiet_ = was_quiet;
  }
}

bool CheckListBox::Checked(int r) const {
  const QListWidgetItem* it = item(r);
  return it != nullptr && it->checkState() == Qt::Checked;
}

void CheckListBox::SetChecked(int r, bool checked) {
  if (QListWidgetItem* it = item(r)) {
    const bool was_quiet = std::exchange(quiet_, true);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    quiet_ = was_quiet;
  }
}

void CheckListBox::SetItemIndex(int r) {
  // The previous value is put back rather than false, so a quiet call made inside another quiet
  // section leaves it quiet.
  const bool was_quiet = std::exchange(quiet_, true);
  setCurrentRow(r >= 0 && r < count() ? r : -1);
  if (currentRow() < 0) clearSelection();
  quiet_ = was_quiet;
}

void CheckListBox::mousePressEvent(QMouseEvent* event) {
  row_before_press_ = currentRow();
  QListWidget::mousePressEvent(event);
}

void CheckListBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit EnterPressed();
    return;
  }
  // Space would toggle the box behind the page's back; Enter is the list's toggle key.
  if (event->key() == Qt::Key_Space) return;
  QListWidget::keyPressEvent(event);
}

}  // namespace vorlix
