// What a run tells beside its results where the method is not to be trusted, and the
// elevation of the maximum, as a user meets them in the window: the memo's line after the
// impedances when the segmentation is beyond the engine's limits at the calculation
// frequency, NEC-2 meets steps of diameter along a wire or a source lies at an open wire
// end, and the summary in the 2-D
// far-field window's data box.
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>

#include "model/results/result_history.h"
#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "tests/views/farfield_window_driver.h"
#include "views/draw_graph.h"
#include "views/far_field_2d_window.h"

namespace vorlix {
namespace {

constexpr const char* kEngineWarningsDiameterStep =
    "NEC-2 results on wires with diameter steps are unreliable; the MININEC engine handles tapered wires.";

class EngineWarningsWindowTest : public ModelWindowTest {
 protected:
  void TearDown() override {
    if (window_) {
      test::CloseAndDelete(ViewWindowsOf(*window_).FarField2DWindow());
      ForgetTheChanges(*window_);  // a typed frequency is not to be saved
      EXPECT_TRUE(CloseWindow(*window_));
    }
    ModelWindowTest::TearDown();
  }

  void Open(const char* example) {
    const QString path = Example(example);
    OpenThroughMenu(*window_, dialogs_, path);
    ASSERT_EQ(window_->CurrentModelFile(), path);
  }

  // Chooses the engine by its radio button and presses Start; the memo's lines after the
  // run. A run of thousands of pulses lasts a while on a loaded machine.
  QStringList RunWith(const char* engine_button) {
    QTest::mouseClick(Child<QRadioButton>(*window_, engine_button), Qt::LeftButton);
    EXPECT_TRUE(Child<QRadioButton>(*window_, engine_button)->isChecked());
    const int runs = window_->Doc().SuccessfulRuns();
    QTest::mouseClick(StartButton(*window_), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(*window_).CalculationRunning(); }, 240000));
    EXPECT_EQ(window_->Doc().SuccessfulRuns(), runs + 1) << MemoText(*window_).toStdString();
    return MemoText(*window_).split('\n');
  }

  // The memo's lines from the one after the last impedance line that say the results are
  // unreliable, one text.
  static std::string UnreliableLines(const QStringList& memo) {
    const qsizetype impedance = memo.lastIndexOf(QRegularExpression("^Z[0-9]+ = .* Ohm$"));
    EXPECT_GE(impedance, 0) << memo.join('\n').toStdString();
    QStringList lines;
    for (qsizetype i = impedance + 1; i < memo.size() && memo[i].contains(" unreliable"); ++i) lines << memo[i];
    return lines.join('\n').toStdString();
  }

  // A click on the 2-D button of the tool bar: the window, showing the newest run.
  TFFmField* OpenFarField2D() {
    test::CloseAndDelete(ViewWindowsOf(*window_).FarField2DWindow());
    QWidget* button =
        window_->findChild<QToolBar*>("ToolBar1")->widgetForAction(window_->Commands()[Command::PlotFarField2D]);
    EXPECT_TRUE(button != nullptr && button->isEnabled());
    if (button == nullptr) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    TFFmField* far_field = ViewWindowsOf(*window_).FarField2DWindow();
    if (far_field != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(far_field));
    }
    return far_field;
  }
  // Runs the open model with the engine and opens the 2-D window: its data box's lines.
  std::vector<std::string> DataBoxAfterRunWith(const char* engine) {
    RunWith(engine);
    TFFmField* far_field = OpenFarField2D();
    if (far_field == nullptr) return {};
    return far_field->SummaryLines();
  }

  std::unique_ptr<TMainWnd> window_;
};

