// Faults users met in the main window, driven as they met them: the wire list's keys, the
// pages after another model was loaded, the close question during a run, and the memo's long
// lines.
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include "app/view_windows/expl_form.h"
#include "model/results/result_history.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class UserFaultsTest : public PagesWindowTest {
 protected:
  // What the four editing pages show: every box, label, mark and list, enabled or not, hidden or not.
  static std::string PagesShown(TMainWnd& window) {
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
        shown << QString("%1 %2 %3%4: %5")
                     .arg(tab)
                     .arg(widget->objectName(), widget->isEnabled() ? "on" : "off", widget->isHidden() ? " hidden" : "",
                          text);
      }
    }
    return shown.join(QChar(0x0a)).toStdString();  // a difference shows as a line diff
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
    MessageBoxAnswers yes({QMessageBox::Yes, QMessageBox::Yes});  // the source on W002 goes with it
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
    EditCommandsOf(*window).EditingPopupMenu()->close();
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
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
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

// --- the pages after another model was loaded ---

// After every way of loading a model the pages show what a window that loaded only that model
// shows, before and after the user visits them: nothing of the model before.
TEST_F(UserFaultsTest, AfterALoadThePagesShowNothingOfThePreviousModel) {
  const QString old_model = "yagi3_tuned.vxq";  // a load and a line besides the wires and the source
  const QString new_model = "dipole.pzl";
  const QString own_model = "dipole.vxq";
  // The previous model on every page: its first wire edited and confirmed, its first source,
  // load and line chosen.
  const auto show_everywhere = [](TMainWnd& window) {
    ClickTab(window, kWireTab);
    ClickItem(List(window, "WrsLB"), 0);
    Type(Edit(window, "Y1Ed"), "-5.5");
    Click(window, "OKEdBtn");
    for (int tab : {kSourceTab, kLoadTab, kLineTab}) ClickTab(window, tab);
  };
  const auto visit_pages = [](TMainWnd& window) {
    for (int tab : {kWireTab, kSourceTab, kLoadTab, kLineTab}) ClickTab(window, tab);
  };
  struct Path {
    const char* name;
    std::function<std::unique_ptr<TMainWnd>()> old_then_new;
    std::function<std::unique_ptr<TMainWnd>()> only_new;
  };
  const auto started = [this](const QStringList& files) {
    StartOptions options = Options();
    options.arguments << files;
    auto window = std::make_unique<TMainWnd>(options);
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->FormShownFlag(); }, 10000));
    return window;
  };
  const auto opened = [this](const QString& example) {
    auto window = StartWindow();
    EXPECT_TRUE(window->OpenModelFile(Example(example)));
    return window;
  };
  const Path paths[] = {
      {"File > Open",
       [&] {
         auto window = opened(old_model);
         show_everywhere(*window);
         MessageBoxAnswers no({QMessageBox::No});
         OpenThroughMenu(*window, dialogs_, Example(new_model));
         return window;
       },
       [&] { return opened(new_model); }},
      {"Reopen",
       [&] {
         auto window = opened(new_model);
         EXPECT_TRUE(window->OpenModelFile(Example(old_model)));
         show_everywhere(*window);
         MessageBoxAnswers no({QMessageBox::No});
         window->Commands().recent_items[1]->trigger();
         return window;
       },
       [&] { return opened(new_model); }},
      {"New",
       [&] {
         auto window = opened(old_model);
         show_everywhere(*window);
         MessageBoxAnswers no({QMessageBox::No});
         window->Commands()[Command::New]->trigger();
         return window;
       },
       [&] {
         auto window = StartWindow();
         window->Commands()[Command::New]->trigger();
         return window;
       }},
      {"Explorer",
       [&] {
         auto window = opened(old_model);
         Example(own_model);  // a file of the kind the explorer lists for the current model
         show_everywhere(*window);
         MessageBoxAnswers no({QMessageBox::No});
         QTest::mouseClick(
             window->findChild<QToolBar*>("ToolBar1")->widgetForAction(window->Commands()[Command::Explorer]),
             Qt::LeftButton);
         TExplForm* explorer = window->Explorer();
         EXPECT_NE(explorer, nullptr);
         if (explorer != nullptr) {
           EXPECT_TRUE(QTest::qWaitForWindowExposed(explorer));
           QListWidget* files = explorer->FileList();
           const QList<QListWidgetItem*> found = files->findItems(own_model, Qt::MatchExactly);
           EXPECT_EQ(found.size(), 1);
           if (!found.isEmpty())
             QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
         }
         EXPECT_EQ(window->CurrentModelFile().toStdString(), (Folder() + own_model).toStdString());
         return window;
       },
       [&] { return opened(own_model); }},
      {"command line",
       [&] {
         return started({Example(old_model), Example(new_model)});
       },
       [&] { return started({Example(new_model)}); }},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    auto window = path.old_then_new();
    auto fresh = path.only_new();
    EXPECT_EQ(PagesShown(*window), PagesShown(*fresh));
    visit_pages(*window);
    visit_pages(*fresh);
    EXPECT_EQ(PagesShown(*window), PagesShown(*fresh));
  }
}

