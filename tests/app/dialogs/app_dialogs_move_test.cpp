// "Move and rotate", opened by the "MoveRotate" tool button or Ctrl+M: the turns and shifts
// with their rounding, arrows, typing and expressions, "Only selected wires", OK / Cancel / Reset / close,
// the live view, a model replaced while it is open, its place in [Move] and the engine-busy
// refusal.
#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "app/dialogs/move_dlg_box.h"
#include "app/pages/wire_page.h"
#include "model/files/model_file_names.h"
#include "platform/core/ini_file.h"
#include "platform/gui/box_note.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// Two straight wires and an arc: wire 1 on the X axis, wire 2 from (0, 1, 0) to
// (0, 0.123456789, -1), the arc (a card kind the dialog must leave alone) in the XZ plane.
constexpr const char* kDeck =
    "CM move test\nCE\n"
    "GW 1 5 1 0 0 2 0 0 0.001\n"
    "GW 2 5 0 1 0 0 0.123456789 -1 0.001\n"
    "GA 3 8 1.5 0 90 0.001\n"
    "GE 0\nEX 0 1 3 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n";
// The same card kinds and count, other coordinates: a model that replaces the first.
constexpr const char* kOtherDeck =
    "CM other\nCE\n"
    "GW 1 5 0 0 3 0 0 4 0.001\n"
    "GW 2 5 0 3 3 0 3 4 0.001\n"
    "GA 3 8 2.5 0 90 0.001\n"
    "GE 0\nEX 0 1 3 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n";

constexpr double kFiveDegrees = 5.0 * std::numbers::pi / 180.0;

using Ends = std::array<double, 6>;  // X1, Y1, Z1, X2, Y2, Z2

class MoveDialogTest : public PagesWindowTest {
 protected:
  std::unique_ptr<TMainWnd> OpenDeck() {
    auto window = StartWindow();
    {
      MessageBoxAnswers boxes;  // a deck may ask for NEC-2
      EXPECT_TRUE(window->OpenModelFile(WriteModelText("move.nec", kDeck)));
    }
    ForgetTheChanges(*window);
    return window;
  }
  static QAbstractButton* MoveToolButton(TMainWnd& window) {
    return qobject_cast<QAbstractButton*>(
        window.findChild<QToolBar*>("ToolBar1")->widgetForAction(window.Commands()[Command::MoveRotate]));
  }
  // The tool button "MoveRotate"; the dialog that opened (null: none).
  static TMoveDlgBox* OpenMove(TMainWnd& window) {
    QTest::mouseClick(MoveToolButton(window), Qt::LeftButton);
    TMoveDlgBox* dialog = EditCommandsOf(window).MoveDialog();
    if (dialog != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }
    return dialog;
  }
  static NumericEdit* DialogEdit(TMoveDlgBox& dialog, const char* name) { return dialog.findChild<NumericEdit*>(name); }
  static void TypeIn(TMoveDlgBox& dialog, const char* name, const char* keys) {
    NumericEdit* edit = DialogEdit(dialog, name);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, keys);
  }
  static void Arrow(TMoveDlgBox& dialog, const char* name, int direction) {
    auto* pair = dialog.findChild<UpDownPair*>(name);
    QTest::mouseClick(direction == UpDownPair::kUp ? pair->UpButton() : pair->DownButton(), Qt::LeftButton);
  }
  static void Press(TMoveDlgBox& dialog, const char* name) {
    QTest::mouseClick(dialog.findChild<QAbstractButton*>(name), Qt::LeftButton);
  }
  static void Tick(TMoveDlgBox& dialog) {
    auto* box = dialog.findChild<QCheckBox*>("ChkWith");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  static Ends EndsOf(TMainWnd& window, int i) {
    const ANTCARD& wire = Element(window, i);
    return {wire.F1, wire.F2, wire.F3, wire.F4, wire.F5, wire.F6};
  }
  static void ExpectEnds(TMainWnd& window, int i, const Ends& expected) {
    const Ends ends = EndsOf(window, i);
    // Rotated values are rounded to 5 decimals, so 1e-12 only allows the last bits of the
    // decimal-to-binary conversion.
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(ends[k], expected[k], 1e-12) << "wire " << i + 1 << " value " << k;
  }
  // The wire-list mark of wire i, ticked as a user does: choose it, then Enter.
  static void MarkWire(TMainWnd& window, int i) {
    ClickTab(window, kWireTab);
    CheckListBox* wires = List(window, "WrsLB");
    ClickItem(wires, i);
    wires->setFocus();
    QTest::keyClick(wires, Qt::Key_Return);
    ASSERT_TRUE(wires->Checked(i));
  }
  static bool PagesEnabled(TMainWnd& window) { return Child<QTabWidget>(window, "ContrPageC")->isEnabled(); }
};

