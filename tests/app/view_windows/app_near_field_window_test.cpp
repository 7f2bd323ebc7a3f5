// The near-field window opened from the main window's near-field command and driven as a
// user: the coordinates panel, tables opened from the File menu, the slice charts, NearF.ini
// and the arrays kept across openings. (The command's tool button is enabled after a NEC-2
// run; these tests reach the command it runs, the view windows' OpenPlotWindow with Tag 3.)
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculation_engine.h"
#include "model/results/near_field_data.h"
#include "model/results/result_history.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"
#include "platform/gui/check_list.h"
#include "platform/gui/numeric_edit.h"
#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "tests/views/farfield_window_driver.h"
#include "views/near_field_window.h"

namespace vorlix {
namespace {

using test::MenuItem;

// A table of nx by ny points, 1 m apart from (0, 0, 2); point (i, j) has |E| = (j + 1) (i + 1) V/m.
QByteArray TableText(const char* header, int nx, int ny) {
  QByteArray text = QByteArray(header) + "\r\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      for (const char component : {'X', 'Y', 'Z'})
        text += QByteArray::fromStdString(FormatText("%d.000,%d.000,2.000,%c,0,0,%.3e,0\r\n", i, j, component,
                                                     component == 'Z' ? (j + 1) * (i + 1) : 0.0));
  return text;
}

class NearFieldWindowTest : public ModelWindowTest {
 protected:
  void SetUp() override {
    ModelWindowTest::SetUp();
    main_ = StartWindow(hold_.Maker());
  }
  void TearDown() override {
    if (main_) ViewWindowsOf(*main_).CloseNearFieldWindow();
    if (main_) CloseWindow(*main_);
    ModelWindowTest::TearDown();
  }

  // The main window's near-field arrays.
  NearFieldViewData& TheNearFieldData() { return main_->Doc().TheNearFieldData(); }

  TNrFieldForm* Open() {
    ViewWindowsOf(*main_).OpenPlotWindow(3);
    TNrFieldForm* window = ViewWindowsOf(*main_).NearFieldWindow();
    EXPECT_NE(window, nullptr);
    if (window != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
  }
  template <typename T>
  static T* Find(TNrFieldForm& window, const char* name) {
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // Presses Calculate and waits until the engine call has ended (it runs on a worker thread).
  static void ClickCalculate(TNrFieldForm& window) {
    QTest::mouseClick(Find<QPushButton>(window, "CalcBtn"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Computing(); }, 120000));
  }
  static void Type(QLineEdit* box, const char* keys) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, keys);
  }
  QString WriteTable(const char* name, const QByteArray& text) { return WriteModelText(name, text); }
  // File > Open with the dialog answered by the file.
  void OpenFile(TNrFieldForm& window, const QString& path) {
    dialogs_.open_answers.push_back(path);
    MenuItem(window, {"File", "Open"})->trigger();
  }

  // The example dipole (free space, along Y at 10 m, 14.15 MHz) run with NEC-2, then the
  // near-field window opened from the main window.
  TNrFieldForm* RunDipoleAndOpen() {
    OpenThroughMenu(*main_, dialogs_, Example("dipole.pzl"));
    QTest::mouseClick(Child<QRadioButton>(*main_, "NcRB"), Qt::LeftButton);
    ClickStart(*main_);
    EXPECT_TRUE(NecSolved(*main_));
    return Open();
  }
  // Types the boxes of the coordinates panel and the power, then presses its OK.
  void SetGrid(TNrFieldForm& window, const std::vector<std::pair<const char*, std::string>>& boxes, const char* power) {
    MenuItem(window, {"Set", "Set of the coordinates"})->trigger();
    for (const auto& [box, text] : boxes) Type(Find<QLineEdit>(window, box), text.c_str());
    TypeInto(Find<QComboBox>(window, "PowerCB"), power);
    QTest::mouseClick(Find<QPushButton>(window, "OkSetBtn"), Qt::LeftButton);
  }
  // A 101 x 101 grid around the dipole, its electric field computed: the engine reports
  // after each of its rows and reads its stop token there, so a calculation of it can be held
  // and interrupted half-way.
  TNrFieldForm* OpenWithAComputedLargeGrid() {
    TNrFieldForm* window = RunDipoleAndOpen();
    if (window == nullptr) return nullptr;
    SetGrid(*window,
            {{"StartXEd", "-5"},
             {"StopXEd", "5"},
             {"StepsXEd", "100"},
             {"StartYEd", "-5"},
             {"StopYEd", "5"},
             {"StepsYEd", "100"},
             {"StartZEd", "12"},
             {"StopZEd", "12"}},
            "100");
    ClickCalculate(*window);
    EXPECT_TRUE(TheNearFieldData().Electric);
    QTest::mouseClick(test::RadioButton(*window, "Magnetic."), Qt::LeftButton);
    EXPECT_TRUE(Find<QPushButton>(*window, "CalcBtn")->isEnabled());
    return window;
  }

