// The wire definition dialog and "Edit Antenna", driven as a user: the pages hidden from the
// view's pop-up, Ctrl+T, typing into the dialog's boxes, its spin buttons and buttons.
#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <cstring>
#include <functional>

#include "app/antenna_view/antenna_view_image.h"
#include "app/dialogs/wire_ed_form.h"
#include "model/records/job_settings.h"
#include "model/wires/real_wires.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// Two wires meeting at (0, 0, 5): a vertical one and a horizontal one from its top.
constexpr const char* kCornerModel =
    "Corner\n*\n14.15\n***Wires***\n2\n"
    "0,\t0,\t1,\t0,\t0,\t5,\t0.001\n"
    "0,\t0,\t5,\t3,\t0,\t5,\t0.001\n"
    "***Source***\n1,\t1\nw1c,\t0,\t1\n***Load***\n0,\t1\n***Segmentation***\n800,\t80,\t2,\t2\n"
    "***G/H/M/R/AzEl/X***\n0,\t0,\t0,\t50\n###Comment###\n\n";

class WireDefinitionTest : public PagesWindowTest {
 protected:
  // The model open, wire `row` chosen on the wire page, then the pages hidden.
  std::unique_ptr<TMainWnd> OpenWithPagesHidden(const QString& path, int row) {
    auto window = StartWindow();
    EXPECT_TRUE(window->OpenModelFile(path));
    ClickTab(*window, kWireTab);
    ClickItem(List(*window, "WrsLB"), row);
    TogglePages(*window);
    return window;
  }
  QString CornerModel() const { return WriteModelText("corner.pzl", kCornerModel); }

  // "Edit Antenna" of the view's pop-up menu, then the delayed relayout.
  static void TogglePages(TMainWnd& window) {
    ViewOf(window).ViewMenuItem("AntEdit")->trigger();
    QTest::qWait(3 * TMainWnd::kRelayoutDelayMs);
  }
  // Ctrl+T, waiting for the dialog as long as a loaded machine may need; a press that must
  // not open it is waited for briefly (`expect_open` false).
  static TWireEdForm* CtrlT(TMainWnd& window, bool expect_open = true) {
    // The shortcut reaches the active window only (a dialog left open may hold the focus).
    window.activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&window, 1000));
    QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
    static_cast<void>(QTest::qWaitFor(
        [&] {
          return EditCommandsOf(window).WireEdForm() != nullptr && EditCommandsOf(window).WireEdForm()->isVisible();
        },
        expect_open ? 20000 : 1000));
    return EditCommandsOf(window).WireEdForm();
  }
  static bool Closed(TMainWnd& window) {
    return QTest::qWaitFor([&] { return EditCommandsOf(window).WireEdForm() == nullptr; }, 20000);
  }
  template <typename T>
  static T* In(TWireEdForm* form, const char* name) {
    T* child = form->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  static void TypeIn(TWireEdForm* form, const char* name, const char* keys) { Type(In<NumericEdit>(form, name), keys); }
  static QString TextOf(TWireEdForm* form, const char* name) { return In<QLineEdit>(form, name)->text(); }
  static void Press(TWireEdForm* form, const char* name) {
    auto* button = In<QAbstractButton>(form, name);
    // Check boxes and radio buttons react on their box and caption only, which sit at their left.
    const bool boxed = qobject_cast<QCheckBox*>(button) != nullptr || qobject_cast<QRadioButton*>(button) != nullptr;
    const QPoint at = boxed ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
  }
  static void SpinIn(TWireEdForm* form, const char* name, int direction) {
    auto* pair = In<UpDownPair>(form, name);
    QTest::mouseClick(direction == UpDownPair::kUp ? pair->UpButton() : pair->DownButton(), Qt::LeftButton);
  }
  static void ShowPage(TWireEdForm* form, int page) {
    QTabBar* bar = In<QTabWidget>(form, "PageControl1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  }
  // Real wire r as the view shows it: the open dialog's unconfirmed copy, else the model's.
  static const REALWIRE& Real(TMainWnd& window, int r) {
    const CRealWires& shown = EditCommandsOf(window).WireEdForm() != nullptr
                                  ? EditCommandsOf(window).WireEdForm()->ShownWires()
                                  : window.Doc().TheRealWires();
    return shown.Wires[static_cast<std::size_t>(r)];
  }
};

TEST_F(WireDefinitionTest, EditAntennaHidesThePagesAndOnlyThenCtrlTOpensTheDialog) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("yagi3.pzl")));
  ClickTab(*window, kWireTab);
  ClickItem(List(*window, "WrsLB"), 1);
  auto* pages = Child<QTabWidget>(*window, "ContrPageC");
  QAction* ant_edit = ViewOf(*window).ViewMenuItem("AntEdit");
  ASSERT_NE(ant_edit, nullptr);
  EXPECT_TRUE(ant_edit->isVisible() && ant_edit->isCheckable() && ant_edit->isChecked());
  EXPECT_EQ(CtrlT(*window, false), nullptr);  // the wire page edits while it is shown

  const int view_width = Child<AntennaViewImage>(*window, "ViewImage")->width();
  TogglePages(*window);
  EXPECT_FALSE(pages->isVisible());
  EXPECT_FALSE(ant_edit->isChecked());
  EXPECT_GT(Child<AntennaViewImage>(*window, "ViewImage")->width(), view_width + 200);  // the view takes the room

  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Wire definition - wire No 2");
  EXPECT_EQ(TextOf(form, "EditY1"), "-5.08");
  EXPECT_EQ(TextOf(form, "EditR"), "6.0");  // 6 mm: the wire's real radius
  EXPECT_EQ(CtrlT(*window), form);          // one at a time

  TogglePages(*window);
  EXPECT_TRUE(pages->isVisible());
  EXPECT_TRUE(ant_edit->isChecked());
  Press(form, "CancelBtn");
  EXPECT_TRUE(Closed(*window));
}

