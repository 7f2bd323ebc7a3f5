// Start's verdict as the user meets it: a change that is not a key typed into a box (a click,
// a list choice, a pop-up command, a confirmed dialog, a new model) gives Start its verdict at
// once; a value typed into a box gets it when its edit ends, or when the keys pause; and no
// press of Start is lost to a check that has not run yet. Nothing here waits for the window
// before reading Start: what it shows right after the user's step is what counts.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolBar>
#include <functional>

#include "app/calculation/start_verdict.h"
#include "app/dialogs/set_up_form.h"
#include "app/dialogs/text_edit_dlg.h"
#include "app/dialogs/wire_scale_dlg.h"
#include "app/shared/main_commands.h"
#include "engine/refusal_reasons.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/model_edits.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// A dipole over "Perfect" ground whose end 1 stands at z1 (text), end 2 at 10 m, raised by the
// added height: reaching 5 mm below z = 0, both engines refuse it.
QByteArray SlopingDipoleText(const char* z1, const char* height = "0") {
  return QByteArray("Sloping dipole\r\n*\r\n14.15\r\n***Wires***\r\n1\r\n0,\t-5.14,\t") + z1 +
         ",\t0,\t5.14,\t10,\t0.001\r\n***Source***\r\n1,\t1\r\nw1c,\t0,\t1\r\n***Load***\r\n0,\t1\r\n"
         "***Segmentation***\r\n800,\t80,\t2,\t2\r\n***G/H/M/R/AzEl/X***\r\n1,\t" +
         height + ",\t0,\t50\r\n";
}
const QByteArray kSunk = SlopingDipoleText("-0.005");
const QByteArray kLowered = SlopingDipoleText("10", "-10.005");  // level, 10 m up, lowered
const QByteArray kRaised = SlopingDipoleText("10");

class StartVerdictTest : public PagesWindowTest {
 protected:
  // The window, active as under the user's hands (the focus moves with clicks and Tab), with
  // the model opened.
  std::unique_ptr<TMainWnd> OpenActive(const QByteArray& model) {
    auto window = StartWindow();
    EXPECT_TRUE(window->OpenModelFile(WriteModelText("start.pzl", model)));
    ActivateForKeys(*window);
    return window;
  }
  // Start pressed with the mouse; true when that press ran the model.
  static bool PressStartRuns(TMainWnd& window) {
    const int runs = window.Doc().SuccessfulRuns();
    QTest::mouseClick(StartButton(window), Qt::LeftButton);
    EXPECT_TRUE(WaitForTheRunToEnd(window));
    return window.Doc().SuccessfulRuns() == runs + 1;
  }
  static void ExpectRunsAtOnce(TMainWnd& window) {
    QPushButton* start = StartButton(window);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_TRUE(start->toolTip().isEmpty()) << start->toolTip().toStdString();
    EXPECT_TRUE(PressStartRuns(window)) << MemoText(window).toStdString();
  }
  static void ChooseWire(TMainWnd& window, int row) {
    ClickTab(window, kWireTab);
    ClickItem(List(window, "WrsLB"), row);
  }
  static bool ScaleWires(TMainWnd& window, const char* multiplier) {
    QWidget* button = window.findChild<QToolBar*>("ToolBar1")->widgetForAction(window.Commands()[Command::WireScale]);
    return WithDialog<TWireScaleDlg>([&] { QTest::mouseClick(button, Qt::LeftButton); },
                                     [&](TWireScaleDlg& dialog) {
                                       TypeInto(Field(dialog, "TSC"), multiplier);
                                       PressOk(dialog);
                                     });
  }
};

