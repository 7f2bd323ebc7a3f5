#pragma once
// Window tests of the editing pages, driven as a user: tab clicks, item clicks, typing,
// spin buttons and the lists' pop-up menu.
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "app_dialogs_fixture.h"
#include "model/records/antdef.h"
#include "platform/gui/check_list.h"
#include "platform/gui/numeric_edit.h"
#include "platform/gui/up_down_pair.h"
#include "tests/app/window_parts.h"

namespace vorlix {

// Dialog helpers included: commands of the pages open dialogs.
class PagesWindowTest : public DialogWindowTest {
 protected:
  static constexpr int kWireTab = 1;
  static constexpr int kSourceTab = 2;
  static constexpr int kLoadTab = 3;
  static constexpr int kLineTab = 4;

  std::unique_ptr<TMainWnd> OpenOnPage(const QString& example, int tab) {
    auto window = StartWindow();
    EXPECT_TRUE(window->OpenModelFile(Example(example)));
    ClickTab(*window, tab);
    return window;
  }
  static void ClickTab(TMainWnd& window, int tab) {
    QTabBar* bar = Child<QTabWidget>(window, "ContrPageC")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
  }
  static CheckListBox* List(TMainWnd& window, const char* name) { return Child<CheckListBox>(window, name); }
  static void ClickItem(CheckListBox* list, int row) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 10, rect.center().y()));
  }
  static NumericEdit* Edit(TMainWnd& window, const char* name) { return Child<NumericEdit>(window, name); }
  // Replaces the edit's text by typing.
  static void Type(NumericEdit* edit, const char* keys) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
  }
  // Types a number and ends the edit with Enter, as a wire or segment box takes it.
  static void Enter(NumericEdit* edit, const char* keys) {
    Type(edit, keys);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // A mouse click that leaves the caret at position caret.
  static void ClickAtCaret(NumericEdit* edit, int caret) {
    edit->setCursorPosition(caret);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
  }
  static void Spin(TMainWnd& window, const char* name, int direction) {
    auto* pair = Child<UpDownPair>(window, name);
    QTest::mouseClick(direction == UpDownPair::kUp ? pair->UpButton() : pair->DownButton(), Qt::LeftButton);
  }
  static void Click(TMainWnd& window, const char* name) {
    QApplication::processEvents();  // a control just shown gets its place first
    auto* button = Child<QAbstractButton>(window, name);
    // A check box reacts on its box and caption only, which sit at its left.
    const QPoint at =
        qobject_cast<QCheckBox*>(button) != nullptr ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
  }
  static void OpenPopup(CheckListBox* list) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), list->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list->viewport(), &event);
  }
  // Right-click on the list of the page shown, then the item of the pop-up menu.
  static void Popup(TMainWnd& window, CheckListBox* list, const char* item) {
    OpenPopup(list);
    QMenu* menu = EditCommandsOf(window).EditingPopupMenu();
    QAction* action = menu->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    const bool usable = action->isVisible() && action->isEnabled();
    menu->close();
    if (usable) action->trigger();
  }
  static bool PopupItemEnabled(TMainWnd& window, CheckListBox* list, const char* item) {
    OpenPopup(list);
    QMenu* menu = EditCommandsOf(window).EditingPopupMenu();
    const QAction* action = menu->findChild<QAction*>(item);
    menu->close();
    return action != nullptr && action->isVisible() && action->isEnabled();
  }
  static const ANTCARD& Element(TMainWnd& window, int i) {
    return window.AntDef().Elements[static_cast<std::size_t>(i)];
  }

  // Closes whatever a command opens (a message box with OK, a dialog with Cancel) and counts it.
  class CloseEverything {
   public:
    CloseEverything() {
      QObject::connect(&timer_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        ++closed_;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          box->escapeButton() != nullptr ? box->escapeButton()->click() : box->button(QMessageBox::Ok)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
          dialog->reject();
        }
      });
      timer_.start(10);
    }
    int Closed() const { return closed_; }

   private:
    QTimer timer_;
    int closed_ = 0;
  };

  // Windows of the program on screen besides the main window (a modeless dialog shows here).
  static int OtherWindowsShown(TMainWnd& window) {
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != &window && top->isVisible() && qobject_cast<QMenu*>(top) == nullptr) ++shown;
    return shown;
  }
};

}  // namespace vorlix
