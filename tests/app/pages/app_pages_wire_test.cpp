// The wire page: selecting, editing in place, OK and Reset, spin buttons, the pop-up menu's
// add, delete and check commands, and the refusals (no wire, garbage, engine busy).
#include <QFileInfo>
#include <QListWidget>
#include <QToolBar>
#include <cmath>

#include "app/pages/wire_page.h"
#include "app/view_windows/expl_form.h"
#include "model/document/document.h"
#include "model/records/job_settings.h"
#include "model/wires/real_wires.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

TEST_F(PagesWindowTest, TypedCoordinatesEditTheWireAtOnceAndOkConfirms) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  const ANTDEF& model = window->AntDef();
  CalculationOf(*window).CalTrgBtnClick();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(*window).CalculationRunning(); }, 60000));
  ASSERT_TRUE(window->Doc().ResultsAreCurrent());
  ForgetTheChanges(*window);

  CheckListBox* wires = List(*window, "WrsLB");
  ClickItem(wires, 0);
  EXPECT_EQ(WiresPageOf(*window).Selected(), 1);
  EXPECT_EQ(Edit(*window, "X1Ed")->text(), "-4.2");
  EXPECT_EQ(Edit(*window, "LengEd")->text(), "10.7");
  EXPECT_EQ(Child<QLineEdit>(*window, "RadEd")->text(), "6.0");  // millimetres
  EXPECT_FALSE(Child<QPushButton>(*window, "OKEdBtn")->isEnabled());

  Type(Edit(*window, "Z2Ed"), "1");
  EXPECT_DOUBLE_EQ(Element(*window, 0).F6, 1.0);
  EXPECT_EQ(model.Modified, 1);                     // set by the keystroke itself
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());  // the run belongs to the old wire
  EXPECT_TRUE(WiresPageOf(*window).EditPending());
  EXPECT_TRUE(Child<QPushButton>(*window, "OKEdBtn")->isEnabled());
  EXPECT_EQ(Edit(*window, "LengEd")->text(), "10.7466");  // rewritten in 4 decimals
  EXPECT_EQ(wires->item(0)->text(), "W001  L = 10.747(m)");

  Click(*window, "OKEdBtn");
  EXPECT_FALSE(WiresPageOf(*window).EditPending());
  EXPECT_FALSE(Child<QPushButton>(*window, "OKEdBtn")->isEnabled());
  EXPECT_DOUBLE_EQ(model.WireBackup.F6, 1.0);  // a new backup of the wire as it now is
}

TEST_F(PagesWindowTest, TextThatIsNoNumberLeavesTheModelByteIdentical) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  ClickItem(List(*window, "WrsLB"), 1);
  const std::string before = ModelImage(*window);
  for (const char* edit : {"X1Ed", "Y2Ed", "Z1Ed"}) {
    for (const char* keys : {"-", ".", "-."}) {
      Type(Edit(*window, edit), keys);
      EXPECT_EQ(ModelImage(*window), before) << edit << " " << keys;
      EXPECT_TRUE(Edit(*window, edit)->Invalid()) << edit << " " << keys;
    }
    Edit(*window, edit)->insert("1e999");  // pasted
    EXPECT_EQ(ModelImage(*window), before) << edit;
  }
  EXPECT_EQ(window->AntDef().Modified, 0);
  EXPECT_FALSE(WiresPageOf(*window).EditPending());
}

TEST_F(PagesWindowTest, KeepConnectedDragsTheTouchingEndsAndResetTakesThemBack) {
  auto window = OpenOnPage("vertical_radials.vxq", kWireTab);
  const std::string before = ModelImage(*window);
  ClickItem(List(*window, "WrsLB"), 0);
  Click(*window, "ChkWith");
  Type(Edit(*window, "Z1Ed"), "3.5");
  for (int radial = 1; radial <= 4; ++radial) EXPECT_DOUBLE_EQ(Element(*window, radial).F3, 3.5) << radial;
  EXPECT_DOUBLE_EQ(Element(*window, 1).F6, 3.0);  // the far ends stay

  Click(*window, "CancEdBtn");
  EXPECT_EQ(ModelImage(*window), before);
  EXPECT_FALSE(WiresPageOf(*window).EditPending());
  EXPECT_TRUE(Child<QCheckBox>(*window, "ChkWith")->isChecked());
  EXPECT_EQ(Edit(*window, "Z1Ed")->text(), "3.0");

  Type(Edit(*window, "Z1Ed"), "2.5");
  Click(*window, "OKEdBtn");
  for (int radial = 1; radial <= 4; ++radial) EXPECT_DOUBLE_EQ(Element(*window, radial).F3, 2.5) << radial;
  EXPECT_DOUBLE_EQ(window->Doc().TheRealWires().Wires[1].End1().Z, 2.5);  // the real wires follow on OK

  // Without "Keep connect." the touching ends stay where they are.
  Click(*window, "ChkWith");
  Type(Edit(*window, "Z1Ed"), "2");
  EXPECT_DOUBLE_EQ(Element(*window, 1).F3, 2.5);
}

