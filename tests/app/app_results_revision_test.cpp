// Results belong to the model revision that made them: what a run left is shown as current
// only while the model is the one the run calculated, and every engine call locks the window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

#include "app/dialogs/move_dlg_box.h"
#include "model/results/pattern3d_grid.h"
#include "platform/gui/numeric_edit.h"
#include "tests/app/antenna_view_window_fixture.h"
#include "tests/app/app_pages_fixture.h"
#include "tests/app/window_parts.h"
#include "views/opengl_form.h"

namespace vorlix {
namespace {

namespace C = ViewColour;
constexpr double kDipoleLineHeight = 10.0;  // the example dipole: along Y at 10 m

bool PlotEnabled(TMainWnd& window, Command plot) { return window.Commands()[plot]->isEnabled(); }

// Runs the open model with NEC-2 as a user does.
void RunWithNec2(TMainWnd& window) {
  if (!window.NecEngineChosen()) QTest::mouseClick(window.findChild<QRadioButton*>("NcRB"), Qt::LeftButton);
  ASSERT_TRUE(window.NecEngineChosen());
  QTest::mouseClick(window.findChild<QPushButton*>("CalTrgBtn"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.CalculationRunning(); }, 120000));
  ASSERT_TRUE(window.Doc().ResultsAreCurrent());
}

using ResultsWindowTest = PagesWindowTest;

// A run of another model is history: after File > New and after File > Open the 3-D and
// near-field commands are off, and the 2-D window still offers the runs.
TEST_F(ResultsWindowTest, AfterNewOrAnotherModelThe3DAndNearFieldCommandsAreOff) {
  auto window = StartWindow();
  const struct {
    const char* how;
    std::function<void()> replace;
  } replacements[] = {
      {"File > New", [&] { window->Commands()[Command::New]->trigger(); }},
      {"File > Open", [&] { OpenThroughMenu(*window, dialogs_, Example("yagi3.pzl")); }},
  };
  for (const auto& replacement : replacements) {
    SCOPED_TRACE(replacement.how);
    ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));
    RunWithNec2(*window);
    ASSERT_TRUE(PlotEnabled(*window, Command::PlotFarField3D));
    ASSERT_TRUE(PlotEnabled(*window, Command::PlotNearField));
    replacement.replace();
    EXPECT_FALSE(window->Doc().ResultsAreCurrent());
    EXPECT_FALSE(PlotEnabled(*window, Command::PlotFarField3D));
    EXPECT_FALSE(PlotEnabled(*window, Command::PlotNearField));
    EXPECT_TRUE(PlotEnabled(*window, Command::PlotFarField2D)) << "the history of runs";
    // The tool button does nothing now: no 3-D window shows the other model's pattern.
    QWidget* button =
        window->findChild<QToolBar*>("ToolBar1")->widgetForAction(window->Commands()[Command::PlotFarField3D]);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ViewWindowsOf(*window).FarField3DWindow(), nullptr);
  }
}

using CurrentsWindowTest = AntennaViewWindowTest;

// The move dialog's live steps change the model: the last run's currents are not drawn on the
// moved wires, and the 3-D and near-field views have no solution of them.
TEST_F(CurrentsWindowTest, TheMoveDialogsStepsTakeTheRunsCurrentsOffTheMovedWires) {
  Open("dipole.vxq");
  ChoosePopupItem("YZ1");  // Y to the right, Z up: the currents stand above the wire
  ViewOf(*window_).ViewState().ZoomBase = 30.0;
  RunWithNec2(*window_);
  QTest::mouseClick(window_->findChild<QCheckBox*>("DspCur"), Qt::LeftButton);
  const QPoint centre = PixelOf(0, 0, kDipoleLineHeight);
  const QRect above_the_feed(centre.x() - 20, centre.y() - 60, 41, 50);
  ASSERT_GT(Count(above_the_feed, C::Red), 0);

  auto* move = qobject_cast<QAbstractButton*>(
      window_->findChild<QToolBar*>("ToolBar1")->widgetForAction(window_->Commands()[Command::MoveRotate]));
  QTest::mouseClick(move, Qt::LeftButton);
  TMoveDlgBox* dialog = window_->MoveDialog();
  ASSERT_NE(dialog, nullptr);
  const double y1 = window_->AntDef().Elements[0].F2;
  auto* along_y = dialog->findChild<NumericEdit*>("EditY");
  along_y->setFocus();
  along_y->selectAll();
  QTest::keyClicks(along_y, "1");  // a step: the wire is drawn 1 m to the right
  EXPECT_DOUBLE_EQ(window_->AntDef().Elements[0].F2, y1 + 1.0);
  EXPECT_EQ(Count(above_the_feed, C::Red), 0);
  const QPoint moved = PixelOf(0, 1, kDipoleLineHeight);
  EXPECT_EQ(Count(QRect(moved.x() - 20, moved.y() - 60, 41, 50), C::Red), 0);
  EXPECT_FALSE(window_->Doc().ResultsAreCurrent());
  EXPECT_FALSE(PlotEnabled(*window_, Command::PlotFarField3D));
  EXPECT_FALSE(PlotEnabled(*window_, Command::PlotNearField));
  // Cancel puts the wire back, but the run was made of another revision.
  QTest::mouseClick(dialog->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(window_->AntDef().Elements[0].F2, y1);
  EXPECT_EQ(Count(above_the_feed, C::Red), 0);
  ForgetTheChanges(*window_);
}

}  // namespace
}  // namespace vorlix