  // Holds the window's engine calls where a test acts during one; it outlives the window.
  test::EngineCallHold hold_;
  std::unique_ptr<TMainWnd> main_;
};

TEST_F(NearFieldWindowTest, CoordinatesPanelChecksEachAxisAndStoresTheGrid) {
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Near fiield");
  MenuItem(*window, {"Set", "Set of the coordinates"})->trigger();
  auto* panel = Find<QFrame>(*window, "SetCoordPan");
  auto* ok = Find<QPushButton>(*window, "OkSetBtn");
  auto* calculate = Find<QPushButton>(*window, "CalcBtn");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_FALSE(calculate->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(*window, "StartXEd")->text(), "-5");
  EXPECT_EQ(Find<QLineEdit>(*window, "StepsXEd")->text(), "49");

  // X start = X stop with 2 steps: the axis turns red and OK is disabled; 0 steps is accepted.
  Type(Find<QLineEdit>(*window, "StartXEd"), "1,5");  // "," types the decimal point
  EXPECT_EQ(Find<QLineEdit>(*window, "StartXEd")->text(), "1.5");
  Type(Find<QLineEdit>(*window, "StopXEd"), "1.5");
  Type(Find<QLineEdit>(*window, "StepsXEd"), "2");
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_NE(Find<QLineEdit>(*window, "StartXEd")->styleSheet().indexOf("red"), -1);
  Type(Find<QLineEdit>(*window, "StepsXEd"), "0");
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(*window, "StartXEd")->styleSheet(), "");
  // An edit with keys the box refuses is refused whole: when it ends the box shows its number
  // from before, never the keys it took ("1x-0" would read 10).
  window->activateWindow();  // the focus leaves a box only in the active window
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* steps_y = Find<QLineEdit>(*window, "StepsYEd");
  const QString steps_before = steps_y->text();
  Type(steps_y, "1x-0");
  QTest::keyClick(steps_y, Qt::Key_Tab);
  EXPECT_EQ(steps_y->text(), steps_before);
  Type(Find<QLineEdit>(*window, "StartYEd"), "1e3");
  QTest::keyClick(Find<QLineEdit>(*window, "StartYEd"), Qt::Key_Tab);
  EXPECT_EQ(Find<QLineEdit>(*window, "StartYEd")->text(), "-5");
  // The steps arrows stop at 100.
  for (int i = 0; i < 12; ++i)
    QTest::mouseClick(Find<QWidget>(*window, "StepsYUD")->findChild<QToolButton*>("Up"), Qt::LeftButton);
  EXPECT_EQ(Find<QLineEdit>(*window, "StepsYEd")->text(), "100");

  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(calculate->isEnabled());
  const NearFieldRequest& grid = TheNearFieldData().StoredGrid;
  EXPECT_EQ(grid.XStart, 1.5);
  EXPECT_EQ(grid.XCount, 1);
  EXPECT_EQ(grid.YCount, 101);