TEST_F(MoveDialogTest, TurnsShiftsRoundingArrowsAndOnlySelectedWires) {
  const double c5 = RoundToFiveDecimals(std::cos(kFiveDegrees));
  const double s5 = RoundToFiveDecimals(std::sin(kFiveDegrees));
  struct Step {
    enum Kind { Type, Up, Down } kind;
    const char* control;
    const char* text;  // typed text, or the text the edit shows after an arrow
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool only_marked;  // wire 2 is marked
    Ends wire1, wire2;
  };
  const Ends w1{1, 0, 0, 2, 0, 0};
  const Ends w2_rounded{0, 1, 0, 0, 0.12346, -1};  // -1 stays -1: the rounding is symmetric
  const Case cases[] = {
      {"about X a wire on the X axis stays", {{Step::Type, "EditAX", "90"}}, false, w1, {0, 0, 1, 0, 1, 0.12346}},
      {"about Z", {{Step::Type, "EditAZ", "90"}}, false, {0, 1, 0, 0, 2, 0}, {-1, 0, 0, -0.12346, 0, -1}},
      {"about Y", {{Step::Type, "EditAY", "90"}}, false, {0, 0, 1, 0, 0, 2}, {0, 1, 0, 1, 0.12346, 0}},
      {"X first, then Z: (0, 1, 0) goes to (0, 0, 1) and stays",
       {{Step::Type, "EditAX", "90"}, {Step::Type, "EditAZ", "90"}},
       false,
       {0, 1, 0, 0, 2, 0},
       {0, 0, 1, -1, 0, 0.12346}},
      {"any accepted change rounds to 5 decimals", {{Step::Type, "EditAZ", "0"}}, false, w1, w2_rounded},
      {"\"-\" changes nothing, \"-2\" shifts by -2",
       {{Step::Type, "EditX", "-"}},
       false,
       w1,
       {0, 1, 0, 0, 0.123456789, -1}},
      {"-2 after \"-\"", {{Step::Type, "EditX", "-2"}}, false, {-1, 0, 0, 0, 0, 0}, {-2, 1, 0, -2, 0.12346, -1}},
      {"shifts are not rounded",
       {{Step::Type, "EditY", "0.1234567"}},
       false,
       {1, 0.1234567, 0, 2, 0.1234567, 0},
       {0, 1.1234567, 0, 0, 0.12346 + 0.1234567, -1}},
      {"355 and one up-click of 10 is 5",
       {{Step::Type, "EditAZ", "355"}, {Step::Up, "AZUD", "5.0"}},
       false,
       {c5, s5, 0, RoundToFiveDecimals(2 * std::cos(kFiveDegrees)), RoundToFiveDecimals(2 * std::sin(kFiveDegrees)), 0},
       {-s5, c5, 0, RoundToFiveDecimals(-0.12346 * std::sin(kFiveDegrees)),
        RoundToFiveDecimals(0.12346 * std::cos(kFiveDegrees)), -1}},
      {"-355 and one down-click is -5",
       {{Step::Type, "EditAZ", "-355"}, {Step::Down, "AZUD", "-5.0"}},
       false,
       {c5, -s5, 0, RoundToFiveDecimals(2 * std::cos(kFiveDegrees)), RoundToFiveDecimals(-2 * std::sin(kFiveDegrees)),
        0},
       {s5, c5, 0, RoundToFiveDecimals(0.12346 * std::sin(kFiveDegrees)),
        RoundToFiveDecimals(0.12346 * std::cos(kFiveDegrees)), -1}},
      {"a shift arrow adds its step of 0.1 m",
       {{Step::Up, "ZUD", "0.1"}},
       false,
       {1, 0, 0.1, 2, 0, 0.1},
       {0, 1, 0.1, 0, 0.12346, -0.9}},
      {"only the marked wire moves", {{Step::Type, "EditZ", "3"}}, true, w1, {0, 1, 3, 0, 0.12346, 2}},
  };
  auto window = OpenDeck();
  MarkWire(*window, 1);
  ForgetTheChanges(*window);
  const std::string before = ModelImage(*window);
  const ANTCARD arc = Element(*window, 2);
  ASSERT_EQ(arc.Kind, CardKind::GA);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMoveDlgBox* dialog = OpenMove(*window);
    ASSERT_NE(dialog, nullptr);
    if (c.only_marked) Tick(*dialog);
    for (const Step& step : c.steps) {
      if (step.kind == Step::Type) {
        TypeIn(*dialog, step.control, step.text);
      } else {
        Arrow(*dialog, step.control, step.kind == Step::Up ? UpDownPair::kUp : UpDownPair::kDown);
        const QString edit = QString(step.control).chopped(2).prepend("Edit");
        EXPECT_EQ(DialogEdit(*dialog, qPrintable(edit))->text(), step.text);
      }
    }
    ExpectEnds(*window, 0, c.wire1);
    ExpectEnds(*window, 1, c.wire2);
    EXPECT_EQ(std::memcmp(&Element(*window, 2), &arc, sizeof(ANTCARD)), 0);  // the arc is left alone
    Press(*dialog, "CancelBtn");
    EXPECT_EQ(EditCommandsOf(*window).MoveDialog(), nullptr);
    EXPECT_EQ(ModelImage(*window), before);
  }
}