// A step that is no key typed into a box spoils the model (or it was opened spoilt) and Start
// greys at once; another mends it, and Start, pressed straight after it, runs the model.
TEST_F(StartVerdictTest, AStepThatIsNoTypedKeyGivesStartItsVerdictAtOnce) {
  const auto nothing = [](TMainWnd&) {};
  const auto toggle_source = [](TMainWnd& w) {
    ClickTab(w, kSourceTab);
    CheckListBox* sources = List(w, "SourceLB");
    sources->setFocus();
    QTest::keyClick(sources, Qt::Key_Return);  // the item's check mark
  };
  const auto toggle_conductor = [](TMainWnd& w) {
    ChooseWire(w, 0);
    Click(w, "WrEnbCB");
  };
  const struct {
    const char* name;
    const QByteArray& model;
    std::function<void(TMainWnd&)> spoil;
    std::function<void(TMainWnd&)> mend;
  } steps[] = {
      {"\"Free space\" clicked", kSunk, nothing,
       [](TMainWnd& w) { QTest::mouseClick(Child<QRadioButton>(w, "CalcSel0"), Qt::LeftButton); }},
      {"an added height chosen from its list", kSunk, nothing,
       [](TMainWnd& w) {
         auto* height = Child<QComboBox>(w, "AntHeight");
         height->setFocus();
         QTest::keyClick(height, Qt::Key_Down);  // the next height of the list: 0 m or more
         ASSERT_GE(w.AntDef().Env.AntHeight, 0.0);
       }},
      {"the wires scaled up in the wire scale dialog", kLowered, nothing,
       [](TMainWnd& w) { ASSERT_TRUE(ScaleWires(w, "2")); }},
      {"the source's check mark", kRaised, toggle_source, toggle_source},
      {"the wire's \"Conductor\" box", kRaised, toggle_conductor, toggle_conductor},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    auto window = OpenActive(step.model);
    step.spoil(*window);
    ASSERT_FALSE(StartButton(*window)->isEnabled());
    ASSERT_FALSE(StartButton(*window)->toolTip().isEmpty());
    step.mend(*window);
    ExpectRunsAtOnce(*window);
    ForgetTheChanges(*window);
  }
}

// A new model built from the lists' pop-ups, each step's verdict at once: Start pressed right
// after "Add source" runs it.
TEST_F(StartVerdictTest, ANewModelBuiltFromThePopupsRunsStraightAway) {
  auto window = OpenActive(kSunk);
  QPushButton* start = StartButton(*window);
  window->Commands()[Command::New]->trigger();
  EXPECT_FALSE(start->isEnabled());
  EXPECT_EQ(start->toolTip(), kNoWiresReason);
  ClickTab(*window, kWireTab);
  Popup(*window, List(*window, "WrsLB"), "Wr1");  // "Add wire"
  ASSERT_EQ(window->AntDef().ElementCount, 1);
  EXPECT_FALSE(start->isEnabled());
  EXPECT_EQ(start->toolTip(), kNoSourceReason);
  ClickTab(*window, kSourceTab);
  Popup(*window, List(*window, "SourceLB"), "Sr1");  // "Add source"
  ASSERT_EQ(window->AntDef().SourceCount, 1);
  ExpectRunsAtOnce(*window);
  ForgetTheChanges(*window);
}

// A mending value typed into the wire's end box: while the edit goes on Start can be pressed
// and says that the value waits for its check; the edit's end gives the verdict, with one
// check of the model, and Start then runs the model.
TEST_F(StartVerdictTest, ATypedValueGetsItsVerdictWhenItsEditEnds) {
  const struct {
    const char* name;
    std::function<void(TMainWnd&, NumericEdit*)> end;
  } ends[] = {
      {"Enter", [](TMainWnd&, NumericEdit* box) { QTest::keyClick(box, Qt::Key_Return); }},
      {"Tab", [](TMainWnd&, NumericEdit* box) { QTest::keyClick(box, Qt::Key_Tab); }},
      {"a click into another box", [](TMainWnd& w, NumericEdit*) { ClickAtCaret(Edit(w, "X2Ed"), 0); }},
  };
  for (const auto& end : ends) {
    SCOPED_TRACE(end.name);
    auto window = OpenActive(kSunk);
    ChooseWire(*window, 0);
    QPushButton* start = StartButton(*window);
    ASSERT_FALSE(start->isEnabled());
    const QString reason = start->toolTip();
    const int checks = CalculationOf(*window).ModelChecks();

    NumericEdit* z1 = Edit(*window, "Z1Ed");
    Type(z1, "1");
    ASSERT_DOUBLE_EQ(window->AntDef().Elements[0].F3, 1.0);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_EQ(start->toolTip(), kStartCheckPendingHint);
    end.end(*window, z1);
    EXPECT_EQ(CalculationOf(*window).ModelChecks() - checks, 1);
    EXPECT_FALSE(MemoText(*window).contains(reason)) << MemoText(*window).toStdString();
    ExpectRunsAtOnce(*window);
    ForgetTheChanges(*window);
  }
}

