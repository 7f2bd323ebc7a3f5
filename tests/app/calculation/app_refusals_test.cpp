// Refusals say why: a model the chosen engine cannot calculate greys Start, and the reason
// is Start's tool tip and the last line of the engine memo until the model is mended; an
// engine choice the window refuses answers with a box that says why.
#include <QCheckBox>
#include <QRadioButton>
#include <functional>
#include <string>
#include <utility>

#include "app/dialogs/wr_radius_form.h"
#include "engine/refusal_reasons.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// Three wires 10 m up (tags 1 to 3) with the source in the middle of wire 2; the wire
// lines and the ground line are the rows' own.
QByteArray RefusalModelText(const char* first, const char* second, const char* third, const char* ground = "0,\t0") {
  return QByteArray("Refusals\r\n*\r\n14.15\r\n***Wires***\r\n3\r\n") + first + "\r\n" + second + "\r\n" + third +
         "\r\n***Source***\r\n1,\t1\r\nw2c,\t0,\t1\r\n***Load***\r\n0,\t1\r\n***Segmentation***\r\n800,\t80,\t2,\t2\r\n"
         "***G/H/M/R/AzEl/X***\r\n" +
         ground + ",\t0,\t50\r\n";
}

constexpr const char* kRefusedReflector = "-4.2,\t-5.35,\t10,\t-4.2,\t5.35,\t10,\t0.006";
constexpr const char* kRefusedDriven = "0,\t-5.08,\t10,\t0,\t5.08,\t10,\t0.006";
constexpr const char* kRefusedDirector = "3.2,\t-4.9,\t10,\t3.2,\t4.9,\t10,\t0.006";

class RefusalWindowTest : public PagesWindowTest {
 protected:
  static QString MemoLastLine(TMainWnd& window) { return MemoText(window).split('\n').last(); }

  // Start greyed, and the reason both where the user looks for it.
  static void ExpectRefused(TMainWnd& window, const QString& reason) {
    QPushButton* start = StartButton(window);
    // A check an edit asked for runs once the edit has settled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return start->toolTip() == reason; }, 2000)) << start->toolTip().toStdString();
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(MemoLastLine(window), reason) << MemoText(window).toStdString();
  }
  static void ExpectMended(TMainWnd& window, const QString& reason) {
    QPushButton* start = StartButton(window);
    // A typed value is checked once its keys have paused: Start then runs it and says nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return start->isEnabled() && start->toolTip().isEmpty(); }, 20000))
        << start->toolTip().toStdString();
    EXPECT_FALSE(MemoText(window).contains(reason)) << MemoText(window).toStdString();
  }

  static void ChooseNec2(TMainWnd& window) {
    QTest::mouseClick(Child<QRadioButton>(window, "NcRB"), Qt::LeftButton);
    ASSERT_TRUE(CalculationOf(window).NecEngineChosen());
  }
  // The wire page with the wire's row (0-based) chosen.
  static void ChooseWire(TMainWnd& window, int row) {
    ClickTab(window, kWireTab);
    ClickItem(List(window, "WrsLB"), row);
    ASSERT_EQ(WiresPageOf(window).Selected(), row + 1);
  }
  static void ToggleSource(TMainWnd& window) {
    ClickTab(window, kSourceTab);
    CheckListBox* sources = List(window, "SourceLB");
    sources->setFocus();
    QTest::keyClick(sources, Qt::Key_Return);
  }
};

struct RefusalRow {
  const char* name;
  QByteArray model;
  bool nec2;
  std::function<void(TMainWnd&)> spoil;  // what the user does to the model opened (may be nothing)
  QString reason;
  std::function<void(TMainWnd&)> mend;
};