// The example dipole at 100 GHz, typed into the calculation-frequency box: MININEC cuts
// its 2 mm wire into pulses a wavelength long, NEC-2 keeps the 39 segments of the design
// frequency, 88 wavelengths each.
TEST_F(EngineWarningsWindowTest, TheDipoleAt100GHzIsBeyondTheSegmentLimitsOfBothEngines) {
  window_ = StartWindow();
  Open("dipole.pzl");
  auto* frequency = Child<QComboBox>(*window_, "DoFreq");
  TypeInto(frequency, "100000");
  QTest::keyClick(frequency, Qt::Key_Return);
  const struct {
    const char* button;
    const char* line;
  } engines[] = {
      {"MinNRB",
       "MININEC results are unreliable: wire 1 has segments as long as 1 wavelength; the limit is 0.1 wavelength."},
      {"NcRB",
       "NEC-2 results are unreliable: wire 1 has segments as long as 87.9 wavelengths; the limit is 0.1 wavelength."},
  };
  for (const auto& engine : engines) {
    SCOPED_TRACE(engine.button);
    const QStringList memo = RunWith(engine.button);
    EXPECT_TRUE(memo.contains("F = 100000.000 MHz")) << memo.join('\n').toStdString();
    EXPECT_EQ(UnreliableLines(memo), engine.line) << memo.join('\n').toStdString();
  }
}

// A dipole fed on its first segment, at the end of the wire that touches nothing: the two
// methods place such a source differently (NEC-2 2673 - j4172 Ohm, MININEC 1690 - j3938 Ohm),
// and both memos say so after the impedances, in the same words.
TEST_F(EngineWarningsWindowTest, ASourceAtAnOpenWireEndIsNamedUnreliableByBothEngines) {
  const QString deck = Folder() + "endfeed.nec";
  QFile::remove(deck);
  ASSERT_TRUE(QFile::copy(QString(VORLIX_SOURCE_DIR) + "/tests/engine/data/decks/endfeed.nec", deck));
  window_ = StartWindow();
  OpenThroughMenu(*window_, dialogs_, deck);
  ASSERT_EQ(window_->CurrentModelFile(), deck);
  const std::string line =
      "Source 1's impedance is unreliable: it is on segment 1 of wire 1, at an end that touches no other wire nor "
      "the ground, where MININEC and NEC-2 model a source differently; feed the wire at least one segment in from "
      "its end.";
  for (const char* engine : {"MinNRB", "NcRB"}) {
    SCOPED_TRACE(engine);
    const QStringList memo = RunWith(engine);
    EXPECT_EQ(UnreliableLines(memo), line) << memo.join('\n').toStdString();
  }
}

// A 2.5 m monopole standing on the centre of the middle patch of a plate of 3 x 3 patches, fed
// at its base: NEC-2 joins the base to the plate, so the source is at no open end, and its memo
// says nothing of one. (It called the base "an end that touches no other wire nor the ground".)
TEST_F(EngineWarningsWindowTest, NecSaysNothingOfAnOpenEndWhereTheWireStandsOnAPatch) {
  const QString deck = Folder() + "monopole_plate.nec";
  QFile::remove(deck);
  ASSERT_TRUE(QFile::copy(QString(VORLIX_SOURCE_DIR) + "/tests/engine/data/decks/monopole_plate.nec", deck));
  window_ = StartWindow();
  OpenThroughMenu(*window_, dialogs_, deck);
  ASSERT_EQ(window_->CurrentModelFile(), deck);
  const QStringList memo = RunWith("NcRB");
  EXPECT_EQ(UnreliableLines(memo), "") << memo.join('\n').toStdString();
  EXPECT_FALSE(memo.join('\n').contains("touches no other wire")) << memo.join('\n').toStdString();
}

// Every example at its own frequency is within both engines' limits; NEC-2 says what it
// makes of the steps of diameter only for the tapered tubes, not for the vertical whose
// thin radials meet the thicker radiator at a right angle.
TEST_F(EngineWarningsWindowTest, TheExamplesAtTheirFrequenciesGetOnlyTheTaperedTubesDiameterStepLine) {
  window_ = StartWindow();
  const char* const examples[] = {"dipole.pzl",           "dipole.vxq", "tapered_dipole.pzl", "vertical_radials.pzl",
                                  "vertical_radials.vxq", "yagi3.pzl",  "yagi3.vxq",          "yagi3_tuned.vxq"};
  for (const char* engine : {"MinNRB", "NcRB"})
    for (const char* example : examples) {
      SCOPED_TRACE(std::string(example) + ' ' + engine);
      Open(example);
      const QStringList memo = RunWith(engine);
      const bool stepped = std::string(engine) == "NcRB" && std::string(example) == "tapered_dipole.pzl";
      EXPECT_EQ(UnreliableLines(memo), stepped ? kEngineWarningsDiameterStep : "") << memo.join('\n').toStdString();
    }
}

