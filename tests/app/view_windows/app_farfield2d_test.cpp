// The 2-D far-field window opened from the main window after a MININEC run, driven as a user.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include "model/results/result_history.h"
#include "tests/app/fixtures/app_window_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "tests/views/farfield_window_driver.h"
#include "views/far_field_2d_window.h"

namespace vorlix {
namespace {

using test::MenuItem;
using test::RadioButton;

class FarField2DFromMainWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    WriteIni("");
    // A message box nobody expects fails the test instead of hanging it.
    QObject::connect(&box_watch_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      // At the end the edited model is not saved.
      if (closing_ && box->button(QMessageBox::No) != nullptr) {
        box->button(QMessageBox::No)->click();
        return;
      }
      ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
      box->reject();
    });
    box_watch_.start(500);
  }
  void TearDown() override {
    closing_ = true;
    if (main_) test::CloseAndDelete(ViewWindowsOf(*main_).FarField2DWindow());
    if (main_) CloseWindow(*main_);
  }

  // The main window with the example half-wave dipole opened from the command line.
  void StartWithDipole() {
    StartOptions options = Options();
    options.arguments.append(QString(VORLIX_EXAMPLES_DIR) + "dipole.pzl");
    main_ = std::make_unique<TMainWnd>(options);
    main_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return main_->FormShownFlag(); }, 10000));
  }

  // A click on Start; true when the run completed and entered the history.
  bool RunOnce() {
    const int runs = main_->Doc().SuccessfulRuns();
    QTest::mouseClick(main_->findChild<QPushButton*>("CalTrgBtn"), Qt::LeftButton);
    return QTest::qWaitFor(
        [&] { return main_->Doc().SuccessfulRuns() == runs + 1 && !CalculationOf(*main_).CalculationRunning(); },
        30000);
  }

  // A click on the 2-D button of the tool bar.
  TFFmField* ClickPlotButton() {
    QWidget* button =
        main_->findChild<QToolBar*>("ToolBar1")->widgetForAction(main_->Commands()[Command::PlotFarField2D]);
    EXPECT_TRUE(button != nullptr && button->isEnabled());
    if (button == nullptr) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    TFFmField* window = ViewWindowsOf(*main_).FarField2DWindow();
    if (window != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
  }

  IniFile FarF() const { return IniFile((Folder() + kFarFieldSettingsFileName).toStdString()); }

  std::unique_ptr<TMainWnd> main_;
  QTimer box_watch_;
  bool closing_ = false;
};

