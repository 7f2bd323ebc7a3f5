// The 3-D far-field window driven from the main window: the 3-D button after a run, the
// kept grid on reopening, and the engine-busy state while the grid is computed.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include "model/files/vxq_file.h"
#include "model/results/pattern3d_grid.h"
#include "platform/gui/check_list.h"
#include "platform/gui/numeric_edit.h"
#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "views/opengl_form.h"

namespace vorlix {
namespace {

// The team's example half-wave dipole (this folder has no data of its own).
const QString kDipole = QDir::cleanPath(QString(VORLIX_TEST_DATA) + "/../../../examples/dipole.pzl");

class FarField3DWindowTest : public MainWindowTest {
 protected:
  // Opens the dipole and runs it with Start, as a user does; with nec, on the NEC-2 engine.
  void OpenAndRun(TMainWnd& window, bool nec = false) {
    ASSERT_TRUE(window.OpenModelFile(kDipole));
    if (nec) {
      QTest::mouseClick(window.findChild<QRadioButton*>("NcRB"), Qt::LeftButton);
      ASSERT_TRUE(CalculationOf(window).NecEngineChosen());
    }
    const int runs = window.Doc().SuccessfulRuns();
    QTest::mouseClick(window.findChild<QPushButton*>("CalTrgBtn"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.Doc().SuccessfulRuns() > runs && !CalculationOf(window).CalculationRunning(); }, 20000));
  }
  static void Click3DButton(TMainWnd& window) {
    QAction* button = window.Commands()[Command::PlotFarField3D];
    ASSERT_TRUE(button->isEnabled());
    button->trigger();
  }
  static void WaitForGrid(TMainWnd& window) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return ViewWindowsOf(window).FarField3DWindow() && ViewWindowsOf(window).FarField3DWindow()->GridShown();
        },
        20000));
  }
  QString GlIniPath() const { return Folder() + kGlFormSettingsFileName; }
  // The 3-D window's own settings file, as an earlier session left it.
  void WriteGlIni(const char* text) const {
    QFile gl_ini(GlIniPath());
    ASSERT_TRUE(gl_ini.open(QIODevice::WriteOnly));
    gl_ini.write(text);
  }
};

TEST_F(FarField3DWindowTest, TheButtonOpensTheGridOfTheRunAndAReopeningMakesNoEngineCall) {
  WriteIni("");
  auto window = StartWindow();
  OpenAndRun(*window);
  Click3DButton(*window);
  WaitForGrid(*window);
  TOpenGL_Form* form = ViewWindowsOf(*window).FarField3DWindow();
  EXPECT_EQ(form->windowTitle(), "3D Far field");
  EXPECT_EQ(form->EngineCalls(), 1);
  // The dipole is in free space: 91 cuts of 181 points at the default steps.
  EXPECT_EQ(window->Doc().ThePattern3DData().Shape.CutCount, 91);
  EXPECT_EQ(window->Doc().ThePattern3DData().Shape.CutPointCount, 181);
  EXPECT_NEAR(window->Doc().ThePattern3DData().PeakGain, 2.1, 0.2);  // the example's half-wave dipole

  Click3DButton(*window);  // the button toggles: closed, settings written
  ASSERT_TRUE(QTest::qWaitFor([&] { return ViewWindowsOf(*window).FarField3DWindow() == nullptr; }, 20000));
  EXPECT_TRUE(QFile::exists(GlIniPath()));

  Click3DButton(*window);
  WaitForGrid(*window);
  EXPECT_EQ(ViewWindowsOf(*window).FarField3DWindow()->EngineCalls(), 0);  // the kept grid

  // Start of the unchanged model keeps the window open: it computes the new run's grid. (It
  // closed itself at every Start.)
  QPointer<TOpenGL_Form> kept = ViewWindowsOf(*window).FarField3DWindow();
  const int runs = window->Doc().SuccessfulRuns();
  QTest::mouseClick(window->findChild<QPushButton*>("CalTrgBtn"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return window->Doc().SuccessfulRuns() > runs && !CalculationOf(*window).CalculationRunning(); }, 20000));
  ASSERT_FALSE(kept.isNull());
  EXPECT_EQ(ViewWindowsOf(*window).FarField3DWindow(), kept.data());
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return kept->EngineCalls() == 1 && kept->GridShown() && !kept->Computing(); }, 20000));
  EXPECT_EQ(window->Doc().ThePattern3DData().RunNumber, window->Doc().SuccessfulRuns());

  // A change of the model closes it: its surface is of the model the run calculated.
  auto* frequency = window->findChild<QComboBox*>("DoFreq")->lineEdit();
  frequency->selectAll();
  QTest::keyClicks(frequency, "14");
  ASSERT_TRUE(QTest::qWaitFor([&] { return kept.isNull(); }, 5000));
  EXPECT_FALSE(window->Commands()[Command::PlotFarField3D]->isEnabled());
  ForgetTheChanges(*window);
  ASSERT_TRUE(CloseWindow(*window));
  EXPECT_FALSE(window->Doc().ThePattern3DData().GridReady);  // freed with the main window
}