TEST_F(WireDefinitionTest, HidingThePagesUndoesAPendingWireEdit) {
  auto window = OpenOnPage("yagi3.pzl", kWireTab);
  ClickItem(List(*window, "WrsLB"), 1);
  const ANTCARD before = Element(*window, 1);
  Type(Edit(*window, "Z1Ed"), "2");
  ASSERT_TRUE(WiresPageOf(*window).EditPending());
  TogglePages(*window);
  EXPECT_FALSE(WiresPageOf(*window).EditPending());
  EXPECT_EQ(std::memcmp(&Element(*window, 1), &before, sizeof(ANTCARD)), 0);
}

TEST_F(WireDefinitionTest, OkWritesTheEditedWireAndItsRadiusAndMarksResultsStale) {
  auto window = OpenWithPagesHidden(Example("yagi3.pzl"), 1);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  const std::string before = ModelImage(*window);
  TypeIn(form, "EditZ1", "1.5");
  TypeIn(form, "EditZ2", "1.5");
  TypeIn(form, "EditR", "3");
  // Live in the view, not yet in the model.
  EXPECT_EQ(Real(*window, 1).Z1, 1.5);
  EXPECT_EQ(Real(*window, 1).Z2, 1.5);
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(TextOf(form, "EditLen"), "10.16");  // length and angles follow the ends
  Press(form, "OKBtn");
  ASSERT_TRUE(Closed(*window));
  EXPECT_EQ(Element(*window, 1).F3, 1.5);
  EXPECT_EQ(Element(*window, 1).F6, 1.5);
  EXPECT_DOUBLE_EQ(Element(*window, 1).F7, 0.003);
  EXPECT_EQ(Element(*window, 0).F3, 0.0);
  EXPECT_EQ(window->AntDef().Modified, 1);
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
  EXPECT_EQ(Real(*window, 1).Z1, 1.5);  // rebuilt from the model
}