  // A power that is not a positive number is refused and the panel stays.
  MenuItem(*window, {"Set", "Set of the coordinates"})->trigger();
  TypeInto(Find<QComboBox>(*window, "PowerCB"), "-3");
  MessageBoxAnswers boxes;
  QTest::mouseClick(ok, Qt::LeftButton);
  ASSERT_EQ(boxes.Texts().size(), 1);
  EXPECT_NE(boxes.Texts()[0].indexOf("not a valid power"), -1);
  EXPECT_TRUE(panel->isVisible());
}

TEST_F(NearFieldWindowTest, OpenedTableIsChartedAndABadOneChangesNothing) {
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  const QString good = WriteTable("good.txt", TableText("E, V/m", 4, 3));
  OpenFile(*window, good);
  EXPECT_EQ(window->windowTitle(), "Near field  " + good);
  auto* slice = Find<QCheckBox>(*window, "SliceCB");
  ASSERT_TRUE(slice->isEnabled());
  EXPECT_DOUBLE_EQ(window->ScaleMax(), 15.0);  // largest 12 V/m
  QTest::mouseClick(slice, Qt::LeftButton);
  EXPECT_TRUE(window->SliceMode());
  // The X slice is limited to the table's 3 rows; row 3 is 3, 6, 9, 12 V/m.
  Find<QSpinBox>(*window, "SliceXEd")->setValue(9);
  EXPECT_EQ(Find<QSpinBox>(*window, "SliceXEd")->value(), 3);
  const QImage& picture = window->Image().Picture;
  ASSERT_FALSE(picture.isNull());
  const NearFieldChartCells cells = ChartCells(picture, window->font());
  const int height = 10 * cells.Height;
  for (int i = 0; i < 4; ++i) {
    const int x = 50 + i * 10 * cells.Width / 3;
    const int y = static_cast<int>(25 + height - 3.0 * (i + 1) * height / 15.0);
    EXPECT_EQ(picture.pixel(x, y) & 0xFFFFFF, 0xFF0000u) << i;
  }

  const QImage before = picture.copy();
  const QString title = window->windowTitle();
  const struct {
    const char* name;
    QByteArray text;
  } bad[] = {
      {"noheader.txt", TableText("E", 2, 2)},
      {"short.txt", TableText("V/m", 2, 2).replace(",0\r\n1.000", "\r\n1.000")},
      {"number.txt", TableText("V/m", 2, 2).replace("1.000,0.000", "1.0z0,0.000")},
      {"notgrid.txt", TableText("V/m", 3, 1) + "0.000,1.000,2.000,X,0,0,1,0\r\n0.000,1.000,2.000,Y,0,0,1,0\r\n"
                                               "0.000,1.000,2.000,Z,0,0,1,0\r\n"},
  };
  for (const auto& c : bad) {
    MessageBoxAnswers boxes;
    const QString path = WriteTable(c.name, c.text);
    OpenFile(*window, path);
    ASSERT_EQ(boxes.Texts().size(), 1) << c.name;
    EXPECT_NE(boxes.Texts()[0].indexOf(path), -1) << boxes.Texts()[0].toStdString();
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(window->Image().Picture, before) << c.name;
    EXPECT_EQ(TheNearFieldData().Displayed()->Count(), 12);
  }
}