// An elevated ground plane: a vertical from 10 m up and four horizontal radials of 11
// segments at its base, at 14.15 MHz over real ground.
constexpr const char* kGroundPlaneDeck =
    "CM gp4: elevated ground plane, base 10 m, four horizontal radials, 14.15 MHz, real ground\n"
    "CE\n"
    "GW 1 11 0 0 10 0 0 15.085 0.001\n"
    "GW 2 11 0 0 10 5.297 0 10 0.001\n"
    "GW 3 11 0 0 10 0 5.297 10 0.001\n"
    "GW 4 11 0 0 10 -5.297 0 10 0.001\n"
    "GW 5 11 0 0 10 0 -5.297 10 0.001\n"
    "GE 1\n"
    "GN 2 0 0 0 13 0.005\n"
    "EX 0 1 1 0 1 0\n"
    "FR 0 1 0 0 14.15 0\n"
    "EN\n";

// The vertical's base typed from 10 to 12 m with "Keep connect.": each radial, dragged to slope
// from 12 down to 10 m (5.662 m), is segmented for that length as a wire typed so directly
// (80 per wavelength: 21), not for a length it passed through on the way (39 at 1 m).
TEST_F(PagesWindowTest, WiresThatFollowAKeptConnectionAreSegmentedForTheirNewLength) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(WriteModelText("gp4.nec", kGroundPlaneDeck)));
  ClickTab(*window, kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  Click(*window, "ChkWith");
  Type(Edit(*window, "Z1Ed"), "12");
  Click(*window, "OKEdBtn");
  ASSERT_DOUBLE_EQ(Element(*window, 1).F3, 12.0);
  for (int radial = 1; radial <= 4; ++radial) EXPECT_EQ(Element(*window, radial).I2, 21) << radial;
  EXPECT_EQ(Element(*window, 0).I2, 11);  // the vertical, now 3.085 m
  EXPECT_EQ(window->Doc().TheRealWires().SegmentTotal, 11 + 4 * 21);
}