TEST_F(WireDefinitionTest, PolarPageSetsLengthAndDirectionAroundTheKeepPoint) {
  auto window = OpenWithPagesHidden(Example("yagi3.pzl"), 1);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  ShowPage(form, TWireEdForm::kPolarPage);
  EXPECT_TRUE(In<QRadioButton>(form, "BaseSel_2")->isChecked());  // across the Y axis: the middle stays
  EXPECT_EQ(TextOf(form, "EditHDeg"), "90.0");
  EXPECT_EQ(TextOf(form, "EditVDeg"), "90.0");
  TypeIn(form, "EditLen", "20");
  EXPECT_EQ(Real(*window, 1).Y1, -10.0);
  EXPECT_EQ(Real(*window, 1).Y2, 10.0);
  Press(form, "BaseSel_0");  // end 1 stays
  TypeIn(form, "EditLen", "12");
  EXPECT_EQ(Real(*window, 1).Y1, -10.0);
  EXPECT_NEAR(Real(*window, 1).Y2, 2.0, 1e-12);  // 12 m from end 1; the rest is rounding of the direction
  TypeIn(form, "EditVDeg", "0");                 // straight up from end 1
  EXPECT_EQ(TextOf(form, "EditVDeg"), "0");
  EXPECT_NEAR(Real(*window, 1).Z2, 12.0, 1e-12);
  EXPECT_NEAR(Real(*window, 1).Y2, -10.0, 1e-12);
  EXPECT_EQ(TextOf(form, "EditZ2"), "12.0");
  Press(form, "OKBtn");
  ASSERT_TRUE(Closed(*window));
  EXPECT_NEAR(Element(*window, 1).F6, 12.0, 1e-12);
  EXPECT_EQ(Element(*window, 1).F2, -10.0);
}

TEST_F(WireDefinitionTest, CancelLeavesModelAndViewAsBeforeTheDialogOpened) {
  auto window = OpenWithPagesHidden(Example("yagi3.pzl"), 1);
  const std::string before = ModelImage(*window);
  const REALWIRE wire = Real(*window, 1);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  TypeIn(form, "EditX1", "2");
  SpinIn(form, "UpDown3", UpDownPair::kUp);
  Press(form, "Button1");  // E1 <--> E2
  ShowPage(form, TWireEdForm::kPolarPage);
  TypeIn(form, "EditLen", "7");
  EXPECT_NE(Real(*window, 1).X1, wire.X1);
  Press(form, "CancelBtn");
  ASSERT_TRUE(Closed(*window));
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);
  EXPECT_EQ(Real(*window, 1).X1, wire.X1);
  EXPECT_EQ(Real(*window, 1).Y1, wire.Y1);
  EXPECT_EQ(Real(*window, 1).Y2, wire.Y2);
}

TEST_F(WireDefinitionTest, KeepConnectedDragsTheTouchingEndAndOkWritesWhatTheViewShowed) {
  const struct {
    bool keep_connected;
    double other_start_z;
  } cases[] = {{true, 6.0}, {false, 5.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keep_connected);
    auto window = OpenWithPagesHidden(CornerModel(), 0);
    TWireEdForm* form = CtrlT(*window);
    ASSERT_NE(form, nullptr);
    if (!c.keep_connected) Press(form, "ChkChen");
    TypeIn(form, "EditZ2", "6");
    EXPECT_EQ(Real(*window, 1).Z1, c.other_start_z);  // the view
    Press(form, "OKBtn");
    ASSERT_TRUE(Closed(*window));
    EXPECT_EQ(Element(*window, 0).F6, 6.0);
    EXPECT_EQ(Element(*window, 1).F3, c.other_start_z);  // the model
    EXPECT_EQ(Element(*window, 1).F4, 3.0);
  }
}

TEST_F(WireDefinitionTest, ResetPutsTheWireAndTheDraggedEndsBack) {
  auto window = OpenWithPagesHidden(CornerModel(), 0);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  TypeIn(form, "EditZ2", "6");
  ASSERT_EQ(Real(*window, 1).Z1, 6.0);
  Press(form, "InitBtn");
  EXPECT_EQ(Real(*window, 0).Z2, 5.0);
  EXPECT_EQ(Real(*window, 1).Z1, 5.0);
  EXPECT_EQ(TextOf(form, "EditZ2"), "5.0");
  TypeIn(form, "EditZ2", "7");  // still connected after the reset
  EXPECT_EQ(Real(*window, 1).Z1, 7.0);
}