TEST_F(NearFieldWindowTest, SettingsAndTheTableOutliveTheWindow) {
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  OpenFile(*window, WriteTable("t.txt", TableText("H, A/T/m", 2, 2)));
  MenuItem(*window, {"Set", "Set of the coordinates"})->trigger();
  Type(Find<QLineEdit>(*window, "StartYEd"), "-2.25");
  TypeInto(Find<QComboBox>(*window, "PowerCB"), "50");
  QTest::mouseClick(Find<QPushButton>(*window, "OkSetBtn"), Qt::LeftButton);
  QTest::mouseClick(test::RadioButton(*window, "Magnetic."), Qt::LeftButton);
  MenuItem(*window, {"View", "Cordinate"})->trigger();
  window->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ViewWindowsOf(*main_).NearFieldWindow() == nullptr; }, 20000));

  const IniFile ini((Folder() + kNearFieldSettingsFileName).toStdString());
  EXPECT_EQ(ini.ReadFloat("CalcDat", "Ya", 0), -2.25);
  EXPECT_EQ(ini.ReadString("CalcDat", "Pow", ""), "50");
  EXPECT_EQ(ini.ReadInteger("CalcDat", "Field", 0), 1);
  EXPECT_FALSE(ini.ReadBool("View", "3dGrid", true));

  window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Find<QComboBox>(*window, "PowerCB")->currentText(), "50");
  EXPECT_TRUE(test::RadioButton(*window, "Magnetic.")->isChecked());
  EXPECT_FALSE(MenuItem(*window, {"View", "Cordinate"})->isChecked());
  MenuItem(*window, {"Set", "Set of the coordinates"})->trigger();
  EXPECT_EQ(Find<QLineEdit>(*window, "StartYEd")->text(), "-2.25");
  // The table read before is still there for the charts.
  ASSERT_NE(TheNearFieldData().Table, std::nullopt);
  EXPECT_TRUE(TheNearFieldData().Table->Magnetic());
}

TEST_F(NearFieldWindowTest, CalculateWithoutANec2RunIsRefusedAndKeepsTheArrays) {
  NearFieldArray earlier;
  earlier.Points.push_back({0, 0, 0, 1.0});
  earlier.Grid.XCount = earlier.Grid.YCount = earlier.Grid.ZCount = 1;
  // Scaled to the box's power, so the OK action that Calculate runs first keeps it.
  ASSERT_FALSE(AcceptNearFieldResult(TheNearFieldData(), earlier, 100.0, 100.0));
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(NecSolved(*main_));
  QTest::mouseClick(test::RadioButton(*window, "Magnetic."), Qt::LeftButton);
  const double kept = TheNearFieldData().Electric->Points[0].Magnitude;
  MessageBoxAnswers boxes;
  QTest::mouseClick(Find<QPushButton>(*window, "CalcBtn"), Qt::LeftButton);
  ASSERT_EQ(boxes.Texts().size(), 1);
  EXPECT_NE(boxes.Texts()[0].indexOf("no NEC-2 results"), -1);
  EXPECT_FALSE(TheNearFieldData().Magnetic);
  ASSERT_TRUE(TheNearFieldData().Electric);
  EXPECT_EQ(TheNearFieldData().Electric->Points[0].Magnitude, kept);
}

// Calculate borrows the engine to look at it; a refusal is told once the engine has gone back,
// so the box keeps neither the engine nor the program's busy state (nor its shut commands).
TEST_F(NearFieldWindowTest, ARefusalIsToldWithTheEngineBackAndTheProgramIdle) {
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  int boxes = 0;
  bool idle_during_box = false;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    ++boxes;
    idle_during_box = CalculationOf(*main_).IdleEngine() != nullptr && !CalculationOf(*main_).RefuseWhileBusy() &&
                      main_->Commands()[Command::Open]->isEnabled();
    box->button(QMessageBox::Ok)->click();
  });
  answer.start(10);
  QTest::mouseClick(Find<QPushButton>(*window, "CalcBtn"), Qt::LeftButton);
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(idle_during_box);
  EXPECT_FALSE(window->Computing());
}

