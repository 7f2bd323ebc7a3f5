// Results belong to the model revision that made them: what a run left is shown as current
// only while the model is the one the run calculated, and every engine call locks the window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

#include "app/dialogs/move_dlg_box.h"
#include "app/dialogs/wire_ed_form.h"
#include "model/results/pattern3d_grid.h"
#include "platform/gui/numeric_edit.h"
#include "platform/gui/up_down_pair.h"
#include "tests/app/fixtures/antenna_view_window_fixture.h"
#include "tests/app/fixtures/app_pages_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "views/far_field_2d_window.h"
#include "views/near_field_window.h"
#include "views/opengl_form.h"

namespace vorlix {
namespace {

namespace C = ViewColour;
constexpr double kDipoleLineHeight = 10.0;  // the example dipole: along Y at 10 m

bool PlotEnabled(TMainWnd& window, Command plot) { return window.Commands()[plot]->isEnabled(); }

// Runs the open model with NEC-2 as a user does.
void RunWithNec2(TMainWnd& window) {
  if (!CalculationOf(window).NecEngineChosen())
    QTest::mouseClick(window.findChild<QRadioButton*>("NcRB"), Qt::LeftButton);
  ASSERT_TRUE(CalculationOf(window).NecEngineChosen());
  QTest::mouseClick(window.findChild<QPushButton*>("CalTrgBtn"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !CalculationOf(window).CalculationRunning(); }, 120000));
  ASSERT_TRUE(window.Doc().ResultsAreCurrent());
}

using ResultsWindowTest = PagesWindowTest;

QWidget* ToolButton(TMainWnd& window, Command command) {
  return window.findChild<QToolBar*>("ToolBar1")->widgetForAction(window.Commands()[command]);
}

// A run of another model is history: after File > New, File > Open and a stopped run of the
// changed model the 3-D and near-field commands are off, and the 2-D button opens the last
// run marked "Prev. pattern" (it showed another model's run as the model's).
TEST_F(ResultsWindowTest, AfterNewAnotherModelOrAFailedRunTheLastRunIsHistory) {
  test::EngineCallHold hold;
  auto window = StartWindow(hold.Maker());
  const struct {
    const char* how;
    std::function<void()> replace;
  } replacements[] = {
      {"File > New", [&] { window->Commands()[Command::New]->trigger(); }},
      {"File > Open", [&] { OpenThroughMenu(*window, dialogs_, Example("yagi3.pzl")); }},
      {"a stopped run of the changed model",
       [&] {
         SegmentFinely(*window);
         hold.HoldAtCheck();  // the run waits at its first stop check until Stop has come
         QTest::mouseClick(StartButton(*window), Qt::LeftButton);
         ASSERT_TRUE(hold.WaitUntilHolding());
         QTest::mouseClick(StartButton(*window), Qt::LeftButton);  // Stop
         ASSERT_TRUE(WaitForTheRunToEnd(*window));
       }},
  };
  for (const auto& replacement : replacements) {
    SCOPED_TRACE(replacement.how);
    ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));
    RunWithNec2(*window);
    ASSERT_TRUE(PlotEnabled(*window, Command::PlotFarField3D));
    ASSERT_TRUE(PlotEnabled(*window, Command::PlotNearField));
    const int runs = window->Doc().SuccessfulRuns();
    replacement.replace();
    ASSERT_EQ(window->Doc().SuccessfulRuns(), runs);
    EXPECT_FALSE(window->Doc().ResultsAreCurrent());
    EXPECT_FALSE(PlotEnabled(*window, Command::PlotFarField3D));
    EXPECT_FALSE(PlotEnabled(*window, Command::PlotNearField));
    // The tool button does nothing now: no 3-D window shows the other model's pattern.
    QTest::mouseClick(ToolButton(*window, Command::PlotFarField3D), Qt::LeftButton);
    EXPECT_EQ(ViewWindowsOf(*window).FarField3DWindow(), nullptr);

    // The 2-D window shows the history's last run, and says it is not the model's.
    ASSERT_TRUE(PlotEnabled(*window, Command::PlotFarField2D));
    QTest::mouseClick(ToolButton(*window, Command::PlotFarField2D), Qt::LeftButton);
    TFFmField* plot = ViewWindowsOf(*window).FarField2DWindow();
    ASSERT_NE(plot, nullptr);
    std::vector<std::string> last;
    window->Doc().ResultHistory().Summary(window->Doc().ResultHistory().Count(), last);
    EXPECT_EQ(plot->SummaryLines(), last);
    auto* mark = plot->findChild<QLabel*>("RunMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->text(), "Prev. pattern");
    plot->close();
    ForgetTheChanges(*window);
  }
}