TEST_F(FarField3DWindowTest, AfterANec2RunTheButtonComputesTheNec2GridOnceAndDrawsIt) {
  WriteIni("");
  auto window = StartWindow();
  OpenAndRun(*window, true);
  Click3DButton(*window);
  WaitForGrid(*window);
  TOpenGL_Form* form = ViewWindowsOf(*window).FarField3DWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->DrawCount() > 0; }, 3000));
  EXPECT_EQ(form->EngineCalls(), 1);
  const Pattern3DViewData& data = window->Doc().ThePattern3DData();
  EXPECT_TRUE(data.GridReady);
  EXPECT_TRUE(data.FromNec);
  // The same free-space layout as a MININEC grid of the default steps.
  EXPECT_EQ(data.Shape.CutCount, 91);
  EXPECT_EQ(data.Shape.CutPointCount, 181);
  EXPECT_EQ(data.Shape.RingCount, 92);
  EXPECT_EQ(data.GridPoints.size(), std::size_t{92 * 181});
  EXPECT_NEAR(data.PeakGain, 2.1, 0.2);  // the example's half-wave dipole
  EXPECT_TRUE(form->isVisible());        // no message instead of the pattern
  ASSERT_TRUE(CloseWindow(*window));
}

// The program prints nothing itself: File > Print says how to get the pattern on paper.
TEST_F(FarField3DWindowTest, PrintSaysHowToPrintThePattern) {
  WriteIni("");
  auto window = StartWindow();
  OpenAndRun(*window);
  Click3DButton(*window);
  WaitForGrid(*window);
  QAction* print = nullptr;
  for (QAction* menu : ViewWindowsOf(*window).FarField3DWindow()->menuBar()->actions())
    for (QAction* item : menu->menu()->actions())
      if (menu->text() == "File" && item->text() == "Print") print = item;
  ASSERT_NE(print, nullptr);
  MessageBoxAnswers boxes;
  print->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Texts().isEmpty(); }, 20000));
  EXPECT_EQ(boxes.Titles(), QStringList{"Info"});
  EXPECT_EQ(boxes.Texts(), QStringList{kNoPrintingText});
  ASSERT_TRUE(CloseWindow(*window));
}

TEST_F(FarField3DWindowTest, TheFormTakesFontSize9OverTheStoredSizeAndWritesItBack) {
  WriteIni("");
  WriteGlIni("[GLFont]\nName=DejaVu Sans\nSize=14\nBold=1\n");
  auto window = StartWindow();
  OpenAndRun(*window);
  Click3DButton(*window);
  WaitForGrid(*window);
  TOpenGL_Form* form = ViewWindowsOf(*window).FarField3DWindow();
  EXPECT_EQ(form->font().pointSize(), 9);
  EXPECT_TRUE(form->font().bold());  // the rest of the stored font stays
  EXPECT_EQ(form->BottomPanel()->font().pointSize(), 9);
  Click3DButton(*window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ViewWindowsOf(*window).FarField3DWindow() == nullptr; }, 20000));
  const IniFile gl_ini(GlIniPath().toStdString());
  EXPECT_EQ(gl_ini.ReadInteger("GLFont", "Size", 0), 9);
  EXPECT_EQ(gl_ini.ReadString("GLFont", "Name", ""), "DejaVu Sans");
  ASSERT_TRUE(CloseWindow(*window));
}