// The vertical over its own ground: its maximum lies 19 degrees above the horizon on both
// sides of the vertical cut. The data box of the 2-D window gives that elevation, the one
// the footer names for the azimuth cut, with both engines.
TEST_F(EngineWarningsWindowTest, TheDataBoxGivesTheElevationOfTheMaximumAboveTheHorizon) {
  window_ = StartWindow();
  Open("vertical_radials.vxq");
  for (const char* engine : {"MinNRB", "NcRB"}) {
    SCOPED_TRACE(engine);
    const std::vector<std::string> box = DataBoxAfterRunWith(engine);
    ASSERT_GE(box.size(), 4u);
    EXPECT_EQ(box[3], "Elev.angl = 19.0 deg.");
    const QString footer =
        QString::fromStdString(ViewWindowsOf(*window_).FarField2DWindow()->Renderer()->CaptionText());
    EXPECT_TRUE(footer.contains(QRegularExpression("[Ee]lev(ation|\\.) angle = 19\\.0 deg"))) << footer.toStdString();
  }
}

// The example dipole in free space: its maximum lies on the horizontal plane (the vertical
// cut runs across the dipole, where the pattern is round). The data box gave it as 145 or
// 180 degrees; it gives the angle above the horizontal plane, as over ground.
TEST_F(EngineWarningsWindowTest, TheDataBoxGivesTheFreeSpaceElevationAboveTheHorizontalPlane) {
  window_ = StartWindow();
  Open("dipole.vxq");
  QTest::mouseClick(Child<QRadioButton>(*window_, "CalcSel0"), Qt::LeftButton);  // "Free space"
  for (const char* engine : {"MinNRB", "NcRB"}) {
    SCOPED_TRACE(engine);
    const std::vector<std::string> box = DataBoxAfterRunWith(engine);
    ASSERT_GE(box.size(), 4u);
    EXPECT_EQ(box[3], "Elev.angl = 0.0 deg.");
  }
}

// A run that leaves out a setting the model holds says so in one memo line: MININEC and the
// wire material, NEC-2 and the ground media after the first with a radial screen. The other
// engine, which calculates the setting, says nothing of it.
TEST_F(EngineWarningsWindowTest, TheMemoNamesASettingTheRunLeavesOut) {
  window_ = StartWindow();
  Open("dipole.vxq");
  auto* material = Child<QComboBox>(*window_, "MaterialSel");
  material->setFocus();
  QTest::keyClick(material, Qt::Key_Home);
  QTest::keyClick(material, Qt::Key_Down);
  ASSERT_EQ(material->currentText(), "Copper");
  QTest::mouseClick(Child<QRadioButton>(*window_, "CalcSel2"), Qt::LeftButton);  // "Mininec" ground
  window_->Doc().Change(ModelChange::kRunSettings, [](ANTDEF& model) {
    model.Env.MediaMax = 2;
    model.Env.Media[1] = model.Env.Media[0];
    model.Env.Media[1].Coord = 30.0;
    model.Env.MediaType = 1;
    model.Env.RadialCount = 16;
    model.Env.RadialRadius = 0.001;
  });
  const QString mininec_line =
      "MININEC calculates ideal conductors: the material \"Copper\" is not used (NEC-2 adds its loss).";
  const QString nec2_line =
      "NEC-2 takes only the first ground medium: medium 2 and the radial screen (16 radials) are not calculated.";
  QStringList memo = RunWith("MinNRB");
  EXPECT_EQ(memo.count(mininec_line), 1) << memo.join('\n').toStdString();
  EXPECT_EQ(memo.count(nec2_line), 0);
  memo = RunWith("NcRB");
  EXPECT_EQ(memo.count(nec2_line), 1) << memo.join('\n').toStdString();
  EXPECT_EQ(memo.count(mininec_line), 0);
}

}  // namespace
}  // namespace vorlix
