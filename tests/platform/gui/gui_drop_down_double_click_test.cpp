// A double click on a drop-down list box as a user makes it: the first press opens the list,
// the second lands on the open list at the same place. It is told once and leaves the choice as
// it was; a press elsewhere on the list, or one that comes too late, still chooses an entry.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QVBoxLayout>

#include "platform/gui/drop_down_double_click.h"

namespace vorlix {
namespace {

class ListBoxWindow {
 public:
  ListBoxWindow() {
    auto* layout = new QVBoxLayout(&window_);
    box_ = new QComboBox(&window_);
    box_->addItems({"No loss", "Copper", "Aluminium", "User material"});
    box_->setCurrentIndex(3);
    layout->addWidget(box_);
    OnDropDownDoubleClick(box_, [this] { ++double_clicks_; });
    window_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  QComboBox* Box() const { return box_; }
  int DoubleClicks() const { return double_clicks_; }

  // The first press of a click on the box, which opens its list. (Its release, which the list
  // ignores, is left out: the test tool would move the events' clock on by a double-click time
  // after it.)
  void PressBox() {
    QTest::mousePress(box_, Qt::LeftButton, {}, box_->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return box_->view()->isVisible(); }, 2000));
  }
  // A press and release on the open list at a place of the screen; the press's time stamp
  // `delay` ms after the event before it.
  void ClickList(const QPoint& global, int delay = -1) {
    QWidget* list = box_->view()->viewport();
    QTest::mousePress(list, Qt::LeftButton, {}, OnList(global), delay);
    QTest::mouseRelease(list, Qt::LeftButton, {}, OnList(global));
  }
  QPoint OnList(const QPoint& global) const { return box_->view()->viewport()->mapFromGlobal(global); }
  QPoint EntryOnScreen(int row) const {
    QAbstractItemView* list = box_->view();
    return list->viewport()->mapToGlobal(list->visualRect(list->model()->index(row, 0)).center());
  }

 private:
  QWidget window_;
  QComboBox* box_ = nullptr;
  int double_clicks_ = 0;
};

TEST(DropDownDoubleClickTest, TheSecondPressOnTheOpenListAtTheSamePlaceIsTheDoubleClick) {
  ListBoxWindow window;
  window.PressBox();
  window.ClickList(window.Box()->mapToGlobal(window.Box()->rect().center()));
  EXPECT_EQ(window.DoubleClicks(), 1);
  EXPECT_FALSE(window.Box()->view()->isVisible());
  EXPECT_EQ(window.Box()->currentIndex(), 3);

  // A double click the box receives whole counts as well.
  QTest::mouseDClick(window.Box(), Qt::LeftButton);
  EXPECT_EQ(window.DoubleClicks(), 2);
}

TEST(DropDownDoubleClickTest, AChoiceOnTheListIsNoDoubleClick) {
  struct Case {
    const char* name;
    int row;    // the entry pressed on the list
    int delay;  // ms between the two presses (-1: at once)
  };
  for (const Case& c : {Case{"another entry", 1, -1}, Case{"the same place, later than a double click", 0,
                                                           2 * QApplication::doubleClickInterval()}}) {
    SCOPED_TRACE(c.name);
    ListBoxWindow window;
    window.PressBox();
    // The list takes a choice only once the time of a double click has passed since it opened.
    QTest::qWait(2 * QApplication::doubleClickInterval());
    const QPoint at =
        c.row == 0 ? window.Box()->mapToGlobal(window.Box()->rect().center()) : window.EntryOnScreen(c.row);
    const int chosen = window.Box()->view()->indexAt(window.OnList(at)).row();
    window.ClickList(at, c.delay);
    EXPECT_EQ(window.DoubleClicks(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Box()->view()->isVisible(); }, 2000));
    EXPECT_EQ(window.Box()->currentIndex(), chosen);
  }
}

}  // namespace
}  // namespace vorlix