TEST_F(WireDefinitionTest, OkRefusesWithAMessageWhatNoWireCanBe) {
  using Edits = std::vector<std::pair<const char*, const char*>>;
  const struct {
    const char* name;
    Edits edits;
    const char* message;
  } cases[] = {
      {"zero length", {{"EditY2", "-5.08"}}, "no length"},
      {"on another wire", {{"EditX1", "-4.2"}, {"EditY1", "-5.35"}, {"EditX2", "-4.2"}, {"EditY2", "5.35"}}, "wire 1"},
      {"reversed on another wire",
       {{"EditX1", "-4.2"}, {"EditY1", "5.35"}, {"EditX2", "-4.2"}, {"EditY2", "-5.35"}},
       "wire 1"},
      {"radius 0", {{"EditR", "0"}}, "radius"},
      {"no such taper set", {{"EditR", "-3"}}, "taper"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = OpenWithPagesHidden(Example("yagi3.pzl"), 1);
    const std::string before = ModelImage(*window);
    TWireEdForm* form = CtrlT(*window);
    ASSERT_NE(form, nullptr);
    for (const auto& [box, text] : c.edits) TypeIn(form, box, text);
    {
      MessageBoxAnswers ok;
      Press(form, "OKBtn");
      ASSERT_EQ(ok.Texts().size(), 1);
      EXPECT_TRUE(ok.Texts()[0].contains(c.message)) << ok.Texts()[0].toStdString();
    }
    EXPECT_EQ(EditCommandsOf(*window).WireEdForm(), form);  // still open for a correction
    EXPECT_EQ(ModelImage(*window), before);
    Press(form, "CancelBtn");
    EXPECT_TRUE(Closed(*window));
  }
}

TEST_F(WireDefinitionTest, ConnectNumbersStayWithinTheRealWires) {
  auto window = OpenWithPagesHidden(Example("yagi3.pzl"), 1);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  ShowPage(form, TWireEdForm::kConnectPage);
  EXPECT_EQ(TextOf(form, "Edit1"), "2");
  EXPECT_FALSE(In<QCheckBox>(form, "ChkChen")->isEnabled());

  TypeIn(form, "Edit1", "99");  // no wire 99: the last of the three
  EXPECT_EQ(TextOf(form, "Edit1"), "3");
  EXPECT_EQ(Real(*window, 1).X1, 3.2);  // end 1 on end 1 of wire 3
  EXPECT_EQ(Real(*window, 1).Y1, -4.9);
  SpinIn(form, "UpDown10", UpDownPair::kUp);  // past the last wire: back where the walk began
  EXPECT_EQ(TextOf(form, "Edit1"), "3");

  TypeIn(form, "Edit1", "2");  // its own number: end 1 back where it was
  EXPECT_EQ(Real(*window, 1).X1, 0.0);
  EXPECT_EQ(Real(*window, 1).Y1, -5.08);
  EXPECT_FALSE(In<NumericEdit>(form, "Edit1")->property("clash").toBool());

  // Both ends on wire 1's ends: the box turns red, and OK refuses.
  TypeIn(form, "Edit1", "1");
  TypeIn(form, "Edit2", "1");
  EXPECT_TRUE(In<NumericEdit>(form, "Edit2")->property("clash").toBool());
  MessageBoxAnswers ok;
  Press(form, "OKBtn");
  EXPECT_EQ(ok.Texts().size(), 1);
  EXPECT_EQ(Element(*window, 1).F1, 0.0);
  Press(form, "CancelBtn");
}

TEST_F(WireDefinitionTest, FindsItsRealWireByTagBehindAnArc) {
  // The arc becomes several real wires, so the straight wire (element 1) is the last of them.
  const QString deck = WriteModelText("arc.nec",
                                      "CM arc and wire\nCE\n"
                                      "GA 1 4 1.0 0 90 0.001\n"
                                      "GW 2 5 0 0 2 0 0 4 0.001\n"
                                      "GE 0\nFR 0 1 0 0 14.15 0\nEN\n");
  auto window = OpenWithPagesHidden(deck, 1);
  const int straight = window->Doc().TheRealWires().Count - 1;
  ASSERT_GT(straight, 1);
  ASSERT_EQ(Real(*window, straight).Kind, CardKind::GW);
  const REALWIRE arc_piece = Real(*window, 1);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), QString("Wire definition - wire No %1").arg(straight + 1));
  TypeIn(form, "EditZ2", "5");
  EXPECT_EQ(Real(*window, straight).Z2, 5.0);
  EXPECT_EQ(Real(*window, 1).X1, arc_piece.X1);
  EXPECT_EQ(Real(*window, 1).Z2, arc_piece.Z2);
  Press(form, "OKBtn");
  ASSERT_TRUE(Closed(*window));
  EXPECT_EQ(Element(*window, 1).F6, 5.0);
  EXPECT_EQ(Element(*window, 0).Kind, CardKind::GA);
}

