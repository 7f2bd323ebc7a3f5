#pragma once
// CheckListBox: a list of items with check boxes (the TCheckListBox role). Only the user's
// toggle of a box raises ClickCheck; checks set by code are silent, so a page that fills
// the list from the model never reads its own writes back as edits.
#include <QListWidget>

namespace vorlix {

class CheckListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CheckListBox(QWidget* parent = nullptr);

  void AddItem(const QString& text, bool checked);
  void SetItemText(int row, const QString& text);
  bool Checked(int row) const;
  // Silent: raises neither ClickCheck nor Clicked.
  void SetChecked(int row, bool checked);
  // Silent selection by code; -1 clears it.
  void SetItemIndex(int row);
  int ItemIndex() const { return currentRow(); }

 signals:
  void ClickCheck(int row);  // the user toggled the box of row (it is then the current row)
  void Clicked();            // the user chose an item (mouse or arrow keys)
  void EnterPressed();       // Enter or Return on the list

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool quiet_ = false;
  int row_before_press_ = -1;
};

}  // namespace vorlix