TEST_F(FarField2DFromMainWindowTest, ControlsChooseWhatThePictureShows) {
  StartWithDipole();
  ASSERT_TRUE(RunOnce());
  TFFmField* window = ClickPlotButton();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "2D Far field");
  EXPECT_EQ(ClickPlotButton(), window);  // a second click raises the same window
  const TDrawGraph& g = *window->Renderer();
  auto* azim = window->findChild<QCheckBox*>("AzimCB");
  auto* elev = window->findChild<QCheckBox*>("ElevCB");
  QImage before = window->Image().Picture;
  const auto pictureChanged = [&] {
    const bool changed = window->Image().Picture != before;
    before = window->Image().Picture;
    return changed;
  };

  // Plot form: "Decart" leaves only "Azimuth" ticked; back to "Polar" keeps that.
  QTest::mouseClick(window->findChild<QRadioButton*>("LinRB"), Qt::LeftButton);
  EXPECT_EQ(g.PlotForm, TDrawGraph::kCartesian);
  EXPECT_TRUE(azim->isChecked());
  EXPECT_FALSE(elev->isChecked());
  EXPECT_TRUE(pictureChanged());
  QTest::mouseClick(azim, Qt::LeftButton);  // the last box stays ticked
  EXPECT_TRUE(azim->isChecked());
  EXPECT_EQ(g.PlotKind, TDrawGraph::kPlotAzimuth);
  QTest::mouseClick(elev, Qt::LeftButton);  // a choice of one
  EXPECT_EQ(g.PlotKind, TDrawGraph::kPlotElevation);
  EXPECT_FALSE(azim->isChecked());
  QTest::mouseClick(window->findChild<QRadioButton*>("PolarRB"), Qt::LeftButton);
  EXPECT_EQ(g.PlotForm, TDrawGraph::kPolar);
  EXPECT_EQ(g.PlotKind, TDrawGraph::kPlotElevation);

  // Polar: left clicks tick and untick; a right click shows that cut alone.
  QTest::mouseClick(azim, Qt::LeftButton);
  EXPECT_EQ(g.PlotKind, TDrawGraph::kPlotBoth);
  QTest::mouseClick(elev, Qt::RightButton);
  EXPECT_EQ(g.PlotKind, TDrawGraph::kPlotElevation);
  EXPECT_FALSE(azim->isChecked());
  QTest::mouseClick(azim, Qt::RightButton);
  EXPECT_EQ(g.PlotKind, TDrawGraph::kPlotAzimuth);
  EXPECT_FALSE(elev->isChecked());
  pictureChanged();
  QTest::mouseClick(azim, Qt::LeftButton);  // none ticked: the picture stays
  EXPECT_EQ(g.PlotKind, TDrawGraph::kPlotNone);
  EXPECT_FALSE(pictureChanged());
  QTest::mouseClick(elev, Qt::LeftButton);
  QTest::mouseClick(azim, Qt::LeftButton);
  EXPECT_EQ(g.PlotKind, TDrawGraph::kPlotBoth);
  EXPECT_TRUE(pictureChanged());

  // The four fields.
  const char* fields[] = {"V", "H", "All", "V+H"};
  for (int field = 0; field < 4; ++field) {
    QTest::mouseClick(RadioButton(*window, fields[field]), Qt::LeftButton);
    EXPECT_EQ(g.FieldSel, field);
    EXPECT_TRUE(pictureChanged()) << fields[field];
  }

  // Scales and their range arrows.
  auto* top = window->findChild<QWidget*>("HMaxUD");
  auto* bottom = window->findChild<QWidget*>("HMinUD");
  EXPECT_FALSE(top->isVisible());
  MenuItem(*window, {"Scale", "dB"})->trigger();
  EXPECT_EQ(g.Scale, TDrawGraph::kDb);
  ASSERT_TRUE(top->isVisible());
  QTest::mouseClick(top->findChild<QToolButton*>("Down"), Qt::LeftButton);
  QTest::mouseClick(bottom->findChild<QToolButton*>("Up"), Qt::LeftButton);
  EXPECT_EQ(window->DbRange().Lo, -35.0);
  EXPECT_EQ(window->DbRange().Hi, -5.0);
  EXPECT_EQ(g.DbHi, -5.0);
  EXPECT_TRUE(pictureChanged());
  MenuItem(*window, {"Scale", "Linear"})->trigger();
  EXPECT_EQ(g.Scale, TDrawGraph::kLinear);
  EXPECT_TRUE(pictureChanged());
  QTest::mouseClick(top->findChild<QToolButton*>("Up"), Qt::LeftButton);  // already at 1: nothing
  EXPECT_FALSE(pictureChanged());
  QTest::mouseClick(top->findChild<QToolButton*>("Down"), Qt::LeftButton);
  EXPECT_NEAR(window->LinRange().Hi, 0.9, 1e-12);
  EXPECT_TRUE(pictureChanged());
  MenuItem(*window, {"Scale", "ARRL"})->trigger();
  EXPECT_FALSE(top->isVisible());
  EXPECT_FALSE(bottom->isVisible());

  // Grid styles and trace widths.
  const struct {
    const char* item;
    int style;
  } styles[] = {{"Dot", TDrawGraph::kGridDot}, {"Pixels", TDrawGraph::kGridPixels}, {"Sollid", TDrawGraph::kGridSolid}};
  for (const auto& s : styles) {
    MenuItem(*window, {"Lines", "Style of the grid lines", s.item})->trigger();
    EXPECT_EQ(g.GridStyle, s.style);
    EXPECT_TRUE(pictureChanged()) << s.item;
  }
  MenuItem(*window, {"Lines", "Width of the trace lines", "Total  Field", "3 px"})->trigger();
  MenuItem(*window, {"Lines", "Width of the trace lines", "Horizontal polarization", "3 px"})->trigger();
  MenuItem(*window, {"Lines", "Width of the trace lines", "Vertical polarization", "3 px"})->trigger();
  EXPECT_EQ(g.TWidth, 3);
  EXPECT_EQ(g.HWidth, 3);
  EXPECT_EQ(g.VWidth, 3);
  EXPECT_TRUE(pictureChanged());

  // Colours: the -3 dB ring given the grid's colour follows the grid; Cancel changes nothing.
  const auto chooseColour = [&](std::initializer_list<const char*> item, QColor colour, bool ok) {
    test::AnswerNextDialog<QColorDialog>([colour, ok](QColorDialog& dialog) {
      dialog.setCurrentColor(colour);
      ok ? dialog.accept() : dialog.reject();
    });
    MenuItem(*window, item)->trigger();
  };
  chooseColour({"Colors", "-3dB ARRL"}, QColor(128, 128, 128), true);
  EXPECT_EQ(g.dB3Color, 8421504u);
  chooseColour({"Colors", "Grid"}, QColor(0, 160, 0), true);
  EXPECT_EQ(g.GridColor, 0x00A000u);
  EXPECT_EQ(g.dB3Color, 0x00A000u);
  chooseColour({"Colors", "Trace", "Horisontal polarisation"}, QColor(0, 0, 0), false);
  EXPECT_EQ(g.HorColor, 0xFF0000u);
  chooseColour({"Colors", "Trace", "Total Field"}, QColor(255, 128, 0), true);
  EXPECT_EQ(g.TotColor, 0x0080FFu);
  EXPECT_TRUE(pictureChanged());

  // "Show data" takes the information block away.
  EXPECT_TRUE(g.InfoShown);
  MenuItem(*window, {"View", "Show data"})->trigger();
  EXPECT_FALSE(g.InfoShown);
  EXPECT_TRUE(pictureChanged());

  // During an engine call the window reads only its own run and stays usable.
  const auto call = CalculationOf(*main_).EngineBusy().BeginEngineCall([] {});
  QTest::mouseClick(window->findChild<QRadioButton*>("LinRB"), Qt::LeftButton);
  EXPECT_EQ(g.PlotForm, TDrawGraph::kCartesian);
  EXPECT_TRUE(pictureChanged());
}