TEST_F(RefusalWindowTest, StartSaysWhyItIsGreyedUntilTheModelIsMended) {
  const QByteArray good = RefusalModelText(kRefusedReflector, kRefusedDriven, kRefusedDirector);
  const QByteArray no_length =
      RefusalModelText(kRefusedReflector, kRefusedDriven, "3.2,\t4.9,\t10,\t3.2,\t4.9,\t10,\t0.006");
  // "Perfect" ground, the wires 1 m under it by the added height.
  const QByteArray sunk = RefusalModelText(kRefusedReflector, kRefusedDriven, kRefusedDirector, "1,\t-11");
  const QByteArray lying =
      RefusalModelText("-4.2,\t-5.35,\t0,\t-4.2,\t5.35,\t0,\t0.006", kRefusedDriven, kRefusedDirector, "1,\t0");
  const QByteArray no_radius =
      RefusalModelText("-4.2,\t-5.35,\t10,\t-4.2,\t5.35,\t10,\t0", "0,\t-5.08,\t10,\t0,\t5.08,\t10,\t0",
                       "3.2,\t-4.9,\t10,\t3.2,\t4.9,\t10,\t0");
  const auto nothing = [](TMainWnd&) {};
  const auto type_height = [](const char* height) {
    return [height](TMainWnd& window) { ModelWindowTest::TypeInto(Child<QComboBox>(window, "AntHeight"), height); };
  };
  // The third wire where the first is, its ends exchanged.
  const QByteArray on_another =
      RefusalModelText(kRefusedReflector, kRefusedDriven, "-4.2,\t5.35,\t10,\t-4.2,\t-5.35,\t10,\t0.006");
  const auto move_off = [](TMainWnd& window) {
    ChooseWire(window, 2);
    Type(Edit(window, "X1Ed"), "3.2");
  };
  const auto give_length = [](TMainWnd& window) {
    ChooseWire(window, 2);
    Type(Edit(window, "Y1Ed"), "-4.9");
  };
  const auto toggle_conductor = [](int row) {
    return [row](TMainWnd& window) {
      ChooseWire(window, row);
      Click(window, "WrEnbCB");
    };
  };
  // A radius for the source's wire in the radius dialog, then its "Conductor" box ticked.
  const auto give_radius = [](TMainWnd& window) {
    ChooseWire(window, 1);
    ASSERT_TRUE(WithDialog<TWrRadiusForm>([&] { QTest::mouseClick(Child<QLineEdit>(window, "RadEd"), Qt::LeftButton); },
                                          [](TWrRadiusForm& dialog) {
                                            TypeInto(Field(dialog, "REdit"), "3");
                                            PressOk(dialog);
                                          }));
    Click(window, "WrEnbCB");
  };

  const RefusalRow rows[] = {
      {"a wire of no length", no_length, false, nothing, "ZERO LENGTH WIRE. (No.3)", give_length},
      {"a wire of no length", no_length, true, nothing, "Wire 3 has zero length", give_length},
      {"a wire on another", on_another, false, nothing, "Wire 3 coincides with wire 1.", move_off},
      {"a wire on another", on_another, true, nothing, "Wire 3 coincides with wire 1.", move_off},
      {"an added height that sinks the antenna", sunk, false, nothing, "WIRE 1 IS UNDER GROUND. HEIGHT = -1.00 M",
       type_height("0")},
      {"an added height that sinks the antenna", sunk, true, nothing,
       "Wire 1 reaches below the ground, to z = -1.00 m with the added height: raise the antenna (\"Add Height\") or "
       "choose free space (ANTENNA EXTENDS BELOW GROUND)",
       type_height("0")},
      {"a wire lying on the ground", lying, false, nothing, "WIRE 1 IS UNDER GROUND. HEIGHT = 0.00 M",
       type_height("5")},
      {"a wire lying on the ground", lying, true, nothing,
       "Wire 1 lies in the ground plane (z = 0), where NEC-2 cannot calculate a wire: raise it, or choose free space "
       "(GEOMETRY DATA ERROR--SEGMENT LIES IN GROUND PLANE)",
       type_height("5")},
      {"every wire of radius 0", no_radius, false, nothing, kNoConductorReason, give_radius},
      {"every wire of radius 0", no_radius, true, nothing, kNoConductorReason, give_radius},
      {"the source unticked", good, false, ToggleSource, kNoActiveSourceReason, ToggleSource},
      {"the source unticked", good, true, ToggleSource, kNoActiveSourceReason, ToggleSource},
      {"the source's wire unticked", good, false, toggle_conductor(1),
       "Source 1 is on wire 2, whose \"Conductor\" box is unticked: tick it, or put the source on a calculated wire "
       "(PULSE NUMBER EXCEEDS NUMBER OF PULSES...)",
       toggle_conductor(1)},
      {"the source's wire unticked", good, true, toggle_conductor(1),
       "Source 1 is on wire 2, whose \"Conductor\" box is unticked: tick it, or put the source on a calculated wire "
       "(NO "
       "SEGMENT HAS AN ITAG OF 2)",
       toggle_conductor(1)},
  };
  for (const RefusalRow& row : rows) {
    SCOPED_TRACE(std::string(row.name) + (row.nec2 ? " (NEC-2)" : " (MININEC)"));
    auto window = StartWindow();
    ASSERT_TRUE(window->OpenModelFile(WriteModelText("refused.pzl", row.model)));
    if (row.nec2) ChooseNec2(*window);
    row.spoil(*window);
    ExpectRefused(*window, row.reason);
    row.mend(*window);
    ExpectMended(*window, row.reason);
  }
}

