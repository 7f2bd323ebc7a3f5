// The wire commands of the Edit menu and the view's pop-up: axis exchange, rounding, end
// exchange, the model kept as text in memory; their questions, refusals and the edit tail;
// and the gate that shuts the model-changing commands and their keys during a run.
#include <QRadioButton>

#include "app/pages/wire_page.h"
#include "model/results/result_history.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class WireCommandsTest : public PagesWindowTest {
 protected:
  static void Trigger(TMainWnd& window, Command command, const char* item = nullptr) {
    QAction* action = item == nullptr ? window.Commands()[command] : EditCommandsOf(window).EditMenuItem(item);
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(window.Commands()[command]->isEnabled());
    action->trigger();
  }
};

TEST_F(WireCommandsTest, AxisExchangeTouchesCoordinatesOnlyAndTwiceGivesTheModelBack) {
  auto window = OpenOnPage("dipole.vxq", kWireTab);
  const ANTDEF& model = window->AntDef();
  EditModel(*window, [&](ANTDEF& edited) {
    ANTCARD& wire = edited.Elements[0];
    wire.F2 = -1.0;
    wire.F5 = 1.0;
    wire.F3 = wire.F6 = 5.0;
    edited.AutoSegment();
  });
  ForgetTheChanges(*window);
  const ANTCARD& wire = model.Elements[0];
  const std::string before = ModelImage(*window);
  {
    MessageBoxAnswers no({QMessageBox::No});
    Trigger(*window, Command::Parallel, "KXY1");
  }
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(model.Modified, 0);
  {
    MessageBoxAnswers yes({QMessageBox::Yes});
    Trigger(*window, Command::Parallel, "KXY1");
    EXPECT_TRUE(yes.Texts().value(0).startsWith("All X-,Y- and Z- coordinates will be change."));
  }
  EXPECT_DOUBLE_EQ(wire.F1, -1.0);
  EXPECT_DOUBLE_EQ(wire.F2, 0.0);
  EXPECT_DOUBLE_EQ(wire.F4, 1.0);
  EXPECT_DOUBLE_EQ(wire.F3, 5.0);
  EXPECT_DOUBLE_EQ(wire.F7, 0.001);  // the radius is no coordinate
  EXPECT_EQ(model.Modified, 1);
  EXPECT_EQ(List(*window, "WrsLB")->count(), 1);
  {
    MessageBoxAnswers yes({QMessageBox::Yes});
    Trigger(*window, Command::Parallel, "KXY1");
  }
  EXPECT_EQ(ModelImage(*window), before);
}

TEST_F(WireCommandsTest, RoundingAnswersAndValues) {
  struct Case {
    QMessageBox::StandardButton radius_answer;
    QMessageBox::StandardButton go_answer;
    bool rounded;
    bool radius_rounded;
  };
  const Case cases[] = {{QMessageBox::No, QMessageBox::Yes, true, false},
                        {QMessageBox::Yes, QMessageBox::Yes, true, true},
                        {QMessageBox::Yes, QMessageBox::No, false, false}};
  for (const Case& c : cases) {
    auto window = OpenOnPage("dipole.vxq", kWireTab);
    const ANTDEF& model = window->AntDef();
    EditModel(*window, [&](ANTDEF& edited) {
      ANTCARD& wire = edited.Elements[0];
      wire.F1 = 1.23456;
      wire.F2 = 0.0125;
      wire.F4 = -1.23456;
      wire.F7 = 0.00123456;
    });
    ForgetTheChanges(*window);
    const ANTCARD& wire = model.Elements[0];
    {
      MessageBoxAnswers answers({c.radius_answer, c.go_answer});
      Trigger(*window, Command::RoundValue, "K24");
      EXPECT_EQ(answers.Texts().value(0), "Cahge radius of wires?");
    }
    EXPECT_DOUBLE_EQ(wire.F1, c.rounded ? 1.235 : 1.23456);
    EXPECT_DOUBLE_EQ(wire.F2, c.rounded ? 0.012 : 0.0125);  // one half goes towards zero
    EXPECT_DOUBLE_EQ(wire.F4, c.rounded ? -1.235 : -1.23456);
    EXPECT_DOUBLE_EQ(wire.F7, c.radius_rounded ? 0.001235 : 0.00123456);
    EXPECT_EQ(model.Modified, c.rounded ? 1 : 0);
  }
}