TEST_F(WireDefinitionTest, ClosesAsCancelWhenTheModelIsReplacedOrItsWireDeleted) {
  const struct {
    const char* name;
    std::function<void(TMainWnd&)> act;
  } cases[] = {
      {"File New", [](TMainWnd& w) { w.Commands()[Command::New]->trigger(); }},
      {"File Open", [this](TMainWnd& w) { OpenThroughMenu(w, dialogs_, Example("dipole.pzl")); }},
      {"wire deleted on the shown wire page",
       [](TMainWnd& w) {
         TogglePages(w);
         ClickTab(w, kWireTab);
         ClickItem(List(w, "WrsLB"), 1);
         MessageBoxAnswers yes({QMessageBox::Yes});  // its source goes with it
         Popup(w, List(w, "WrsLB"), "Wr2");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = OpenWithPagesHidden(Example("yagi3.pzl"), 1);
    TWireEdForm* form = CtrlT(*window);
    ASSERT_NE(form, nullptr);
    TypeIn(form, "EditX1", "1");
    const int modified_before = window->AntDef().Modified;
    c.act(*window);
    EXPECT_TRUE(Closed(*window));
    // Nothing of the dialog reached the model that is there now.
    for (int i = 0; i < window->AntDef().ElementCount; ++i) EXPECT_NE(Element(*window, i).F1, 1.0);
    if (c.name[0] == 'F') {
      EXPECT_EQ(window->AntDef().Modified, modified_before);
    }
  }
}

TEST_F(WireDefinitionTest, OkNeverOverwritesAnEditMadeMeanwhileOnTheWirePage) {
  auto window = OpenWithPagesHidden(Example("yagi3.pzl"), 1);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  TypeIn(form, "EditZ1", "4");
  TogglePages(*window);
  Type(Edit(*window, "Z2Ed"), "2");  // the same wire, on the wire page shown again
  Click(*window, "OKEdBtn");
  MessageBoxAnswers ok;
  Press(form, "OKBtn");
  EXPECT_TRUE(Closed(*window));
  ASSERT_EQ(ok.Texts().size(), 1);
  EXPECT_TRUE(ok.Texts()[0].contains("changed outside"));
  EXPECT_EQ(Element(*window, 1).F3, 0.0);
  EXPECT_EQ(Element(*window, 1).F6, 2.0);
}

TEST_F(WireDefinitionTest, StartCalculatesTheModelNotTheUnconfirmedCopy) {
  auto window = OpenWithPagesHidden(Example("yagi3.pzl"), 1);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  TypeIn(form, "EditY2", "9");
  ASSERT_EQ(Real(*window, 1).Y2, 9.0);
  ClickStart(*window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->Doc().SuccessfulRuns() == 1; }, 30000));
  // The engine took the model's real wires; the view still shows the dialog's copy over them.
  EXPECT_EQ(window->Doc().TheRealWires().Wires[1].Y2, 5.08);
  EXPECT_EQ(Real(*window, 1).Y2, 9.0);
  Press(form, "CancelBtn");
}

TEST_F(WireDefinitionTest, DuringAnEngineCallEveryHandlerChangesNothing) {
  auto window = OpenWithPagesHidden(Example("yagi3.pzl"), 1);
  const std::string before = ModelImage(*window);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    TypeIn(form, "EditX1", "3");
    SpinIn(form, "UpDown4", UpDownPair::kUp);
    Press(form, "Button1");
    Press(form, "InitBtn");
    Press(form, "OKBtn");
    Press(form, "CancelBtn");
    EXPECT_EQ(EditCommandsOf(*window).WireEdForm(), form);
  }
  EXPECT_EQ(TextOf(form, "EditX1"), "0.0");
  EXPECT_EQ(TextOf(form, "EditY2"), "5.08");
  EXPECT_EQ(Real(*window, 1).X1, 0.0);
  Press(form, "OKBtn");  // the copy was never changed: nothing to write
  ASSERT_TRUE(Closed(*window));
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_EQ(window->AntDef().Modified, 0);
}