TEST_F(PagesWindowTest, SpinStepsFollowTheCaretAndWrap) {
  auto window = OpenOnPage("dipole.vxq", kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  NumericEdit* y1 = Edit(*window, "Y1Ed");
  ASSERT_EQ(y1->text(), "-5.14");
  struct Case {
    int caret;
    double step;
  };
  // "-5.14": before the minus the place is tens (limited to 10); at the end thousandths.
  for (const Case& c : {Case{0, 10.0}, Case{1, 1.0}, Case{3, 0.1}, Case{5, 0.001}}) {
    ClickAtCaret(y1, c.caret);
    EXPECT_DOUBLE_EQ(WiresPageOf(*window).CoordinateStep(3), c.step) << c.caret;
  }
  Spin(*window, "Y1UD", UpDownPair::kUp);
  EXPECT_EQ(y1->text(), "-5.1390");
  EXPECT_DOUBLE_EQ(Element(*window, 0).F2, -5.139);
  EXPECT_DOUBLE_EQ(Element(*window, 0).F5, 5.14);

  // Both ends of an axis together.
  Click(*window, "XGChB");
  Spin(*window, "X1UD", UpDownPair::kDown);
  EXPECT_DOUBLE_EQ(Element(*window, 0).F1, -0.1);
  EXPECT_DOUBLE_EQ(Element(*window, 0).F4, -0.1);

  Click(*window, "PolarRB");
  EXPECT_TRUE(Child<QWidget>(*window, "PolarPan")->isVisible());
  EXPECT_FALSE(Child<QWidget>(*window, "DecPan")->isVisible());
  struct AngleCase {
    const char* edit;
    const char* spin;
    const char* typed;
    int direction;
    const char* shown;
  };
  const AngleCase angles[] = {{"AzEd", "AzUD", "355", UpDownPair::kUp, "5.0"},
                              {"AzEd", "AzUD", "-355", UpDownPair::kDown, "-5.0"},
                              {"ElevEd", "ElevUD", "80", UpDownPair::kUp, "90.0"}};
  for (const AngleCase& a : angles) {
    Type(Edit(*window, a.edit), a.typed);
    Spin(*window, a.spin, a.direction);
    EXPECT_EQ(Edit(*window, a.edit)->text(), a.shown) << a.typed;
  }
  ClickAtCaret(Edit(*window, "AzEd"), 4);  // a step below 0.1 is not taken for angles
  EXPECT_DOUBLE_EQ(WiresPageOf(*window).PolarStep(8), 0.1);

  const double length = window->AntDef().WireLength(0);
  Spin(*window, "LengUD", UpDownPair::kUp);  // 0.1 at start
  EXPECT_NEAR(window->AntDef().WireLength(0), length + 0.1, 1e-9);
  Type(Edit(*window, "LengEd"), "0.05");
  Spin(*window, "LengUD", UpDownPair::kDown);  // not down to zero
  EXPECT_NEAR(window->AntDef().WireLength(0), 0.05, 1e-9);
}

// The Polar boxes hold the azimuth from +X and an "Elevation" from +Z: the horizontal dipole
// shows 90, and 30 typed tilts it 60 degrees above the horizon, as the boxes' tool tips say
// where the user types. (The tips were empty, and everywhere else an elevation is the angle
// above the horizon.)
TEST_F(PagesWindowTest, ThePolarBoxesSayWhereTheirAnglesAreMeasuredFrom) {
  auto window = StartWindow();
  OpenThroughMenu(*window, dialogs_, Example("dipole.vxq"));
  ClickTab(*window, kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  Click(*window, "PolarRB");
  NumericEdit* elevation = Edit(*window, "ElevEd");
  EXPECT_EQ(elevation->text(), "90.0");
  EXPECT_EQ(elevation->toolTip(),
            "Angle from +Z (the zenith), in degrees: 90 for a horizontal wire, 0 for a vertical one");
  EXPECT_EQ(Edit(*window, "AzEd")->toolTip(), "Azimuth: the angle from +X towards +Y, in degrees");
  const double length = window->AntDef().WireLength(0);
  Type(elevation, "30");
  const ANTCARD& wire = Element(*window, 0);
  EXPECT_NEAR(std::fabs(wire.F6 - wire.F3), length * std::cos(30.0 * 3.141592653589793 / 180.0), 1e-6);
  ForgetTheChanges(*window);
}

TEST_F(PagesWindowTest, WithoutAStraightWireThePanelsActOnNothing) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  EXPECT_FALSE(Child<QWidget>(*window, "DecPan")->isEnabled());
  EXPECT_FALSE(Child<QWidget>(*window, "RadEd")->isEnabled());
  const std::string before = ModelImage(*window);
  Spin(*window, "X1UD", UpDownPair::kUp);
  WiresPageOf(*window).X1EdChange(1, 3.0);  // as a stray change would arrive
  EXPECT_EQ(ModelImage(*window), before);

  // "Un&select" confirms a pending edit first.
  CheckListBox* wires = List(*window, "WrsLB");
  ClickItem(wires, 2);
  Type(Edit(*window, "X2Ed"), "4");
  Popup(*window, wires, "Wr11");
  EXPECT_EQ(WiresPageOf(*window).Selected(), 0);
  EXPECT_FALSE(WiresPageOf(*window).EditPending());
  EXPECT_DOUBLE_EQ(Element(*window, 2).F4, 4.0);
  EXPECT_TRUE(Edit(*window, "X2Ed")->text().isEmpty());
  EXPECT_FALSE(Child<QWidget>(*window, "DecPan")->isEnabled());
}

TEST_F(PagesWindowTest, TabChangesConfirmOrKeepAPendingEdit) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  ClickItem(List(*window, "WrsLB"), 0);
  Type(Edit(*window, "X1Ed"), "-4");
  ClickTab(*window, kLineTab);
  EXPECT_TRUE(WiresPageOf(*window).EditPending());
  ClickTab(*window, 0);
  EXPECT_TRUE(WiresPageOf(*window).EditPending());
  ClickTab(*window, kSourceTab);
  EXPECT_FALSE(WiresPageOf(*window).EditPending());
  EXPECT_EQ(List(*window, "SourceLB")->ItemIndex(), 0);
  ClickTab(*window, kWireTab);
  EXPECT_EQ(List(*window, "WrsLB")->ItemIndex(), 0);
}