TEST_F(WireCommandsTest, EndExchangeKeepsTheSourceInPlace) {
  auto window = OpenOnPage("dipole.vxq", kSourceTab);
  const ANTDEF& model = window->AntDef();
  Enter(Edit(*window, "SposEd"), "2");
  const int n = model.Elements[0].I2;
  ASSERT_EQ(model.Sources[0].I3, 2);
  ClickTab(*window, kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  const double y1 = model.Elements[0].F2;
  ViewOf(*window).ViewPopupMenu()->findChild<QAction*>("KS5")->trigger();
  EXPECT_DOUBLE_EQ(model.Elements[0].F5, y1);
  EXPECT_EQ(model.Sources[0].I3, n - 1);  // the same place on the turned wire
  EXPECT_EQ(model.Modified, 1);
  EXPECT_EQ(WiresPageOf(*window).Selected(), 1);
}

TEST_F(WireCommandsTest, TemporaryMemoryRestoresTheTextAndRefusesWhatTextCannotCarry) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  const ANTDEF& model = window->AntDef();
  EXPECT_FALSE(window->Commands()[Command::RestoreTemporary]->isEnabled());  // nothing kept: asks nothing
  Trigger(*window, Command::SaveTemporary);
  ASSERT_TRUE(window->Commands()[Command::RestoreTemporary]->isEnabled());
  const std::string kept = ModelImage(*window);

  ClickItem(List(*window, "WrsLB"), 0);
  Type(Edit(*window, "X1Ed"), "-9");
  // A line cannot be carried by the text form: the kept text stays as it was.
  ClickTab(*window, kLineTab);
  Popup(*window, List(*window, "NTTLLB"), "TL1");
  {
    MessageBoxAnswers answers;
    Trigger(*window, Command::SaveTemporary);
    EXPECT_EQ(answers.Texts().size(), 1);
  }
  {
    MessageBoxAnswers yes({QMessageBox::Yes});
    Trigger(*window, Command::RestoreTemporary);
  }
  EXPECT_EQ(model.LineCount, 0);
  EXPECT_DOUBLE_EQ(model.Elements[0].F1, -4.2);
  EXPECT_EQ(model.Modified, 1);
  EXPECT_EQ(List(*window, "WrsLB")->count(), 3);
  EXPECT_EQ(List(*window, "NTTLLB")->count(), 0);
  EXPECT_EQ(WiresPageOf(*window).Selected(), 1);
  ForgetTheChanges(*window);
  EXPECT_EQ(ModelImage(*window), kept);
}

TEST_F(WireCommandsTest, DuringAnEngineCallEveryCommandIsRefused) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  Trigger(*window, Command::SaveTemporary);
  const std::string before = ModelImage(*window);
  MessageBoxAnswers yes({QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes});
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    EditCommandsOf(*window).EditMenuItem("KXY1")->trigger();
    EditCommandsOf(*window).EditMenuItem("K23")->trigger();
    ViewOf(*window).ViewPopupMenu()->findChild<QAction*>("KS5")->trigger();
    window->Commands()[Command::RestoreTemporary]->trigger();
    QTest::keyClick(List(*window, "WrsLB"), Qt::Key_D, Qt::ControlModifier);
  }
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_TRUE(yes.Texts().isEmpty());  // not even asked
}