// A deck that neither engine calculates opens with Start greyed and the reason as the memo's
// last line, with either engine chosen: two wires in one place (or one along a part of the
// other) once ran to Z = 0, a plane wave for up to an hour, a source of 0 V and a radius of
// 1e155 m to a failure at the run's end, a frequency of 1e-300 MHz to a MININEC run at 299.8
// MHz, and a conductivity load on a wire of 1e-20 m to failures naming neither.
TEST_F(RefusalWindowTest, ADeckNeitherEngineCalculatesOpensWithItsReason) {
  const struct {
    const char* file;
    QByteArray cards;
    QString reason;
  } decks[] = {
      {"coincident.nec",
       "CM two coincident wires\nCE\nGW 1 9 0 0 -10 0 0 10 0.001\nGW 2 9 0 0 -10 0 0 10 0.001\nGE 0\n"
       "EX 0 2 5 0 1 0\nFR 0 1 0 0 7.1 0\nEN\n",
       "Wire 2 coincides with wire 1."},
      {"plane_wave.nec",
       "CM plane wave\nCE\nGW 1 191 0 0 -10 0 0 10 0.001\nGE 0\nEX 1 1000 1000 0 0 0 0 1 1 0\n"
       "FR 0 1 0 0 14 0\nEN\n",
       "Source 1 is a plane wave (EX type 1), which this program does not calculate: it calculates voltage sources "
       "(EX types 0 and 5) only."},
      {"along.nec",
       "CM a wire along the middle of the dipole\nCE\nGW 1 21 0 -5.14 10 0 5.14 10 0.001\n"
       "GW 2 5 0 -2 10 0 2 10 0.001\nGE 0\nEX 0 1 11 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n",
       "Wire 2 lies along wire 1."},
      {"no_voltage.nec",
       "CM a source of 0 V\nCE\nGW 1 21 0 -5.14 10 0 5.14 10 0.001\nGE 0\nEX 0 1 11 0 0 0\nFR 0 1 0 0 14.15 0\nEN\n",
       "Source 1 has a voltage of 0 V: the antenna takes no power, so there is nothing to calculate; give the source "
       "a voltage."},
      {"huge_radius.nec",
       "CM a radius of 1e155 m\nCE\nGW 1 21 0 -5.14 10 0 5.14 10 1e155\nGE 0\nEK\nEX 0 1 11 0 1 0\n"
       "FR 0 1 0 0 14.15 0\nEN\n",
       "Wire 1: R = 1e+155 m is not less than half the wavelength (10.594 m)."},
      // 0 in MININEC's single precision, which once read it as "0 means 299.8 MHz".
      {"far_too_low.nec",
       "CM a 10 m dipole at 1e-300 MHz\nCE\nGW 1 11 0 -5 10 0 5 10 0.001\nGE 0\nEX 0 1 6 0 1 0\n"
       "FR 0 1 0 0 1e-300 0\nEN\n",
       "The frequency 1e-300 MHz is outside 1e-17..1e+20 MHz, where the engines calculate."},
      {"thin_lossy.nec",
       "CM a 10 m dipole of radius 1e-20 m with a conductivity load of 1e-4 S/m\nCE\n"
       "GW 1 11 0 -5 10 0 5 10 1e-20\nGE 0\nEX 0 1 6 0 1 0\nLD 5 1 0 0 1e-4\nFR 0 1 0 0 14.2 0\nEN\n",
       "Load 1 (wire 1): wire 1 of radius 1e-20 m has 3.18e+43 ohm per metre at 0.0001 S/m, more than the 3.18e+15 "
       "ohm per metre a run carries"},
  };
  for (const auto& deck : decks) {
    SCOPED_TRACE(deck.file);
    auto window = StartWindow();
    const QString file = WriteModelText(deck.file, deck.cards);
    OpenThroughMenu(*window, dialogs_, file);
    ASSERT_EQ(window->CurrentModelFile(), file);
    ASSERT_TRUE(CalculationOf(*window).NecEngineChosen());
    ExpectRefused(*window, deck.reason);
    QTest::mouseClick(Child<QRadioButton>(*window, "MinNRB"), Qt::LeftButton);
    ASSERT_FALSE(CalculationOf(*window).NecEngineChosen());
    ExpectRefused(*window, deck.reason);
  }
}