// The example dipole (along Y at 10 m) at 100 W, 10 wavelengths broadside, as each engine's
// field reaches the window: NEC-2's computed by the window, MININEC's as its near-field table
// opened from the File menu. Both show RMS values: sqrt(30 P G) / r with the run's numeric
// gain G (3 %: at 10 wavelengths the induction terms are below 2 % of the radiated field,
// and the table prints three digits), and they agree with each other within 3 %.
TEST_F(NearFieldWindowTest, BothEnginesShowTheRmsFieldOfTheRunsGainAndPower) {
  constexpr double kWavelength = 299.8 / 14.15;
  constexpr double kPower = 100.0;
  const double r = 10 * kWavelength;
  const auto expected = [&] {
    const double gain =
        std::pow(10.0, main_->Doc().ResultHistory().CutsAt(main_->Doc().ResultHistory().Count() - 1).MaxGain / 10.0);
    return std::sqrt(30.0 * kPower * gain) / r;
  };

  // MININEC: the run, then its table of the point, written as the engine writes it.
  OpenThroughMenu(*main_, dialogs_, Example("dipole.pzl"));
  ASSERT_FALSE(CalculationOf(*main_).NecEngineChosen());
  ClickStart(*main_);
  ASSERT_TRUE(main_->Doc().ResultsAreCurrent());
  const double mininec_expected = expected();
  NearFieldRequest point;
  point.Kind = kNearFieldElectric;
  point.Power = kPower;
  point.XStart = point.XStop = r;
  point.ZStart = point.ZStop = 10.0;
  point.XCount = point.YCount = point.ZCount = 1;
  TextLines table;
  table.Add("E, V/m");
  const NearFieldOutcome mininec_field = CalculationOf(*main_).IdleEngine()->NearField(point, {});
  ASSERT_TRUE(mininec_field.Ok);
  for (std::size_t i = 0; i < mininec_field.Table.Count(); ++i) table.Add(mininec_field.Table[i]);
  const QString table_file = Folder() + "mininec_field.txt";
  ASSERT_TRUE(table.SaveToFile(table_file.toStdString()).ok);

  // NEC-2: the run, the window, the MININEC table opened in it, then the window's own calculation.
  QTest::mouseClick(Child<QRadioButton>(*main_, "NcRB"), Qt::LeftButton);
  ClickStart(*main_);
  ASSERT_TRUE(NecSolved(*main_));
  const double nec_expected = expected();
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  OpenFile(*window, table_file);
  ASSERT_TRUE(TheNearFieldData().Table);
  const double mininec = TheNearFieldData().Table->Points.at(0).Magnitude;
  const std::string at = FormatText("%.3f", r);
  SetGrid(*window,
          {{"StopXEd", at},
           {"StartXEd", at},
           {"StepsXEd", "0"},
           {"StartYEd", "0"},
           {"StopYEd", "0"},
           {"StepsYEd", "0"},
           {"StartZEd", "10"},
           {"StopZEd", "10"}},
          "100");
  ClickCalculate(*window);
  ASSERT_TRUE(TheNearFieldData().Electric);
  ASSERT_EQ(TheNearFieldData().Electric->Count(), 1);
  const double nec = TheNearFieldData().Electric->Points[0].Magnitude;

  EXPECT_NEAR(mininec, mininec_expected, 0.03 * mininec_expected);
  EXPECT_NEAR(nec, nec_expected, 0.03 * nec_expected);
  EXPECT_NEAR(nec, mininec, 0.03 * mininec);
}