TEST_F(PagesWindowTest, EveryModelLoadEndsAPendingWireEditAndClearsTheSelection) {
  struct Case {
    const char* name;
    std::function<void(TMainWnd&, ScriptedFileDialogs&, const QString&)> load;
  };
  const Case cases[] = {
      {"File > Open", [](TMainWnd& window, ScriptedFileDialogs& dialogs,
                         const QString& next) { OpenThroughMenu(window, dialogs, next); }},
      {"New",
       [](TMainWnd& window, ScriptedFileDialogs&, const QString&) { window.Commands()[Command::New]->trigger(); }},
      {"Reopen",
       [](TMainWnd& window, ScriptedFileDialogs&, const QString& next) {
         QAction* item = window.Commands().recent_items[1];
         ASSERT_EQ(item->data().toString(), next);
         item->trigger();
       }},
      {"explorer preview",
       [](TMainWnd& window, ScriptedFileDialogs&, const QString& next) {
         QTest::mouseClick(
             window.findChild<QToolBar*>("ToolBar1")->widgetForAction(window.Commands()[Command::Explorer]),
             Qt::LeftButton);
         ASSERT_NE(window.Explorer(), nullptr);
         QListWidget* files = window.Explorer()->FileList();
         const QList<QListWidgetItem*> found = files->findItems(QFileInfo(next).fileName(), Qt::MatchExactly);
         ASSERT_EQ(found.size(), 1);
         QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
         ASSERT_EQ(window.CurrentModelFile(), next);
       }},
  };
  const QString next = Example("dipole.vxq");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = StartWindow();
    ASSERT_TRUE(window->OpenModelFile(next));  // in the recent list behind the Yagi
    ASSERT_TRUE(window->OpenModelFile(Example("yagi3.vxq")));
    ClickTab(*window, kWireTab);
    ClickItem(List(*window, "WrsLB"), 0);
    Type(Edit(*window, "Z2Ed"), "1");
    ASSERT_TRUE(WiresPageOf(*window).EditPending());
    {
      MessageBoxAnswers answers({QMessageBox::No});  // the Yagi's edit is not saved
      c.load(*window, dialogs_, next);
    }
    ClickTab(*window, kWireTab);
    EXPECT_FALSE(WiresPageOf(*window).EditPending());
    EXPECT_EQ(WiresPageOf(*window).Selected(), 0);
    EXPECT_EQ(List(*window, "WrsLB")->ItemIndex(), -1);
    EXPECT_FALSE(Child<QPushButton>(*window, "CancEdBtn")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*window, "OKEdBtn")->isEnabled());
    EXPECT_EQ(window->AntDef().Modified, 0);
    // Neither Reset nor choosing a wire of the new model brings the old edit back.
    const std::string loaded = ModelImage(*window);
    Click(*window, "CancEdBtn");
    if (window->AntDef().ElementCount > 0) ClickItem(List(*window, "WrsLB"), 0);
    EXPECT_EQ(ModelImage(*window), loaded);
    EXPECT_EQ(window->AntDef().Modified, 0);
    if (window->Explorer() != nullptr) window->Explorer()->CloseWithoutChoice();
  }
}