// With nothing stored the window opens large enough for the data box of a run over a ground
// with its media and for the footer line: nothing drawn reaches the picture's right edge.
TEST_F(FarField2DFromMainWindowTest, AFirstOpeningShowsTheDataBoxAndTheFooterWhole) {
  StartWithDipole();
  QTest::mouseClick(main_->findChild<QRadioButton*>("CalcSel2"), Qt::LeftButton);  // "Mininec" ground
  ASSERT_TRUE(RunOnce());
  TFFmField* window = ClickPlotButton();
  ASSERT_NE(window, nullptr);
  const QImage& picture = window->Image().Picture;
  ASSERT_EQ(picture.size(), window->Image().size());
  const QRgb background = picture.pixel(picture.width() - 1, 0);
  int drawn = 0;
  for (int x = picture.width() - 3; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y) drawn += picture.pixel(x, y) != background ? 1 : 0;
  EXPECT_EQ(drawn, 0);
}

TEST_F(FarField2DFromMainWindowTest, CloseWritesFarFIniAndTheNextWindowTakesColoursAndWidthsBack) {
  StartWithDipole();
  ASSERT_TRUE(RunOnce());
  ASSERT_NE(ClickPlotButton(), nullptr);
  test::CloseAndDelete(ViewWindowsOf(*main_).FarField2DWindow());
  EXPECT_EQ(ViewWindowsOf(*main_).FarField2DWindow(), nullptr);
  {
    const IniFile ini = FarF();
    const struct {
      const char* section;
      const char* key;
      int value;
    } defaults[] = {
        {"FFForm", "WSt", 0},
        {"FFForm", "BgColor", 16777215},
        {"FFForm", "GridColor", 8421504},
        {"FFForm", "dB3Color", 255},
        {"FFForm", "McrColor", 255},
        {"FFForm", "TotColor", 10027161},
        {"FFForm", "HorColor", 16711680},
        {"FFForm", "VrtColor", 255},
        {"FFForm", "TWidth", 2},
        {"FFForm", "HWidth", 2},
        {"FFForm", "VWidth", 2},
        {"Font", "Size", 8},
        {"Font", "Color", 0},
        {"Font", "Bold", 0},
        {"Font", "Ital", 0},
        {"Grid", "pnStyle", 0},
        {"Info", "Show", 1},
    };
    for (const auto& d : defaults) {
      EXPECT_TRUE(ini.ValueExists(d.section, d.key)) << d.key;
      EXPECT_EQ(ini.ReadInteger(d.section, d.key, -12345), d.value) << d.key;
    }
    EXPECT_EQ(ini.ReadString("Font", "Name", ""), "Microsoft San Serif");
    for (const char* key : {"Left", "Top", "Width", "Height"}) EXPECT_TRUE(ini.ValueExists("FFForm", key)) << key;
  }

  // Colours, widths and style carry over; form, cuts, scale and ranges start afresh.
  TFFmField* window = ClickPlotButton();
  ASSERT_NE(window, nullptr);
  test::AnswerNextDialog<QColorDialog>([](QColorDialog& dialog) {
    dialog.setCurrentColor(QColor(10, 20, 30));
    dialog.accept();
  });
  MenuItem(*window, {"Colors", "Background"})->trigger();
  MenuItem(*window, {"Lines", "Width of the trace lines", "Vertical polarization", "1 px"})->trigger();
  MenuItem(*window, {"Lines", "Style of the grid lines", "Pixels"})->trigger();
  MenuItem(*window, {"Scale", "dB"})->trigger();
  QTest::mouseClick(window->findChild<QWidget*>("HMaxUD")->findChild<QToolButton*>("Down"), Qt::LeftButton);
  QTest::mouseClick(window->findChild<QRadioButton*>("LinRB"), Qt::LeftButton);
  test::CloseAndDelete(ViewWindowsOf(*main_).FarField2DWindow());
  EXPECT_EQ(FarF().ReadInteger("FFForm", "BgColor", -1), 0x1E140A);

  window = ClickPlotButton();
  ASSERT_NE(window, nullptr);
  const TDrawGraph& g = *window->Renderer();
  EXPECT_EQ(g.BgColor, 0x1E140Au);
  EXPECT_EQ(g.VWidth, 1);
  EXPECT_TRUE(MenuItem(*window, {"Lines", "Width of the trace lines", "Vertical polarization", "1 px"})->isChecked());
  EXPECT_EQ(g.GridStyle, TDrawGraph::kGridPixels);
  EXPECT_EQ(g.PlotForm, TDrawGraph::kPolar);
  EXPECT_EQ(g.PlotKind, TDrawGraph::kPlotBoth);
  EXPECT_EQ(g.Scale, TDrawGraph::kArrl);
  EXPECT_TRUE(MenuItem(*window, {"Scale", "ARRL"})->isChecked());
  EXPECT_EQ(window->DbRange().Hi, 0.0);
}