// "Only selected wires" with no wire ticked: the wire whose row is highlighted on the Wire page
// moves alone, and the note under the box says so; with no row highlighted either, it says that
// no wire moves. A wire ticked moves as before, without a note. (Nothing moved and nothing was
// said when a row was highlighted but not ticked.)
TEST_F(MoveDialogTest, OnlySelectedWiresWithNoneTickedMovesTheHighlightedWireAndSaysSo) {
  const Ends w1{1, 0, 0, 2, 0, 0};
  const Ends w2{0, 1, 0, 0, 0.123456789, -1};
  const struct {
    const char* what;
    int highlighted;  // the Wire page's row clicked, -1 none
    bool tick_wire_1;
    const char* note;
    Ends wire1, wire2;
  } cases[] = {
      {"wire 2 highlighted",
       1,
       false,
       "No wire is ticked on the Wire page: W002, the wire chosen there, moves alone.",
       w1,
       {0, 1, 3, 0, 0.12346, 2}},
      {"the arc highlighted", 2, false, "No wire is ticked or chosen on the Wire page: no wire moves.", w1, w2},
      {"nothing highlighted", -1, false, "No wire is ticked or chosen on the Wire page: no wire moves.", w1, w2},
      {"wire 1 ticked, wire 2 highlighted", 1, true, "", {1, 0, 3, 2, 0, 3}, w2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = OpenDeck();
    ClickTab(*window, kWireTab);
    if (c.tick_wire_1) MarkWire(*window, 0);
    if (c.highlighted >= 0) ClickItem(List(*window, "WrsLB"), c.highlighted);
    ASSERT_EQ(List(*window, "WrsLB")->Checked(1), false);
    const std::string before = ModelImage(*window);
    TMoveDlgBox* dialog = OpenMove(*window);
    ASSERT_NE(dialog, nullptr);
    const auto note = [dialog] {
      const auto* label = dialog->findChild<QLabel*>("ChkWithNote");
      return label != nullptr ? label->text() : QString("(no note)");
    };
    EXPECT_EQ(note(), "");
    Tick(*dialog);
    TypeIn(*dialog, "EditZ", "3");
    ExpectEnds(*window, 0, c.wire1);
    ExpectEnds(*window, 1, c.wire2);
    EXPECT_EQ(note(), c.note);
    Tick(*dialog);  // all wires again: the note goes
    EXPECT_EQ(note(), "");
    Press(*dialog, "CancelBtn");
    EXPECT_EQ(ModelImage(*window), before);
    ForgetTheChanges(*window);
  }
}

// The six boxes take expressions as the other dialogs' number fields do: "R/2" is half the
// wavelength at the design frequency, a typographic minus is a minus. A text that is no value
// leaves the wires where the last value put them, and when the edit ends the box shows that
// value again and says so.
TEST_F(MoveDialogTest, ExpressionsMoveAsTypedAndATextThatIsNoValueKeepsTheValueInUse) {
  auto window = OpenDeck();
  const std::string before = ModelImage(*window);
  const double r = window->Doc().ShownUnit().RValue;
  ASSERT_NEAR(r, 299.8 / 14.15, 1e-9);  // the deck's frequency
  TMoveDlgBox* dialog = OpenMove(*window);
  ASSERT_NE(dialog, nullptr);
  TypeIn(*dialog, "EditZ", "R/2");
  NumericEdit* x = DialogEdit(*dialog, "EditX");
  x->setFocus();
  x->selectAll();
  TypeCharacters(x, QString::fromUtf16(u"\u221220"));
  ExpectEnds(*window, 0, {-19, 0, r / 2, -18, 0, r / 2});

  dialog->activateWindow();  // the focus leaves a box of the active window only
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  TypeIn(*dialog, "EditY", "3*");  // "3" moves, "3*" is no value
  NumericEdit* y = DialogEdit(*dialog, "EditY");
  EXPECT_TRUE(y->Invalid());
  ExpectEnds(*window, 0, {-19, 3, r / 2, -18, 3, r / 2});
  QTest::keyClick(y, Qt::Key_Tab);
  EXPECT_EQ(y->text(), "3");
  EXPECT_EQ(ShownBoxNote(dialog), "\"3*\" was not taken: the box shows the value in use again.");
  ExpectEnds(*window, 0, {-19, 3, r / 2, -18, 3, r / 2});
  Press(*dialog, "CancelBtn");
  EXPECT_EQ(ModelImage(*window), before);
}

TEST_F(MoveDialogTest, OkKeepsAndMarksTheChangeCancelResetAndClosingPutTheModelBack) {
  auto window = OpenDeck();
  ClickTab(*window, kWireTab);
  ClickItem(List(*window, "WrsLB"), 1);
  ClickStart(*window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(*window).CalculationRunning(); }, 60000));
  ASSERT_TRUE(window->Doc().ResultsAreCurrent());
  ForgetTheChanges(*window);
  const std::string before = ModelImage(*window);

  // OK or Cancel without a change changes nothing, and the run stays the model's; Cancel after
  // several changes puts everything back.
  TMoveDlgBox* dialog = OpenMove(*window);
  Press(*dialog, "CancelBtn");
  EXPECT_TRUE(window->Doc().ResultsAreCurrent());
  dialog = OpenMove(*window);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Move and rotate");
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(dialog->isModal());
  EXPECT_FALSE(PagesEnabled(*window));
  QTest::mouseClick(MoveToolButton(*window), Qt::LeftButton);  // a second Move does nothing
  EXPECT_EQ(EditCommandsOf(*window).MoveDialog(), dialog);
  Press(*dialog, "OKBtn");
  EXPECT_TRUE(PagesEnabled(*window));
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);
  EXPECT_TRUE(window->Doc().ResultsAreCurrent());
  dialog = OpenMove(*window);
  TypeIn(*dialog, "EditAY", "30");
  TypeIn(*dialog, "EditX", "1.5");
  Arrow(*dialog, "AXUD", UpDownPair::kUp);
  ASSERT_NE(ModelImage(*window), before);
  Press(*dialog, "CancelBtn");
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);
  // The steps and Cancel's step back were changes of the model: the run was of another
  // revision, however the model came back.
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());

  // Reset: the saved model and six zeros, the dialog still open.
  dialog = OpenMove(*window);
  TypeIn(*dialog, "EditAZ", "45");
  TypeIn(*dialog, "EditZ", "2");
  Press(*dialog, "ResetBtn");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(ModelImage(*window), before);
  for (const char* name : {"EditX", "EditY", "EditZ", "EditAX", "EditAY", "EditAZ"})
    EXPECT_EQ(DialogEdit(*dialog, name)->text(), "0.0") << name;
  // After Reset the values start from zero again.
  TypeIn(*dialog, "EditY", "1");
  ExpectEnds(*window, 0, {1, 1, 0, 2, 1, 0});

  // OK keeps the move, marks the model changed, makes the run stale and gives the wire list
  // back its selection.
  Press(*dialog, "OKBtn");
  EXPECT_EQ(EditCommandsOf(*window).MoveDialog(), nullptr);
  EXPECT_TRUE(PagesEnabled(*window));
  ExpectEnds(*window, 0, {1, 1, 0, 2, 1, 0});
  EXPECT_EQ(window->AntDef().Modified, 1);
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
  EXPECT_EQ(WiresPageOf(*window).Selected(), 2);
  EXPECT_EQ(List(*window, "WrsLB")->currentRow(), 1);

  // Closing the window (after an earlier OK) puts back the model of this opening.
  const std::string after_ok = ModelImage(*window);
  dialog = OpenMove(*window);
  TypeIn(*dialog, "EditX", "7");
  dialog->close();
  EXPECT_EQ(EditCommandsOf(*window).MoveDialog(), nullptr);
  EXPECT_EQ(ModelImage(*window), after_ok);
  EXPECT_TRUE(PagesEnabled(*window));

  // Ctrl+M opens it as the tool button does.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
  ASSERT_NE(EditCommandsOf(*window).MoveDialog(), nullptr);
  EditCommandsOf(*window).MoveDialog()->close();
}