TEST_F(PagesWindowTest, AddAndDeleteAWireCarryingASourceAndALoad) {
  auto window = OpenOnPage("dipole.vxq", kWireTab);
  const ANTDEF& model = window->AntDef();
  CheckListBox* wires = List(*window, "WrsLB");
  ClickItem(wires, 0);
  ClickTab(*window, kLoadTab);
  Popup(*window, List(*window, "LoadsLB"), "Ld1");
  ASSERT_EQ(model.LoadCount, 1);
  EXPECT_EQ(List(*window, "LoadsLB")->count(), 1);
  EXPECT_EQ(List(*window, "LoadsLB")->item(0)->text(), "L1  RLC ser");

  ClickTab(*window, kWireTab);
  ForgetTheChanges(*window);
  Popup(*window, wires, "Wr1");  // the last item chosen: appended
  ASSERT_EQ(model.ElementCount, 2);
  EXPECT_EQ(wires->count(), 2);
  EXPECT_EQ(WiresPageOf(*window).Selected(), 2);
  EXPECT_EQ(model.Modified, 1);
  EXPECT_EQ(model.Sources[0].I2, 1);  // still on the first wire

  ClickItem(wires, 0);
  {
    MessageBoxAnswers yes({QMessageBox::Yes});  // its source and load go with it
    Popup(*window, wires, "Wr2");
    EXPECT_EQ(yes.Texts(), QStringList{"Deleting W001 also deletes S1, L1 (on that wire). Delete W001 and S1, L1?"});
  }
  EXPECT_EQ(model.ElementCount, 1);
  EXPECT_EQ(model.SourceCount, 0);
  EXPECT_EQ(model.LoadCount, 0);
  EXPECT_EQ(wires->count(), 1);
  EXPECT_EQ(List(*window, "SourceLB")->count(), 0);
  EXPECT_EQ(List(*window, "LoadsLB")->count(), 0);
  EXPECT_EQ(wires->ItemIndex(), -1);  // deleting item 0 leaves no selection
  EXPECT_EQ(WiresPageOf(*window).Selected(), 0);

  // With no selection on a non-empty model "Add wire" does nothing.
  Popup(*window, wires, "Wr1");
  EXPECT_EQ(model.ElementCount, 1);
}

TEST_F(PagesWindowTest, CheckCommandsCountTheMarksAndARefillKeepsThem) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  const ANTDEF& model = window->AntDef();
  CheckListBox* wires = List(*window, "WrsLB");
  EXPECT_FALSE(PopupItemEnabled(*window, wires, "Wr4"));
  ClickItem(wires, 1);
  struct Step {
    const char* item;
    int count;
    std::array<int, 3> marks;
  };
  const Step steps[] = {{"Wr6", 2, {0, 1, 1}},   // "Chek" / "Up": from the item to the last
                        {"Wr5", 3, {1, 1, 1}},   // "Chek" / "All"
                        {"Wr10", 1, {0, 0, 1}},  // "Uncheck" / "Down": to item 0
                        {"Wr7", 3, {1, 1, 1}},   // "Chek" / "Down": adds the two unchecked
                        {"Wr8", 0, {0, 0, 0}}};  // "Uncheck" / "All"
  for (const Step& s : steps) {
    Popup(*window, wires, s.item);
    EXPECT_EQ(WiresPageOf(*window).CheckedWires(), s.count) << s.item;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(wires->Checked(i), s.marks[static_cast<std::size_t>(i)] != 0) << s.item << " " << i;
      EXPECT_EQ(Element(*window, i).I4, s.marks[static_cast<std::size_t>(i)]) << s.item << " " << i;
      EXPECT_EQ(WiresPageOf(*window).CheckByte(i), s.marks[static_cast<std::size_t>(i)]);
    }
  }
  EXPECT_FALSE(PopupItemEnabled(*window, wires, "Wr4"));

  // Enter toggles the chosen item's mark; the mark is stored and a refill shows it again.
  wires->setFocus();
  QTest::keyClick(wires, Qt::Key_Return);
  EXPECT_TRUE(wires->Checked(1));
  EXPECT_EQ(WiresPageOf(*window).CheckedWires(), 1);
  EXPECT_EQ(model.Modified, 1);
  EditModel(*window, [](ANTDEF&) {});
  EXPECT_TRUE(wires->Checked(1));
  EXPECT_EQ(WiresPageOf(*window).CheckByte(1), 1);
  EXPECT_EQ(WiresPageOf(*window).CheckedWires(), 1);
}

TEST_F(PagesWindowTest, DuringAnEngineCallThePageChangesNothing) {
  auto window = OpenOnPage("yagi3.vxq", kWireTab);
  CheckListBox* wires = List(*window, "WrsLB");
  ClickItem(wires, 0);
  const std::string before = ModelImage(*window);
  {
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    Type(Edit(*window, "X1Ed"), "1");
    Spin(*window, "Z2UD", UpDownPair::kUp);
    Click(*window, "WrEnbCB");
    for (const char* item : {"Wr1", "Wr2", "Wr5", "Wr8"}) Popup(*window, wires, item);
    QTest::keyClick(wires, Qt::Key_Return);
    EXPECT_EQ(ModelImage(*window), before);
    EXPECT_EQ(Edit(*window, "X1Ed")->text(), "-4.2");  // the box shows the model again
    EXPECT_FALSE(wires->Checked(0));
  }
  EXPECT_EQ(window->AntDef().Modified, 0);
}

}  // namespace
}  // namespace vorlix