TEST_F(WireDefinitionTest, SpinButtonsStepInTheDisplayUnitAndTheUnitIsShared) {
  auto window = OpenWithPagesHidden(Example("yagi3.pzl"), 1);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  SpinIn(form, "UpDown5", UpDownPair::kUp);  // Z1 by the first step, 0.1 m
  EXPECT_DOUBLE_EQ(Real(*window, 1).Z1, 0.1);

  auto* unit = In<QComboBox>(form, "UnitCB");
  unit->setFocus();
  QTest::keyClick(unit, Qt::Key_Down);
  QTest::keyClick(unit, Qt::Key_Down);  // "Feet"
  EXPECT_EQ(window->Doc().JobSettings().LengthUnit, kUnitFeet);
  EXPECT_EQ(Child<QComboBox>(*window, "UnitCB")->currentIndex(), kUnitFeet);
  EXPECT_EQ(In<QLabel>(form, "Label19")->text(), "f");
  EXPECT_EQ(TextOf(form, "EditY2"), "16.67");  // 5.08 m
  In<QCheckBox>(form, "ZCb")->click();
  SpinIn(form, "UpDown5", UpDownPair::kUp);  // 0.1 ft on both ends
  EXPECT_DOUBLE_EQ(Real(*window, 1).Z1, 0.1 + 0.03048);
  EXPECT_DOUBLE_EQ(Real(*window, 1).Z2, 0.03048);

  ShowPage(form, TWireEdForm::kPolarPage);
  TypeIn(form, "EditHDeg", "355");
  ClickAtCaret(In<NumericEdit>(form, "EditHDeg"), 1);  // the caret before the tens: step 10
  SpinIn(form, "UpDown8", UpDownPair::kUp);
  EXPECT_EQ(TextOf(form, "EditHDeg"), "5.0");
  Press(form, "OKBtn");
  ASSERT_TRUE(Closed(*window));
  EXPECT_EQ(window->Doc().JobSettings().LengthUnit, kUnitFeet);  // the main window keeps the unit
}

TEST_F(WireDefinitionTest, AUnitChangeRewritesEveryWireCaptionAndTheWireBoxesAtOnce) {
  auto window = OpenOnPage("yagi3.pzl", kWireTab);
  CheckListBox* wires = List(*window, "WrsLB");
  ClickItem(wires, 1);
  const auto captions = [&] {
    QStringList texts;
    for (int i = 0; i < wires->count(); ++i) texts << wires->item(i)->text();
    return texts;
  };
  // The unit box: a wavelength at 14.15 MHz is 21.187 m.
  Child<QComboBox>(*window, "UnitCB")->setCurrentIndex(kUnitWavelengths);
  EXPECT_EQ(captions(), QStringList({"W001  L = 0.505(LW)", "W002  L = 0.48(LW)", "W003  L = 0.463(LW)"}));
  EXPECT_EQ(Edit(*window, "Y1Ed")->text(), "-0.24");
  EXPECT_EQ(Edit(*window, "LengEd")->text(), "0.4795");

  // The wire definition dialog changes the unit through the same path.
  TogglePages(*window);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  auto* unit = In<QComboBox>(form, "UnitCB");
  unit->setFocus();
  QTest::keyClick(unit, Qt::Key_Down);  // "Feet"
  ASSERT_EQ(window->Doc().JobSettings().LengthUnit, kUnitFeet);
  EXPECT_EQ(captions(), QStringList({"W001  L = 35.105'", "W002  L = 33.333'", "W003  L = 32.152'"}));
  // Cancel gives up the unit chosen in the dialog with the rest: the window is in
  // wavelengths again.
  Press(form, "CancelBtn");
  ASSERT_TRUE(Closed(*window));
  EXPECT_EQ(window->Doc().JobSettings().LengthUnit, kUnitWavelengths);
  EXPECT_EQ(Child<QComboBox>(*window, "UnitCB")->currentIndex(), kUnitWavelengths);
  EXPECT_EQ(captions(), QStringList({"W001  L = 0.505(LW)", "W002  L = 0.48(LW)", "W003  L = 0.463(LW)"}));
  TogglePages(*window);
  EXPECT_EQ(Edit(*window, "Y1Ed")->text(), "-0.24");
  EXPECT_EQ(Edit(*window, "LengEd")->text(), "0.4795");

  // OK keeps the unit chosen in the dialog.
  TogglePages(*window);
  form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  unit = In<QComboBox>(form, "UnitCB");
  unit->setFocus();
  QTest::keyClick(unit, Qt::Key_Down);  // "Feet"
  Press(form, "OKBtn");
  ASSERT_TRUE(Closed(*window));
  EXPECT_EQ(window->Doc().JobSettings().LengthUnit, kUnitFeet);
  TogglePages(*window);
  EXPECT_EQ(Edit(*window, "Y1Ed")->text(), "-16.667");
}