TEST_F(MoveDialogTest, TheViewFollowsTheTypingAndCancelDrawsTheModelAgain) {
  auto window = OpenDeck();
  const QImage before = ViewOf(*window).ViewPicture().copy();
  TMoveDlgBox* dialog = OpenMove(*window);
  TypeIn(*dialog, "EditAZ", "4");
  const QImage turned = ViewOf(*window).ViewPicture().copy();
  EXPECT_NE(turned, before);
  QTest::keyClick(DialogEdit(*dialog, "EditAZ"), Qt::Key_5);  // "45"
  EXPECT_NE(ViewOf(*window).ViewPicture(), turned);
  Press(*dialog, "CancelBtn");
  EXPECT_EQ(ViewOf(*window).ViewPicture(), before);
}

TEST_F(MoveDialogTest, OpeningAnotherModelPutsTheMovedOneBackFirst) {
  auto window = OpenDeck();
  const QString first = window->CurrentModelFile();
  const std::string before = ModelImage(*window);
  // A change the save question offers to keep.
  TMoveDlgBox* dialog = OpenMove(*window);
  TypeIn(*dialog, "EditZ", "1");
  Press(*dialog, "OKBtn");
  ASSERT_NE(ModelImage(*window), before);
  const Ends confirmed1 = EndsOf(*window, 0);
  const Ends confirmed2 = EndsOf(*window, 1);

  dialog = OpenMove(*window);
  TypeIn(*dialog, "EditAZ", "90");
  const QString saved = Folder() + "kept.vxq";
  dialogs_.save_answers.push_back(saved);
  const QString other = WriteModelText("other.nec", kOtherDeck);
  {
    MessageBoxAnswers answers({QMessageBox::Yes});  // "Save changes?" Yes
    OpenThroughMenu(*window, dialogs_, other);
    ASSERT_FALSE(answers.Texts().isEmpty());
  }
  EXPECT_EQ(EditCommandsOf(*window).MoveDialog(), nullptr);
  EXPECT_TRUE(PagesEnabled(*window));
  // The saved file holds the confirmed model without the move that was still open.
  ANTDEF kept;
  std::string comment;
  ASSERT_TRUE(LoadModelFile(kept, saved.toStdString(), comment));
  ASSERT_EQ(kept.ElementCount, 3);
  for (int i = 0; i < 2; ++i) {
    const ANTCARD& wire = kept.Elements[static_cast<std::size_t>(i)];
    EXPECT_EQ((Ends{wire.F1, wire.F2, wire.F3, wire.F4, wire.F5, wire.F6}), i == 0 ? confirmed1 : confirmed2);
  }
  // The new model is the file as it was read, not the first model's saved elements.
  EXPECT_EQ(window->CurrentModelFile(), other);
  ExpectEnds(*window, 0, {0, 0, 3, 0, 0, 4});
  ExpectEnds(*window, 1, {0, 3, 3, 0, 3, 4});
  EXPECT_NE(first, other);
}

