#pragma once
// UpDownPair: two small arrow buttons beside an edit (the TUpDown role as the editing pages
// use it). It holds no position: it only reports up or down, repeating while held.
#include <QWidget>

class QToolButton;

namespace vorlix {

class UpDownPair : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kUp = 1;
  static constexpr int kDown = 2;
  explicit UpDownPair(QWidget* parent = nullptr);
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 signals:
  void Stepped(int direction);  // kUp or kDown

 private:
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace vorlix