// Start pressed while a box's edit holds a value that spoils the model: the edit ends, the
// check refuses, and nothing runs; Start is greyed with the reason.
TEST_F(StartVerdictTest, StartPressedWhileABoxHoldsASpoilingValueRunsNothing) {
  const struct {
    const char* name;
    std::function<QWidget*(TMainWnd&)> spoil;
    QString reason;
  } cases[] = {
      {"a wire's end typed under the ground",
       [](TMainWnd& w) -> QWidget* {
         ChooseWire(w, 0);
         Type(Edit(w, "Z1Ed"), "-1");
         return Edit(w, "Z1Ed");
       },
       "WIRE 1 IS UNDER GROUND. HEIGHT = -1.00 M"},
      {"an added height typed that sinks the antenna",
       [](TMainWnd& w) -> QWidget* {
         auto* height = Child<QComboBox>(w, "AntHeight");
         ModelWindowTest::TypeInto(height, "-11");
         return height;
       },
       "WIRE 1 IS UNDER GROUND. HEIGHT = -1.00 M"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = OpenActive(kRaised);
    QPushButton* start = StartButton(*window);
    ASSERT_TRUE(start->isEnabled());
    const int runs = window->Doc().SuccessfulRuns();
    QWidget* box = c.spoil(*window);
    ASSERT_TRUE(box->hasFocus());
    ASSERT_TRUE(start->isEnabled());  // the check waits for the edit's end
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_FALSE(CalculationOf(*window).CalculationRunning());
    EXPECT_TRUE(WaitForTheRunToEnd(*window));
    EXPECT_EQ(window->Doc().SuccessfulRuns(), runs);
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(start->toolTip(), c.reason);
    ForgetTheChanges(*window);
  }
}

// A wire edit still pending on the wire page is committed by Start, as its OK button commits
// it: the run calculates the wire as edited, and Cancel afterwards has nothing to undo, so the
// run stays the model's.
TEST_F(StartVerdictTest, StartCommitsAWireEditPendingOnTheWirePage) {
  auto window = OpenActive(kRaised);
  ChooseWire(*window, 0);
  NumericEdit* z1 = Edit(*window, "Z1Ed");
  Type(z1, "9");
  QTest::keyClick(z1, Qt::Key_Return);
  ASSERT_TRUE(Child<QPushButton>(*window, "OKEdBtn")->isEnabled());
  EXPECT_TRUE(PressStartRuns(*window)) << MemoText(*window).toStdString();
  EXPECT_FALSE(Child<QPushButton>(*window, "OKEdBtn")->isEnabled());
  QTest::mouseClick(Child<QPushButton>(*window, "CancEdBtn"), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(window->AntDef().Elements[0].F3, 9.0);
  EXPECT_TRUE(window->Doc().ResultsAreCurrent());
  ForgetTheChanges(*window);
}

// A command gives Start its verdict from one check of the model as the command leaves it: a
// file opened (a text, which chooses MININEC, or a deck, which chooses NEC-2, each after the
// other), a design frequency chosen from its list with the calculation frequency that follows
// it, the Setup dialog's pulse limit and reference impedance, the model given back from the
// temporary memory; a change that cannot move the verdict (a save, the comment) and a press of
// Start on a model checked already, none. Each is chosen as the user chooses it, and none of
// the commands gathers its changes itself.
TEST_F(StartVerdictTest, ACommandChecksTheModelOnceAndAChangeBesideTheVerdictNotAtAll) {
  auto window = StartWindow();
  CalculationControl& calculation = CalculationOf(*window);
  const auto checks_of = [&](const std::function<void()>& command) {
    const int before = calculation.ModelChecks();
    command();
    return calculation.ModelChecks() - before;
  };
  const QString text = Example("dipole.pzl");
  const QString deck = WriteModelText("fed.nec",
                                      "CM two parallel wires fed by absolute segment 6\nCE\n"
                                      "GW 1 11 -5 0 10 5 0 10 0.001\nGW 2 11 -5 2 10 5 2 10 0.001\nGE 0\n"
                                      "EX 0 0 6 0 1 0\nFR 0 1 0 0 14.2 0\nEN\n");
  const QString model = Example("yagi3.vxq");
  MessageBoxAnswers boxes;
  for (const QString& file : {text, deck, text, model, deck}) {
    SCOPED_TRACE(file.toStdString());
    EXPECT_EQ(checks_of([&] { OpenThroughMenu(*window, dialogs_, file); }), 1);
    ASSERT_EQ(window->CurrentModelFile(), file);
    EXPECT_TRUE(StartButton(*window)->isEnabled());
  }
  EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join('\n').toStdString();

  // The next design frequency of its list, which the calculation frequency follows.
  const double design = window->AntDef().DesignFrequency;
  EXPECT_EQ(checks_of([&] {
              auto* frequencies = Child<QComboBox>(*window, "Freq");
              frequencies->setFocus();
              QTest::keyClick(frequencies, Qt::Key_Down);
            }),
            1);
  ASSERT_NE(window->AntDef().DesignFrequency, design);
  ASSERT_EQ(window->AntDef().CalcFrequency, window->AntDef().DesignFrequency);

  const QString saved = Folder() + "fed.vxq";
  dialogs_.save_answers.push_back(saved);
  EXPECT_EQ(checks_of([&] { window->Commands()[Command::Save]->trigger(); }), 0);
  ASSERT_EQ(window->CurrentModelFile(), saved);
  EXPECT_EQ(checks_of([&] {
              ASSERT_TRUE(WithDialog<TTextEditDlg>([&] { window->Commands()[Command::Comment]->trigger(); },
                                                   [](TTextEditDlg& dialog) {
                                                     auto* memo = dialog.findChild<QPlainTextEdit*>("Memo");
                                                     memo->setFocus();
                                                     QTest::keyClicks(memo, "fed on segment 6");
                                                     PressOk(dialog);
                                                   }));
            }),
            0);
  ASSERT_NE(window->Doc().ModelComment().find("fed on segment 6"), std::string::npos);

  EXPECT_EQ(checks_of([&] {
              ASSERT_TRUE(WithDialog<TSetUpForm>(
                  [&] { ChooseFromMenuBar(*window, window->Commands()[Command::Setup]); },
                  [](TSetUpForm& dialog) {
                    const auto line = [&](const char* name) {
                      auto* combo = dialog.findChild<QComboBox*>(name);
                      return combo != nullptr ? combo->lineEdit() : dialog.findChild<QLineEdit*>(name);
                    };
                    TypeInto(line("EditPls"), "900");
                    TypeInto(line("EEditRO"), "75");
                    PressOk(dialog);
                  }));
            }),
            1);
  ASSERT_EQ(window->Doc().RunSettings().MaxPulses, 900);
  ASSERT_EQ(window->AntDef().Env.Z0R, 75.0f);

  // A command that gives the run frequency and a new model, with no batch of its own: the
  // model kept in the temporary memory, given back with "Yes".
  ChooseFromMenuBar(*window, window->Commands()[Command::SaveTemporary]);
  {
    MessageBoxAnswers yes({QMessageBox::Yes});
    EXPECT_EQ(checks_of([&] { ChooseFromMenuBar(*window, window->Commands()[Command::RestoreTemporary]); }), 1);
    EXPECT_EQ(yes.Texts().size(), 1);
  }

  EXPECT_EQ(checks_of([&] { EXPECT_TRUE(PressStartRuns(*window)) << MemoText(*window).toStdString(); }), 0);
  EXPECT_TRUE(StartButton(*window)->isEnabled());
  EXPECT_TRUE(StartButton(*window)->toolTip().isEmpty());
}

}  // namespace
}  // namespace vorlix
