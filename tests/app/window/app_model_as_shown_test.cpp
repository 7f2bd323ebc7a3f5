// The model the window shows is the one it runs and saves, driven as a user does: a new model
// runs at its own design frequency, not at the one of the model before it, and a command that
// reads the calculation page's boxes ends an edit under way first, as leaving the box does.
#include <QComboBox>
#include <QMessageBox>
#include <QRadioButton>

#include "model/files/vxq_file.h"
#include "platform/gui/box_note.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// Eight turns at 435 MHz over a perfect ground plane.
constexpr const char* kHelixDeck =
    "CM helix: 8 turns at 435 MHz over a perfect ground plane\n"
    "CE\n"
    "GH 1 96 0.158 1.264 0.11 0.11 0.11 0.11 0.001\n"
    "GM 0 0 0 0 0 0 0 0.03 0\n"
    "GW 2 1 0.11 0 0 0.11 0 0.03 0.001\n"
    "GE 1\n"
    "GN 1\n"
    "EX 0 2 1 0 1 0\n"
    "FR 0 1 0 0 435 0\n"
    "EN\n";

class ModelAsShownTest : public PagesWindowTest {};

// After a deck at 435 MHz, File > New: the run frequency box and a run of a wire added to the
// new model take the new model's 14.15 MHz, as opening a file takes the file's.
TEST_F(ModelAsShownTest, ANewModelRunsAtItsOwnDesignFrequency) {
  auto window = StartWindow();
  OpenThroughMenu(*window, dialogs_, WriteModelText("helix.nec", kHelixDeck));
  ASSERT_DOUBLE_EQ(window->AntDef().CalcFrequency, 435.0);
  {
    MessageBoxAnswers no({QMessageBox::No});  // the deck is not saved
    window->Commands()[Command::New]->trigger();
  }
  ASSERT_EQ(window->AntDef().ElementCount, 0);
  EXPECT_EQ(Child<QComboBox>(*window, "Freq")->currentText(), "14.15");
  EXPECT_EQ(Child<QComboBox>(*window, "DoFreq")->currentText(), "14.15");

  ClickTab(*window, kWireTab);
  Popup(*window, List(*window, "WrsLB"), "Wr1");
  ASSERT_EQ(window->AntDef().ElementCount, 1);
  ClickTab(*window, kSourceTab);
  Popup(*window, List(*window, "SourceLB"), "Sr1");
  ASSERT_EQ(window->AntDef().SourceCount, 1);
  QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return StartButton(*window)->isEnabled(); }, 5000))
      << StartButton(*window)->toolTip().toStdString();
  ClickStart(*window);
  EXPECT_TRUE(MemoText(*window).contains("F = 14.150 MHz")) << MemoText(*window).toStdString();
  EXPECT_FALSE(MemoText(*window).contains("F = 435.000 MHz"));
  EXPECT_DOUBLE_EQ(window->AntDef().CalcFrequency, 14.15);
}

// 99999999 MHz typed into "Design F" of the dipole: the memo shows the wavelength of 3 um in
// digits, not as 0.000 m, and says that the wire's radius decided its count; MININEC's reason
// shows half the wavelength in digits too.
TEST_F(ModelAsShownTest, ADesignFrequencyOfAHundredTerahertzShowsItsLengthsAndWhereTheCountComesFrom) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));
  ActivateForKeys(*window);
  auto* design = Child<QComboBox>(*window, "Freq");
  TypeInto(design->lineEdit(), "99999999");
  QTest::keyClick(design->lineEdit(), Qt::Key_Tab);
  ASSERT_DOUBLE_EQ(window->AntDef().DesignFrequency, 99999999.0);
  const QStringList memo = MemoText(*window).split('\n');
  EXPECT_TRUE(memo.contains("LW = 2.998e-06 m")) << memo.join('\n').toStdString();
  EXPECT_TRUE(memo.contains("Segments = 2570")) << memo.join('\n').toStdString();
  EXPECT_TRUE(
      memo.contains("Wire 1: 2570 segments of 0.004 m, no shorter than 4 times its radius, as the rule cuts "
                    "them; DM2 = 80 per wavelength at 99999999 MHz would cut 274316209 of 3.75e-08 m."))
      << memo.join('\n').toStdString();
  // MININEC's reason names half the wavelength; NEC-2's the segments' length, which comes first.
  const std::pair<const char*, QString> reasons[] = {
      {"MinNRB", "Wire 1: R = 0.001 m is not less than half the wavelength (1.499e-06 m)."},
      {"NcRB",
       "Wire 1 has segments 1.33e+03 wavelengths long; segments longer than 1000 wavelengths are beyond the method."}};
  for (const auto& [engine, reason] : reasons) {
    SCOPED_TRACE(engine);
    QTest::mouseClick(Child<QRadioButton>(*window, engine), Qt::LeftButton);
    QPushButton* start = StartButton(*window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return start->toolTip() == reason; }, 5000)) << start->toolTip().toStdString();
  }
  ForgetTheChanges(*window);
}

// The dipole saved as ".vxq"; 0 typed into "Design F" and Ctrl+S pressed without leaving the
// box: the box refuses 0 with its note as leaving it would, and the file and the window hold
// the 14.15 MHz the box shows, with its wavelength and segments.
TEST_F(ModelAsShownTest, SaveEndsTheEditOfAFrequencyBoxFirst) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));
  const QString saved = Folder() + "dipole.vxq";
  dialogs_.save_answers.push_back(saved);
  window->Commands()[Command::SaveAs]->trigger();
  ASSERT_EQ(window->Doc().ModelFileName(), saved.toStdString());
  const int segments = window->AntDef().Elements[0].I2;

  ActivateForKeys(*window);
  auto* design = Child<QComboBox>(*window, "Freq");
  TypeInto(design->lineEdit(), "0");
  QTest::keyClick(design->lineEdit(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(ShownBoxNote(window.get()), "\"0\" was not taken: a frequency is above 0 MHz; the model keeps 14.15.");
  EXPECT_EQ(design->currentText(), "14.15");

  const ANTDEF& shown = window->AntDef();
  EXPECT_DOUBLE_EQ(shown.DesignFrequency, 14.15);
  EXPECT_DOUBLE_EQ(shown.Wavelength, kSpeedOfLight / 14.15);
  EXPECT_EQ(shown.Elements[0].I2, segments);
  EXPECT_EQ(shown.Modified, 0);
  auto read = std::make_unique<ANTDEF>();
  std::string comment;
  ASSERT_TRUE(LoadModelFile(*read, saved.toStdString(), comment));
  EXPECT_DOUBLE_EQ(read->DesignFrequency, 14.15);
  EXPECT_EQ(read->Elements[0].I2, segments);
  EXPECT_TRUE(FileBytes(saved).toStdString() == ModelImage(*window)) << "the file holds another model";
}

}  // namespace
}  // namespace vorlix