TEST_F(FarField3DWindowTest, StartIsRefusedWhileTheGridIsComputedAndAClosingStopsIt) {
  WriteIni("");
  WriteGlIni("[GLForm]\nEvStep=1\nAzStep=1\n");
  test::EngineCallHold hold;
  auto window = StartWindow(hold.Maker());
  OpenAndRun(*window);
  const int runs = window->Doc().SuccessfulRuns();
  // The grid's call waits at its first stop check until the test has acted.
  hold.HoldAtCheck();
  Click3DButton(*window);
  ASSERT_TRUE(hold.WaitUntilHolding());
  TOpenGL_Form* form = ViewWindowsOf(*window).FarField3DWindow();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->Computing());
  QTest::mouseClick(window->findChild<QPushButton*>("CalTrgBtn"), Qt::LeftButton);
  EXPECT_FALSE(CalculationOf(*window).CalculationRunning());  // refused: the grid's engine call is running
  form->MenuAction("File/Close")->trigger();
  // The close stops the call and waits for it, then closes for good.
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->Computing());
  EXPECT_FALSE(CalculationOf(*window).RefuseWhileBusy());
  EXPECT_TRUE(QFile(GlIniPath()).size() > 30);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ViewWindowsOf(*window).FarField3DWindow() == nullptr; }, 20000));
  EXPECT_EQ(window->Doc().SuccessfulRuns(), runs);
  EXPECT_FALSE(CalculationOf(*window).RefuseWhileBusy());
  EXPECT_FALSE(window->Doc().ThePattern3DData().GridReady);  // a stopped grid is not kept
  IniFile gl_ini(GlIniPath().toStdString());
  EXPECT_EQ(gl_ini.ReadInteger("GLForm", "EvStep", 0), 1);
  EXPECT_TRUE(gl_ini.ValueExists("GLFont", "Name"));  // written at the final close
}

// The grid is an engine call: the window is locked for it as for Start. Typing in a page's box
// and in the calculation boxes changes nothing, and the grid is the one an undisturbed call
// computes.
TEST_F(FarField3DWindowTest, DuringTheGridsCallTypingInThePagesAndTheCalculationBoxesChangesNothing) {
  WriteIni("");
  WriteGlIni("[GLForm]\nEvStep=1\nAzStep=1\n");  // fine steps: a grid of many points to compare
  test::EngineCallHold hold;
  auto window = StartWindow(hold.Maker());
  OpenAndRun(*window);
  const std::vector<QWidget*> boxes = CalculationAndWireBoxes(*window);
  for (QWidget* box : boxes) ASSERT_NE(box, nullptr);
  const std::string before = ModelFileBytes(window->AntDef(), window->Doc().ModelComment(), 1);
  // The grid's call waits at its first stop check until the keys have been typed.
  hold.HoldAtCheck();
  Click3DButton(*window);
  ASSERT_TRUE(hold.WaitUntilHolding());
  TOpenGL_Form* form = ViewWindowsOf(*window).FarField3DWindow();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->Computing());
  for (QWidget* box : boxes) EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  TypeIntoEach(boxes, "7");
  EXPECT_EQ(ModelFileBytes(window->AntDef(), window->Doc().ModelComment(), 1), before);
  EXPECT_TRUE(form->Computing());
  hold.Release();
  WaitForGrid(*window);
  for (QWidget* box : boxes) EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
  EXPECT_EQ(ModelFileBytes(window->AntDef(), window->Doc().ModelComment(), 1), before);
  EXPECT_TRUE(window->Doc().ResultsAreCurrent());
  const std::vector<PatternPoint> disturbed = window->Doc().ThePattern3DData().GridPoints;

  // The same grid once more, nothing typed during its call.
  Click3DButton(*window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ViewWindowsOf(*window).FarField3DWindow() == nullptr; }, 20000));
  FreePattern3DArrays(window->Doc().ThePattern3DData());
  Click3DButton(*window);
  WaitForGrid(*window);
  const std::vector<PatternPoint>& undisturbed = window->Doc().ThePattern3DData().GridPoints;
  ASSERT_EQ(disturbed.size(), undisturbed.size());
  ASSERT_FALSE(disturbed.empty());
  for (std::size_t i = 0; i < disturbed.size(); ++i) {
    ASSERT_EQ(disturbed[i].GainTotal, undisturbed[i].GainTotal) << i;
    ASSERT_EQ(disturbed[i].Azimuth, undisturbed[i].Azimuth) << i;
  }
  ASSERT_TRUE(CloseWindow(*window));
}

}  // namespace
}  // namespace vorlix