// After a calculation the slice chart opens on a row that exists, the middle one, and the
// slice boxes name only the rows and columns of the computed grid: 0 (no row) is not taken.
TEST_F(NearFieldWindowTest, TheSliceChartOpensOnTheMiddleRowAndTheBoxesNameOnlyRowsWithData) {
  TNrFieldForm* window = RunDipoleAndOpen();
  ASSERT_NE(window, nullptr);
  auto* rows = Find<QSpinBox>(*window, "SliceXEd");
  auto* columns = Find<QSpinBox>(*window, "SliceYEd");
  EXPECT_EQ(rows->maximum(), 0) << "no rows before a calculation";
  ClickCalculate(*window);
  ASSERT_TRUE(TheNearFieldData().Electric);
  const NearFieldRequest grid = TheNearFieldData().Electric->Grid;
  ASSERT_GT(grid.YCount, 2);
  QTest::mouseClick(Find<QCheckBox>(*window, "SliceCB"), Qt::LeftButton);
  ASSERT_TRUE(window->SliceMode());
  const auto curve = [&] {
    const QImage& chart = window->Image().Picture;
    int red = 0;
    for (int y = 0; y < chart.height(); ++y)
      for (int x = 0; x < chart.width(); ++x) red += (chart.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
    return red;
  };
  EXPECT_EQ(rows->value(), (grid.YCount + 1) / 2);
  EXPECT_EQ(columns->value(), (grid.XCount + 1) / 2);
  EXPECT_GT(curve(), 20) << "the chart of the middle row";
  EXPECT_EQ(std::pair(rows->minimum(), rows->maximum()), std::pair(1, grid.YCount));
  EXPECT_EQ(std::pair(columns->minimum(), columns->maximum()), std::pair(1, grid.XCount));

  // A row typed as 0 is not taken; the chart keeps its row.
  rows->setFocus();
  rows->selectAll();
  QTest::keyClicks(rows, "0");
  QTest::keyClick(rows, Qt::Key_Tab);
  EXPECT_GE(rows->value(), 1);
  EXPECT_GT(curve(), 20);
}

// Interrupting the magnetic calculation, by its own Stop or by the main window's Start
// (which during an engine call only asks it to stop), keeps what was there: the electric
// array untouched, no magnetic array, no new run.
TEST_F(NearFieldWindowTest, StopOrStartHalfWayKeepsTheEarlierArraysAndStartsNoRun) {
  TNrFieldForm* window = OpenWithAComputedLargeGrid();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(TheNearFieldData().Electric);
  const NearFieldArray electric = *TheNearFieldData().Electric;
  ASSERT_EQ(electric.Count(), 101 * 101);
  QPushButton* calculate = Find<QPushButton>(*window, "CalcBtn");
  const struct {
    const char* how;
    QPushButton* button;
  } interruptions[] = {{"Stop", calculate}, {"Start", StartButton(*main_)}};
  for (const auto& interruption : interruptions) {
    const int runs = main_->Doc().SuccessfulRuns();
    // The calculation waits after its first row until the click has come: it is under way.
    hold_.HoldAtCheck();
    QTest::mouseClick(calculate, Qt::LeftButton);
    ASSERT_TRUE(hold_.WaitUntilHolding()) << interruption.how;
    EXPECT_EQ(calculate->text(), "Stop") << interruption.how;
    EXPECT_LT(Find<QProgressBar>(*window, "PB")->value(), 100) << interruption.how;
    QTest::mouseClick(interruption.button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Computing(); }, 120000)) << interruption.how;
    EXPECT_FALSE(TheNearFieldData().Magnetic) << interruption.how;
    ASSERT_TRUE(TheNearFieldData().Electric) << interruption.how;
    EXPECT_EQ(TheNearFieldData().Electric->Points.front().Magnitude, electric.Points.front().Magnitude);
    EXPECT_EQ(TheNearFieldData().Electric->Points.back().Magnitude, electric.Points.back().Magnitude);
    EXPECT_EQ(calculate->text(), "Calculate");
    EXPECT_TRUE(calculate->isEnabled()) << interruption.how;
    EXPECT_EQ(main_->Doc().SuccessfulRuns(), runs) << interruption.how;
    EXPECT_TRUE(NecSolved(*main_)) << interruption.how;
  }
  // Not stopped, the same calculation completes.
  ClickCalculate(*window);
  ASSERT_TRUE(TheNearFieldData().Magnetic);
  EXPECT_EQ(TheNearFieldData().Magnetic->Count(), 101 * 101);
}

