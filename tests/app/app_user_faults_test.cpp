// Faults users met in the main window, driven as they met them: the wire list's keys, the
// pages after another model was loaded, the close question during a run, and the memo's long
// lines.
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QToolBar>

#include "app/expl_form.h"
#include "app_pages_fixture.h"
#include "model/results/result_history.h"

namespace vorlix {
namespace {

class UserFaultsTest : public PagesWindowTest {
 protected:
  // What the four editing pages show: every box, label, mark and list, with its enabled state.
  static QStringList PagesShown(TMainWnd& window) {
    QStringList shown;
    auto* tabs = Child<QTabWidget>(window, "ContrPageC");
    for (int tab = kWireTab; tab <= kLineTab; ++tab) {
      for (QWidget* widget : tabs->widget(tab)->findChildren<QWidget*>()) {
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
          text = edit->text();
        } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
          text = box->currentText();
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
          text = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
          text = button->text() + (button->isChecked() ? " [x]" : " [ ]");
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
          for (int row = 0; row < list->count(); ++row) text += list->item(row)->text() + "; ";
          text += QString("row %1").arg(list->currentRow());
        } else {
          continue;
        }
        shown << QString("%1 %2 %3: %4").arg(tab).arg(widget->objectName(), widget->isEnabled() ? "on" : "off", text);
      }
    }
    return shown;
  }
};

// --- Ctrl+A and Ctrl+D on the wire list ---

TEST_F(UserFaultsTest, WireListKeysDoWhatThePopupItemsDo) {
  const struct {
    const char* example;  // empty: the empty model of a new start
    int row;              // chosen before the key, -1 none
    Qt::Key key;
    const char* item;
  } cases[] = {
      {"yagi3.vxq", 1, Qt::Key_A, "Wr1"},
      {"yagi3.vxq", 2, Qt::Key_A, "Wr1"},
      {"", -1, Qt::Key_A, "Wr1"},
      {"yagi3.vxq", 1, Qt::Key_D, "Wr2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.example) + " row " + std::to_string(c.row) + " " + c.item);
    const auto prepared = [&] {
      auto window = StartWindow();
      if (*c.example) {
        EXPECT_TRUE(window->OpenModelFile(Example(c.example)));
      }
      ClickTab(*window, kWireTab);
      if (c.row >= 0) ClickItem(List(*window, "WrsLB"), c.row);
      return window;
    };
    std::string by_menu;
    int row_by_menu = -2;
    {
      auto window = prepared();
      const std::string before = ModelImage(*window);
      Popup(*window, List(*window, "WrsLB"), c.item);
      by_menu = ModelImage(*window);
      EXPECT_TRUE(by_menu != before);
      row_by_menu = List(*window, "WrsLB")->ItemIndex();
    }
    auto window = prepared();
    // The pop-up shown last on another page had the wire items hidden.
    ClickTab(*window, kSourceTab);
    OpenPopup(List(*window, "SourceLB"));
    window->EditingPopupMenu()->close();
    ClickTab(*window, kWireTab);
    ActivateForKeys(*window);
    CheckListBox* list = List(*window, "WrsLB");
    list->setFocus();
    QTest::keyClick(list, c.key, Qt::ControlModifier);
    EXPECT_TRUE(ModelImage(*window) == by_menu);
    EXPECT_EQ(list->ItemIndex(), row_by_menu);
  }
}

TEST_F(UserFaultsTest, WireListKeysChangeNothingDuringAnEngineCallNorOnAnotherList) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  ActivateForKeys(*window);
  CheckListBox* wires = List(*window, "WrsLB");
  ClickItem(wires, 1);
  const std::string before = ModelImage(*window);
  {
    auto call = window->EngineBusy().BeginEngineCall([] {});
    wires->setFocus();
    for (Qt::Key key : {Qt::Key_A, Qt::Key_D}) QTest::keyClick(wires, key, Qt::ControlModifier);
  }
  EXPECT_TRUE(ModelImage(*window) == before);
  // The sources' pop-up offers no keys: there they are nobody's.
  ClickTab(*window, kSourceTab);
  CheckListBox* sources = List(*window, "SourceLB");
  sources->setFocus();
  for (Qt::Key key : {Qt::Key_A, Qt::Key_D}) QTest::keyClick(sources, key, Qt::ControlModifier);
  EXPECT_TRUE(ModelImage(*window) == before);
}

// Takes every shortcut an action receives, so that a key can be checked without its command
// running; an ambiguous key (two actions on it) counts as none.
class ShortcutCatcher final : public QObject {
 public:
  ShortcutCatcher() { QApplication::instance()->installEventFilter(this); }
  ~ShortcutCatcher() override { QApplication::instance()->removeEventFilter(this); }
  int TakeCount() { return std::exchange(taken_, 0); }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::Shortcut || qobject_cast<QAction*>(receiver) == nullptr) return false;
    if (!static_cast<QShortcutEvent*>(event)->isAmbiguous()) ++taken_;
    return true;
  }

 private:
  int taken_ = 0;
};

// Every key a menu shows beside an item it offers works where that menu is offered: the menu
// bar's anywhere in the window, the view's pop-up on the view, the lists' pop-up on the list.
TEST_F(UserFaultsTest, EveryKeyAMenuShowsReachesACommandWhereTheMenuIsOffered) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  ActivateForKeys(*window);
  QWidget* view = Child<QWidget>(*window, "ViewImage");
  QWidget* wires = List(*window, "WrsLB");
  const auto shown_keys = [](QMenu* menu) {
    QList<QAction*> items;
    QList<QMenu*> menus{menu};
    while (!menus.isEmpty()) {
      for (QAction* action : menus.takeFirst()->actions()) {
        if (action->menu() != nullptr) menus << action->menu();
        if (!action->shortcut().isEmpty() && action->isVisible() && action->isEnabled()) items << action;
      }
    }
    return items;
  };
  for (bool pages_hidden : {false, true}) {
    SCOPED_TRACE(pages_hidden ? "pages hidden" : "pages shown");
    if (pages_hidden) window->ViewPopupMenu()->findChild<QAction*>("AntEdit")->trigger();
    struct Place {
      QMenu* menu;
      QList<QWidget*> focus;
    };
    QList<Place> places = {{window->ViewPopupMenu(), {view}}};
    for (QAction* bar_item : window->menuBar()->actions())
      places.append({bar_item->menu(), pages_hidden ? QList<QWidget*>{view} : QList<QWidget*>{view, wires}});
    if (!pages_hidden) {
      window->WeireEdPopUpPopup();  // the items as the menu offers them on the wire page
      places.append({window->EditingPopupMenu(), {wires}});
    }
    ShortcutCatcher catcher;
    int keys = 0;
    for (const Place& place : places) {
      for (QAction* item : shown_keys(place.menu)) {
        for (QWidget* focus : place.focus) {
          SCOPED_TRACE((item->text() + " " + item->shortcut().toString() + " on " + focus->objectName()).toStdString());
          focus->setFocus();
          QTest::keySequence(focus, item->shortcut());
          EXPECT_EQ(catcher.TakeCount(), 1);
          ++keys;
        }
      }
    }
    EXPECT_GE(keys, 10);
  }
}

}  // namespace
}  // namespace vorlix