TEST_F(FarField2DFromMainWindowTest, ClosingTheProgramWithTheWindowOpenKeepsItsSettings) {
  StartWithDipole();
  ASSERT_TRUE(RunOnce());
  TFFmField* window = ClickPlotButton();
  ASSERT_NE(window, nullptr);
  MenuItem(*window, {"Lines", "Width of the trace lines", "Total  Field", "1 px"})->trigger();
  const QPointer<TFFmField> watched(window);
  ASSERT_TRUE(CloseWindow(*main_));
  main_.reset();  // the program ends: the open window goes with its owner
  EXPECT_EQ(watched, nullptr);
  EXPECT_EQ(FarF().ReadInteger("FFForm", "TWidth", -1), 1);
}

// An open window follows the history: it marks its run "Prev. pattern" once the model is no
// longer the one the run calculated, and shows each new run. (It kept its first run, unmarked,
// whatever was calculated after it.)
TEST_F(FarField2DFromMainWindowTest, AnOpenWindowFollowsEachRunAndMarksARunOfAnEarlierModel) {
  StartWithDipole();
  ASSERT_TRUE(RunOnce());
  TFFmField* window = ClickPlotButton();
  ASSERT_NE(window, nullptr);
  auto* mark = window->findChild<QLabel*>("RunMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->isVisible());
  const std::vector<std::string> first = window->SummaryLines();
  const QImage picture = window->Image().Picture;

  // F of calculation typed as a user does: the run shown is of an earlier model.
  QLineEdit* frequency = main_->findChild<QComboBox*>("DoFreq")->lineEdit();
  frequency->setFocus();
  frequency->selectAll();
  QTest::keyClicks(frequency, "14");
  EXPECT_TRUE(mark->isVisible());
  EXPECT_EQ(mark->text(), "Prev. pattern");
  EXPECT_EQ(window->SummaryLines(), first);

  // Start: the window shows the new run, the model's own.
  ASSERT_TRUE(RunOnce());
  EXPECT_EQ(ViewWindowsOf(*main_).FarField2DWindow(), window);
  EXPECT_FALSE(mark->isVisible());
  std::vector<std::string> newest;
  main_->Doc().ResultHistory().Summary(main_->Doc().ResultHistory().Count(), newest);
  EXPECT_EQ(window->SummaryLines(), newest);
  EXPECT_EQ(newest.at(1), "F = 14.000 MHz");
  EXPECT_NE(window->Image().Picture, picture);
  main_->Doc().MarkUnchanged(Document::PendingEdit::None);  // nothing to save at the close
}

}  // namespace
}  // namespace vorlix