// A hub of thousands of one-segment radials made by a GR card: each engine refuses it for its
// own cause. NEC-2 joins ends a thousandth of a segment's length apart: from about 6300 radials
// of one segment the outer ends of neighbours lie closer than that, and NEC-2 would join them
// one beside the next in a chain (one that does not close at 6500, and closes round the whole
// circle at 9000); at 12000 the model makes more wires than the program numbers. MININEC's own
// division of the radials needs more wires than it calculates.
TEST_F(RefusalWindowTest, AHubOfThousandsOfRadialsIsRefusedForItsCause) {
  const auto hub = [](int radials) {
    return QByteArray("CM a hub of radials of one 2 m segment\nCE\nGW 1 1 0 0 10 2 0 10 0.001\nGR 1 ") +
           QByteArray::number(radials) + "\nGE 0\nEX 0 1 1 0 1 0\nFR 0 1 0 0 14.2 0\nEN\n";
  };
  const QString mininec_divides =
      "Too mauch wires! MININEC divides the model's %1 wires into wires of its own, graded toward their ends, more "
      "than the 10000 it calculates: use fewer wires, or NEC-2.";
  const struct {
    int radials;
    QString nec2;
    QString mininec;
  } hubs[] = {
      {6500,
       "Wires 20 and 21 end 0.00193 m apart, within the 0.002 m (a thousandth of a segment's length) at which NEC-2 "
       "joins segment ends: so joined one beside the next, 37 ends up to 0.0696 m apart would make one junction. Move "
       "the ends apart, or give the wires more segments (shorter segments join only closer ends).",
       mininec_divides.arg(6500)},
      {9000,
       "Wires 7593 and 7594 end 0.0014 m apart, within the 0.002 m (a thousandth of a segment's length) at which "
       "NEC-2 joins segment ends: so joined one beside the next, 9000 ends up to 4 m apart would make one junction. "
       "Move the ends apart, or give the wires more segments (shorter segments join only closer ends).",
       mininec_divides.arg(9000)},
      {12000,
       "The model makes 12000 wires (copies included, an arc or a helix one wire), more than the 10000 the program "
       "numbers: use fewer wires or copies (GEOMETRY DATA CARD ERROR: MORE WIRES THAN THE PROGRAM HOLDS, WIRES MUST "
       "NOT EXCEED 10000)",
       "Too mauch wires! The model makes 12000 wires (copies and the pieces of arcs and helices included); MININEC "
       "calculates at most 10000."},
  };
  for (const auto& h : hubs) {
    SCOPED_TRACE(h.radials);
    auto window = StartWindow();
    const QString file = WriteModelText("hub.nec", hub(h.radials));
    OpenThroughMenu(*window, dialogs_, file);
    ASSERT_EQ(window->CurrentModelFile(), file);
    ASSERT_TRUE(CalculationOf(*window).NecEngineChosen());
    ExpectRefused(*window, h.nec2);
    QTest::mouseClick(Child<QRadioButton>(*window, "MinNRB"), Qt::LeftButton);
    ASSERT_FALSE(CalculationOf(*window).NecEngineChosen());
    ExpectRefused(*window, h.mininec);
  }
}

// A wire that is not calculated decides nothing: the Yagi raised 10 m by the added height, and
// a wire added 2 m under the ground with its "Conductor" box unticked, is calculated over the
// ground by either engine; no refusal names a wire.
TEST_F(RefusalWindowTest, AWireNotCalculatedUnderTheGroundDecidesNothing) {
  const struct {
    const char* engine;
    const char* ground;
  } cases[] = {{"MinNRB", "CalcSel2"}, {"NcRB", "CalcSel4"}};  // "Mininec", "Real S/N"
  for (const auto& c : cases) {
    SCOPED_TRACE(c.engine);
    auto window = OpenOnPage("yagi3.pzl", kWireTab);
    QTest::mouseClick(Child<QRadioButton>(*window, c.engine), Qt::LeftButton);
    // The added height is offered over a ground: "Perfect" first, the ground chosen once the
    // Yagi is raised off the ground plane.
    QTest::mouseClick(Child<QRadioButton>(*window, "CalcSel1"), Qt::LeftButton);
    ModelWindowTest::TypeInto(Child<QComboBox>(*window, "AntHeight"), "10");
    QTest::mouseClick(Child<QRadioButton>(*window, c.ground), Qt::LeftButton);
    ChooseWire(*window, 2);
    Popup(*window, List(*window, "WrsLB"), "Wr1");  // "Add wire", after the director
    ASSERT_EQ(window->AntDef().ElementCount, 4);
    ASSERT_EQ(WiresPageOf(*window).Selected(), 4);
    const std::pair<const char*, const char*> ends[] = {{"X1Ed", "-1"}, {"Y1Ed", "0"}, {"Z1Ed", "-12"},
                                                        {"X2Ed", "1"},  {"Y2Ed", "0"}, {"Z2Ed", "-12"}};
    for (const auto& [box, value] : ends) Type(Edit(*window, box), value);
    Click(*window, "WrEnbCB");
    ASSERT_FALSE(Child<QCheckBox>(*window, "WrEnbCB")->isChecked());
    const ANTDEF& model = window->AntDef();
    ASSERT_EQ(model.Elements[3].Flag, 0);
    ASSERT_DOUBLE_EQ(model.Elements[3].F3 + model.Env.AntHeight, -2.0);
    ASSERT_EQ(model.Env.GroundType, c.ground == std::string("CalcSel2") ? GroundType::Mininec : GroundType::RealSN);

    QPushButton* start = StartButton(*window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isEnabled(); }, 20000)) << start->toolTip().toStdString();
    EXPECT_TRUE(start->toolTip().isEmpty()) << start->toolTip().toStdString();
    EXPECT_DOUBLE_EQ(model.LowestZ, 10.0);
    ASSERT_TRUE(RunCalculation(*window)) << MemoText(*window).toStdString();
    for (const char* refusal : {"UNDER GROUND", "BELOW GROUND"})
      EXPECT_FALSE(MemoText(*window).contains(refusal)) << MemoText(*window).toStdString();
    ForgetTheChanges(*window);
  }
}