// During a NEC-2 run the commands that would change the model are shut by one gate, their
// shortcuts with them, and the window reaches no engine: the keys a user presses change
// nothing and open nothing, and the run computes the model as it was at Start. Once idle,
// every command takes back its own state and acts again.
TEST_F(PagesWindowTest, ModelChangingShortcutsDuringARunChangeNothing) {
  auto window = StartWindow();
  // One straight wire of 800 segments in free space: its fill and factorisation keep the
  // engine busy for a while (the keys do not depend on it: the run ends only through the
  // window's event loop, and pressing them does not turn it).
  const QString path = WriteModelText("wire.nec",
                                      "CM a wire\nCE\nGW 1 800 0 0 0 40 0 0 0.001\nGE 0\n"
                                      "EX 0 1 400 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n");
  ASSERT_TRUE(window->OpenModelFile(path));
  if (!CalculationOf(*window).NecEngineChosen())
    QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
  ASSERT_TRUE(CalculationOf(*window).NecEngineChosen());
  ClickTab(*window, kWireTab);
  CheckListBox* wires = List(*window, "WrsLB");
  ClickItem(wires, 0);
  window->activateWindow();  // shortcuts reach the active window only
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const QList<QAction*> gated = {window->Commands()[Command::Open], window->Commands()[Command::MoveRotate],
                                 window->Commands()[Command::SearchReplace]};
  for (QAction* action : gated) ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
  const QList<QAction*> list_keys = wires->actions();  // Ctrl+A and Ctrl+D of the wire list
  ASSERT_EQ(list_keys.size(), 2);
  for (QAction* key : list_keys) ASSERT_TRUE(key->isEnabled());
  const std::string at_start = ModelImage(*window);
  const int runs = window->Doc().ResultHistory().Count();

  // A key as the user presses it: to the widget with the keyboard focus.
  const auto press = [&](QWidget* target, Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : focus != nullptr ? focus : window.get(), key, Qt::ControlModifier);
  };
  {
    CloseEverything closer;
    QTest::mouseClick(StartButton(*window), Qt::LeftButton);
    ASSERT_TRUE(CalculationOf(*window).CalculationRunning());
    EXPECT_EQ(CalculationOf(*window).IdleEngine(), nullptr);  // the run holds it
    for (QAction* action : gated) EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    for (QAction* key : list_keys) EXPECT_FALSE(key->isEnabled());
    for (Qt::Key key : {Qt::Key_O, Qt::Key_M, Qt::Key_R}) press(nullptr, key);
    for (Qt::Key key : {Qt::Key_D, Qt::Key_A}) press(wires, key);
    EXPECT_TRUE(CalculationOf(*window).CalculationRunning());
    EXPECT_TRUE(dialogs_.open_requests.empty());
    EXPECT_EQ(EditCommandsOf(*window).MoveDialog(), nullptr);
    EXPECT_EQ(OtherWindowsShown(*window), 0);
    EXPECT_EQ(ModelImage(*window), at_start);
    ASSERT_TRUE(WaitForTheRunToEnd(*window));
    EXPECT_EQ(closer.Closed(), 0);  // nothing asked, nothing shown
  }
  ASSERT_TRUE(window->Doc().ResultsAreCurrent()) << MemoText(*window).toStdString();
  EXPECT_EQ(ModelImage(*window), at_start);
  ASSERT_EQ(window->Doc().ResultHistory().Count(), runs + 1);
  TextLines during_keys;
  window->Doc().ResultHistory().Summary(runs + 1, during_keys);

  // Idle again: each command has its own state back, and a run of the model as it was at
  // Start gives the same summary.
  EXPECT_NE(CalculationOf(*window).IdleEngine(), nullptr);
  for (QAction* action : gated) EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  for (QAction* key : list_keys) EXPECT_TRUE(key->isEnabled());
  ClickStart(*window);
  ASSERT_EQ(window->Doc().ResultHistory().Count(), runs + 2);
  TextLines undisturbed;
  window->Doc().ResultHistory().Summary(runs + 2, undisturbed);
  EXPECT_EQ(during_keys.Lines(), undisturbed.Lines());
  EXPECT_FALSE(during_keys.Lines().empty());

  // Ctrl+O acts now: the open dialog is asked (and cancelled).
  press(nullptr, Qt::Key_O);
  EXPECT_EQ(dialogs_.open_requests.size(), 1u);
}

}  // namespace
}  // namespace vorlix