TEST_F(MoveDialogTest, ARunWhileOpenLeavesTheDialogUsableAndCancelMakesTheRunStale) {
  auto window = OpenDeck();
  TMoveDlgBox* dialog = OpenMove(*window);
  TypeIn(*dialog, "EditAZ", "90");
  ClickStart(*window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(*window).CalculationRunning(); }, 60000));
  ASSERT_TRUE(window->Doc().ResultsAreCurrent());
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_FALSE(PagesEnabled(*window));  // the run's end does not open the pages under the dialog
  // The window's lock for an engine call takes the dialog with it.
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    EXPECT_FALSE(dialog->isEnabled());
  }
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_FALSE(PagesEnabled(*window));
  // The run was made with the turned wires, which Cancel takes back.
  Press(*dialog, "CancelBtn");
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
  EXPECT_TRUE(PagesEnabled(*window));
}

TEST_F(MoveDialogTest, RefusedDuringAnEngineCall) {
  auto window = OpenDeck();
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    QTest::mouseClick(MoveToolButton(*window), Qt::LeftButton);
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(EditCommandsOf(*window).MoveDialog(), nullptr);
    EXPECT_FALSE(PagesEnabled(*window)) << "locked with the window";
  }
  EXPECT_TRUE(PagesEnabled(*window));
  TMoveDlgBox* dialog = OpenMove(*window);
  ASSERT_NE(dialog, nullptr);
  TypeIn(*dialog, "EditX", "1");
  const std::string moved = ModelImage(*window);
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    TypeIn(*dialog, "EditX", "5");
    Arrow(*dialog, "XUD", UpDownPair::kUp);
    Tick(*dialog);
    Press(*dialog, "ResetBtn");
    Press(*dialog, "CancelBtn");
    dialog->close();
    EXPECT_EQ(ModelImage(*window), moved);
    EXPECT_EQ(EditCommandsOf(*window).MoveDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
  }
  Press(*dialog, "CancelBtn");
  EXPECT_EQ(EditCommandsOf(*window).MoveDialog(), nullptr);
}

TEST_F(MoveDialogTest, PlaceKeptInMoveBesideTheOtherSettings) {
  auto window = OpenDeck();
  TMoveDlgBox* dialog = OpenMove(*window);
  dialog->move(150, 120);
  Press(*dialog, "CancelBtn");
  IniFile ini = ReadBack();
  EXPECT_EQ(ini.ReadInteger("Move", "Left", -1), 150);
  EXPECT_EQ(ini.ReadInteger("Move", "Top", -1), 120);
  dialog = OpenMove(*window);
  EXPECT_EQ(dialog->pos(), QPoint(150, 120));
  Press(*dialog, "CancelBtn");
  ASSERT_TRUE(CloseWindow(*window));
  const IniFile after = ReadBack();
  EXPECT_EQ(after.ReadInteger("Move", "Left", -1), 150);
  EXPECT_TRUE(after.SectionExists("Position"));  // the main window's own settings beside it

  // A place off every screen opens on the screen.
  WriteIni("[Move]\nLeft=-3000\nTop=99999\n");
  window = OpenDeck();
  dialog = OpenMove(*window);
  const QRect area = dialog->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(dialog->frameGeometry()));
  Press(*dialog, "CancelBtn");
}

}  // namespace
}  // namespace vorlix