// An open near-field window shows the field of the model the run calculated: a Start of the
// unchanged model keeps it, a change of the frequency or of a wire closes it. (It kept its
// field, unmarked and enabled.)
TEST_F(ResultsWindowTest, AnOpenNearFieldWindowClosesWhenTheModelChanges) {
  auto window = StartWindow();
  const struct {
    const char* how;
    std::function<void()> change;
  } changes[] = {
      {"F of calculation typed", [&] { TypeInto(Child<QComboBox>(*window, "DoFreq")->lineEdit(), "14"); }},
      {"a wire lengthened on the wire page",
       [&] {
         ClickTab(*window, kWireTab);
         ClickItem(List(*window, "WrsLB"), 0);
         QTest::mouseClick(window->findChild<UpDownPair*>("LengUD")->UpButton(), Qt::LeftButton);
         QTest::mouseClick(Child<QPushButton>(*window, "OKEdBtn"), Qt::LeftButton);
       }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.how);
    ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));
    RunWithNec2(*window);
    QTest::mouseClick(ToolButton(*window, Command::PlotNearField), Qt::LeftButton);
    QPointer<TNrFieldForm> near_field = ViewWindowsOf(*window).NearFieldWindow();
    ASSERT_NE(near_field, nullptr);
    QTest::mouseClick(near_field->findChild<QPushButton*>("CalcBtn"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !near_field->Computing(); }, 60000));
    ASSERT_TRUE(window->Doc().TheNearFieldData().Electric);

    QTest::mouseClick(StartButton(*window), Qt::LeftButton);
    ASSERT_TRUE(WaitForTheRunToEnd(*window));
    EXPECT_FALSE(near_field.isNull()) << "a Start of the unchanged model";

    change.change();
    EXPECT_TRUE(QTest::qWaitFor([&] { return near_field.isNull(); }, 5000));
    EXPECT_EQ(ViewWindowsOf(*window).NearFieldWindow(), nullptr);
    EXPECT_FALSE(PlotEnabled(*window, Command::PlotNearField));
    ForgetTheChanges(*window);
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
  TMoveDlgBox* dialog = EditCommandsOf(*window_).MoveDialog();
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

// The wire definition dialog's unconfirmed move is its own copy, not the model: the run still
// belongs to the model, so the 3-D and near-field commands stay, but its currents are not
// drawn along the moved wire. (They were, once the view was drawn again.)
TEST_F(CurrentsWindowTest, TheWireDefinitionDialogsUnconfirmedMoveGetsNoCurrents) {
  Open("dipole.vxq");
  ChoosePopupItem("YZ1");
  ChoosePopupItem("AntEdit");  // the pages hidden: the dialog edits the wire chosen in the view
  QTest::qWait(3 * TMainWnd::kRelayoutDelayMs);
  ViewOf(*window_).ViewState().ZoomBase = 30.0;
  RunWithNec2(*window_);
  auto* currents = window_->findChild<QCheckBox*>("DspCur");
  QTest::mouseClick(currents, Qt::LeftButton);
  const auto above = [&](double z) {
    const QPoint feed = PixelOf(0, 0, z);
    return QRect(feed.x() - 20, feed.y() - 60, 41, 50);
  };
  ASSERT_GT(Count(above(kDipoleLineHeight), C::Red), 0);

  Click(PixelOf(0, 2, kDipoleLineHeight));  // the wire chosen
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_T, Qt::ControlModifier);
  TWireEdForm* dialog = EditCommandsOf(*window_).WireEdForm();
  ASSERT_NE(dialog, nullptr);
  for (const char* end : {"EditZ1", "EditZ2"}) {
    auto* box = dialog->findChild<NumericEdit*>(end);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "12");  // both ends 2 m up
  }
  ASSERT_DOUBLE_EQ(dialog->ShownWires().Wires[0].Z1, 12.0);
  EXPECT_DOUBLE_EQ(window_->AntDef().Elements[0].F3, kDipoleLineHeight);  // the model's wire stays
  EXPECT_TRUE(window_->Doc().ResultsAreCurrent());
  EXPECT_TRUE(PlotEnabled(*window_, Command::PlotFarField3D));
  EXPECT_TRUE(PlotEnabled(*window_, Command::PlotNearField));
  QTest::mouseClick(currents, Qt::LeftButton);  // the view drawn again, currents on
  QTest::mouseClick(currents, Qt::LeftButton);
  ASSERT_TRUE(currents->isChecked());
  EXPECT_EQ(Count(above(12.0), C::Red), 0);
  EXPECT_EQ(Count(above(kDipoleLineHeight), C::Red), 0);

  // Cancel: the model's wire is drawn with the run's currents again.
  QTest::mouseClick(dialog->findChild<QPushButton*>("CancelBtn"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return EditCommandsOf(*window_).WireEdForm() == nullptr; }, 5000));
  EXPECT_GT(Count(above(kDipoleLineHeight), C::Red), 0);
}

}  // namespace
}  // namespace vorlix