// A new model has nothing to calculate; each step of building one says what it still lacks.
TEST_F(RefusalWindowTest, ANewModelSaysWhatItLacksUntilItCanBeCalculated) {
  auto window = StartWindow();
  ExpectRefused(*window, kNoWiresReason);
  ClickTab(*window, kWireTab);
  Popup(*window, List(*window, "WrsLB"), "Wr1");
  ASSERT_EQ(window->AntDef().ElementCount, 1);
  ExpectRefused(*window, kNoSourceReason);
  ClickTab(*window, kSourceTab);
  Popup(*window, List(*window, "SourceLB"), "Sr1");
  ASSERT_EQ(window->AntDef().SourceCount, 1);
  ExpectMended(*window, kNoSourceReason);  // a new source comes ticked
  ToggleSource(*window);
  ExpectRefused(*window, kNoActiveSourceReason);
  ToggleSource(*window);
  ExpectMended(*window, kNoActiveSourceReason);
}

// MININEC calculates no transmission lines or networks: choosing it for a model with a
// ticked line is refused with the reason, and so is any engine choice while an engine
// call runs.
TEST_F(RefusalWindowTest, ARefusedEngineChoiceSaysWhy) {
  auto window = OpenOnPage("yagi3_tuned.vxq", kLineTab);
  ASSERT_TRUE(CalculationOf(*window).NecEngineChosen());
  CheckListBox* lines = List(*window, "NTTLLB");
  ASSERT_EQ(lines->count(), 1);
  lines->item(0)->setCheckState(Qt::Checked);
  ASSERT_EQ(window->AntDef().Lines[0].Flag, 1);
  auto* mininec = Child<QRadioButton>(*window, "MinNRB");
  {
    MessageBoxAnswers boxes;
    QTest::mouseClick(mininec, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Texts().isEmpty(); }, 2000));
    EXPECT_EQ(boxes.Texts(), QStringList{"Transmission lines and networks need the NEC-2 engine: TL0 is ticked."});
    EXPECT_EQ(boxes.Titles(), QStringList{"Info"});
  }
  EXPECT_TRUE(CalculationOf(*window).NecEngineChosen());
  EXPECT_TRUE(Child<QRadioButton>(*window, "NcRB")->isChecked());
  {
    // During an engine call the engine switch is locked with the window.
    MessageBoxAnswers boxes;
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([] {});
    EXPECT_FALSE(mininec->isEnabled());
    QTest::mouseClick(mininec, Qt::LeftButton);
    QTest::qWait(100);
    EXPECT_TRUE(boxes.Texts().isEmpty());
  }
  EXPECT_TRUE(mininec->isEnabled());
  EXPECT_TRUE(CalculationOf(*window).NecEngineChosen());

  // Without a ticked line MININEC is taken, without a word.
  lines->item(0)->setCheckState(Qt::Unchecked);
  ASSERT_EQ(window->AntDef().Lines[0].Flag, 0);
  MessageBoxAnswers boxes;
  QTest::mouseClick(mininec, Qt::LeftButton);
  EXPECT_FALSE(CalculationOf(*window).NecEngineChosen());
  EXPECT_TRUE(boxes.Texts().isEmpty());
}

}  // namespace
}  // namespace vorlix