// A thin wire's radius in wavelengths shows its digits, on the Wire page and in the dialog:
// 1 mm at 14.15 MHz is 0.0000472 of a wavelength, not "0.0".
TEST_F(WireDefinitionTest, AThinRadiusInWavelengthsShowsItsDigits) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(CornerModel()));  // radius 1 mm
  ClickTab(*window, kWireTab);
  ClickItem(List(*window, "WrsLB"), 1);
  auto* unit = Child<QComboBox>(*window, "UnitCB");
  unit->setFocus();
  QTest::keyClick(unit, Qt::Key_Down);  // "Lambda"
  ASSERT_EQ(window->Doc().JobSettings().LengthUnit, kUnitWavelengths);
  EXPECT_EQ(Child<QLineEdit>(*window, "RadEd")->text(), "0.0000472");
  TogglePages(*window);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(TextOf(form, "EditR"), "0.0000472");
  Press(form, "CancelBtn");
  ASSERT_TRUE(Closed(*window));
}

TEST_F(WireDefinitionTest, KeepsItsPlaceInTheSettingsOnAVisibleScreen) {
  auto window = OpenWithPagesHidden(Example("yagi3.pzl"), 1);
  TWireEdForm* form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  form->move(140, 90);
  const QPoint place = form->pos();
  Press(form, "CancelBtn");
  ASSERT_TRUE(Closed(*window));
  EXPECT_EQ(ReadBack().ReadInteger("WireEdit", "Left", -1), place.x());
  EXPECT_EQ(ReadBack().ReadInteger("WireEdit", "Top", -1), place.y());

  form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->pos(), place);
  Press(form, "CancelBtn");
  ASSERT_TRUE(Closed(*window));

  IniFile ini(IniPath().toStdString());
  ini.WriteInteger("WireEdit", "Left", 99999);
  ini.WriteInteger("WireEdit", "Top", -5000);
  ASSERT_TRUE(ini.UpdateFile());
  form = CtrlT(*window);
  ASSERT_NE(form, nullptr);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(form->geometry().topLeft()));
  EXPECT_LE(form->geometry().right(), screen.right() + 1);
  Press(form, "CancelBtn");
}

TEST(WireDefinitionKeepPoint, ChosenFromTheEndsWhenShown) {
  const struct {
    double x1, y1, z1, x2, y2, z2;
    int keep;
  } cases[] = {
      {0, 0, 0, 0, 0, 10, ANTDEF::kKeepEnd1},      // end 1 at the origin
      {0, -5, 10, 0, 5, 10, ANTDEF::kKeepMiddle},  // across the Y axis
      {1, 2, 3, 4, 5, 0, ANTDEF::kKeepEnd2},       // end 2 on the ground
      {1, 2, 3, 4, 5, 6, ANTDEF::kKeepEnd1},       // nothing to go by
  };
  for (const auto& c : cases) {
    ANTCARD wire;
    wire.F1 = c.x1, wire.F2 = c.y1, wire.F3 = c.z1, wire.F4 = c.x2, wire.F5 = c.y2, wire.F6 = c.z2;
    EXPECT_EQ(TWireEdForm::KeepPointFor(wire), c.keep) << c.x1 << " " << c.y1 << " " << c.z1;
  }
}

}  // namespace
}  // namespace vorlix