// Closing the near-field window, or the main window, during the calculation: the call is
// stopped and returns first; the near-field window's close stops it and waits for it, the
// main window's close is carried out once the engine is idle.
TEST_F(NearFieldWindowTest, ClosesDuringTheCalculationWaitForTheCallToReturn) {
  TNrFieldForm* window = OpenWithAComputedLargeGrid();
  ASSERT_NE(window, nullptr);
  QPointer<TNrFieldForm> watched(window);
  // Each calculation waits at its first stop check until a close has stopped it.
  hold_.HoldAtCheck();
  QTest::mouseClick(Find<QPushButton>(*window, "CalcBtn"), Qt::LeftButton);
  ASSERT_TRUE(hold_.WaitUntilHolding());
  window->close();  // the near-field window's own close
  EXPECT_TRUE(watched != nullptr && !window->Computing() && ViewWindowsOf(*main_).NearFieldWindow() == nullptr);
  EXPECT_FALSE(CalculationOf(*main_).RefuseWhileBusy());
  EXPECT_FALSE(TheNearFieldData().Magnetic);
  ASSERT_TRUE(QTest::qWaitFor([&] { return watched == nullptr; }, 5000));

  window = Open();
  ASSERT_NE(window, nullptr);
  watched = window;
  QTest::mouseClick(test::RadioButton(*window, "Magnetic."), Qt::LeftButton);
  hold_.HoldAtCheck();
  QTest::mouseClick(Find<QPushButton>(*window, "CalcBtn"), Qt::LeftButton);
  ASSERT_TRUE(hold_.WaitUntilHolding());
  ASSERT_TRUE(window->Computing());
  EXPECT_FALSE(main_->close());
  window->close();
  EXPECT_TRUE(watched != nullptr && !window->Computing() && ViewWindowsOf(*main_).NearFieldWindow() == nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return watched == nullptr; }, 5000));
  EXPECT_EQ(ViewWindowsOf(*main_).NearFieldWindow(), nullptr);
  EXPECT_FALSE(TheNearFieldData().Magnetic);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !main_->isVisible(); }, 5000));
}

TEST_F(NearFieldWindowTest, MainWindowCloseFreesTheComputedArrays) {
  NearFieldArray computed;
  computed.Points.push_back({0, 0, 0, 1.0});
  computed.Grid.XCount = computed.Grid.YCount = computed.Grid.ZCount = 1;
  ASSERT_FALSE(AcceptNearFieldResult(TheNearFieldData(), computed, 1.0, 1.0));
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(CloseWindow(*main_));
  EXPECT_FALSE(TheNearFieldData().Electric);
  EXPECT_EQ(ViewWindowsOf(*main_).NearFieldWindow(), nullptr);
  main_.reset();
}

// The near field is an engine call: the main window is locked for it as for Start. Typing in
// a page's box and in the calculation boxes changes nothing, and the field is the one an
// undisturbed call computes.
TEST_F(NearFieldWindowTest, DuringTheFieldsCallTypingInThePagesAndTheCalculationBoxesChangesNothing) {
  TNrFieldForm* window = OpenWithAComputedLargeGrid();
  ASSERT_NE(window, nullptr);
  const std::vector<QWidget*> boxes = CalculationAndWireBoxes(*main_);
  for (QWidget* box : boxes) ASSERT_NE(box, nullptr);
  const std::string before = ModelImage(*main_);
  // The calculation waits after its first row until the keys have been typed.
  hold_.HoldAtCheck();
  QTest::mouseClick(Find<QPushButton>(*window, "CalcBtn"), Qt::LeftButton);
  ASSERT_TRUE(hold_.WaitUntilHolding());
  ASSERT_TRUE(window->Computing());
  for (QWidget* box : boxes) EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  TypeIntoEach(boxes, "7");
  EXPECT_EQ(ModelImage(*main_), before);
  hold_.Release();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Computing(); }, 120000));
  for (QWidget* box : boxes) EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
  EXPECT_EQ(ModelImage(*main_), before);
  ASSERT_TRUE(TheNearFieldData().Magnetic);
  const NearFieldArray disturbed = *TheNearFieldData().Magnetic;

  ClickCalculate(*window);  // the same field once more, nothing typed during its call
  ASSERT_TRUE(TheNearFieldData().Magnetic);
  const NearFieldArray& undisturbed = *TheNearFieldData().Magnetic;
  ASSERT_EQ(disturbed.Count(), undisturbed.Count());
  for (std::size_t i = 0; i < disturbed.Points.size(); ++i)
    ASSERT_EQ(disturbed.Points[i].Magnitude, undisturbed.Points[i].Magnitude) << i;
}

}  // namespace
}  // namespace vorlix