// --- the close question during a run ---

// The window is closed during a run of a changed model: the question comes while the run goes
// on; Cancel leaves it running to its result, No and Yes (which saves) stop it and close.
TEST_F(UserFaultsTest, TheCloseQuestionComesBeforeARunIsStopped) {
  const struct {
    const char* name;
    QMessageBox::StandardButton answer;
    bool closes;
  } cases[] = {{"Cancel", QMessageBox::Cancel, false}, {"No", QMessageBox::No, true}, {"Yes", QMessageBox::Yes, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = Example("yagi3.vxq");
    const QByteArray saved_before = FileBytes(file);
    test::EngineCallHold hold;
    auto window = StartWindow(hold.Maker());
    ASSERT_TRUE(window->OpenModelFile(file));
    ClickTab(*window, kWireTab);
    ClickItem(List(*window, "WrsLB"), 0);
    Type(Edit(*window, "Y1Ed"), "-5.5");
    Click(*window, "OKEdBtn");
    ASSERT_EQ(window->AntDef().Modified, 1);
    const int history = window->Doc().ResultHistory().Count();

    QString asked;
    bool running_when_asked = false;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !asked.isEmpty()) return;
      asked = box->text();
      running_when_asked = CalculationOf(*window).CalculationRunning();
      box->button(c.answer)->click();
    });
    answering.start(10);
    // The run waits at its first stop check until the question has been answered: Cancel
    // then lets it go on, No and Yes stop it.
    hold.HoldAtCheck();
    QTest::mouseClick(StartButton(*window), Qt::LeftButton);
    ASSERT_TRUE(hold.WaitUntilHolding());
    ASSERT_TRUE(CalculationOf(*window).CalculationRunning());
    window->close();
    EXPECT_EQ(asked.toStdString(), "File modifyed. Save changes?");
    EXPECT_TRUE(running_when_asked);
    hold.Release();
    ASSERT_TRUE(WaitForTheRunToEnd(*window));
    EXPECT_EQ(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000), c.closes);
    EXPECT_EQ(FileBytes(file) != saved_before, c.answer == QMessageBox::Yes);
    EXPECT_EQ(window->Doc().ResultHistory().Count(), c.closes ? history : history + 1);  // stopped: nothing entered
    if (!c.closes) {
      EXPECT_TRUE(window->Doc().ResultsAreCurrent());
      EXPECT_FALSE(MemoText(*window).contains("INTERRUPTED")) << MemoText(*window).toStdString();
      // Closed again after the run: asked again, and No closes.
      answering.stop();
      MessageBoxAnswers no({QMessageBox::No});
      EXPECT_TRUE(CloseWindow(*window));
      EXPECT_EQ(no.Texts(), QStringList{"File modifyed. Save changes?"});
    }
  }
}

// --- the memo's long lines ---

// A warning reads whole in the memo at its default size: no line of the memo reaches past
// its edge. NEC-2 warns beside the impedance of a dipole of two radii.
TEST_F(UserFaultsTest, AWarningReadsWholeInTheMemo) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(WriteModelText(
      "step_dipole.nec",
      "CM a dipole of two radii\nCE\nGW 1 11 0 -5.1 10 0 0 10 0.01\nGW 2 11 0 0 10 0 5.1 10 0.005\nGE 0\n"
      "EX 0 1 11 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n")));
  ClickStart(*window);
  auto* memo = Child<QPlainTextEdit>(*window, "AntMemo");
  EXPECT_TRUE(memo->toPlainText().split('\n').contains(
      "NEC-2 results on wires with diameter steps are unreliable; the MININEC engine handles tapered wires."))
      << memo->toPlainText().toStdString();
  const int width = memo->viewport()->width();
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    for (int i = 0; i < block.layout()->lineCount(); ++i)
      EXPECT_LE(block.layout()->lineAt(i).naturalTextWidth(), width) << block.text().toStdString();
  }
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
    if (pages_hidden) ViewOf(*window).ViewPopupMenu()->findChild<QAction*>("AntEdit")->trigger();
    struct Place {
      QMenu* menu;
      QList<QWidget*> focus;
    };
    QList<Place> places = {{ViewOf(*window).ViewPopupMenu(), {view}}};
    for (QAction* bar_item : window->menuBar()->actions())
      places.append({bar_item->menu(), pages_hidden ? QList<QWidget*>{view} : QList<QWidget*>{view, wires}});
    if (!pages_hidden) {
      EditCommandsOf(*window).WeireEdPopUpPopup();  // the items as the menu offers them on the wire page
      places.append({EditCommandsOf(*window).EditingPopupMenu(), {wires}});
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
