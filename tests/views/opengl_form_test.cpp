// The 3-D far-field window driven as a user would: opening and reopening, closing during a
// computation, the step dialog, the slice bars, saved pictures and what the picture shows.
#include "views/opengl_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/core/ini_file.h"
#include "platform/gui/track_bar2.h"
#include "tests/views/pattern3d_fixture.h"
#include "views/avez_form.h"
#include "views/pattern3d_view.h"

namespace vorlix {
namespace {

using test::RecordingSource;

// Lets the window own a source while the test keeps counting on it.
class ForwardingSource : public Pattern3DGridSource {
 public:
  explicit ForwardingSource(Pattern3DGridSource& target) : target_(target) {}
  bool RunOverFreeSpace() const override { return target_.RunOverFreeSpace(); }
  bool IsNec() const override { return target_.IsNec(); }
  void UseLentEngine(CalculationEngine* engine) override { target_.UseLentEngine(engine); }
  bool ComputeGrid(const Pattern3DShape& shape, std::vector<PatternPoint>& raw, double& peak,
                   const EngineHost& host) override {
    return target_.ComputeGrid(shape, raw, peak, host);
  }

 private:
  Pattern3DGridSource& target_;
};

// Runs action on the next modal dialog of type T once it shows.
template <typename T>
void WhenDialogShows(std::function<void(T*)> action) {
  auto* poll = new QTimer;
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, action] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      action(dialog);
    }
  });
  poll->start();
}

QCheckBox* CheckBoxNamed(QWidget* root, const QString& text) {
  for (QCheckBox* box : root->findChildren<QCheckBox*>())
    if (box->text() == text) return box;
  return nullptr;
}

QRadioButton* RadioNamed(QWidget* root, const QString& text) {
  for (QRadioButton* button : root->findChildren<QRadioButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

// Opens, drives and closes the window as a user does.
class WindowDriver {
 public:
  void CloseWindow() {
    if (form) {
      form->close();
      (void)QTest::qWaitFor([&] { return form.isNull(); }, 3000);
    }
    FreePattern3DArrays(ThePattern3DData);
    ThePattern3DData.EvStep = ThePattern3DData.AzStep = kDefaultPattern3DStep;
  }

  // Opens the window as the opener does and waits for its first drawing.
  void Open(Pattern3DGridSource& source, int run, bool waitForDrawing = true) {
    Pattern3DOpening opening;
    opening.Source = std::make_unique<ForwardingSource>(source);
    opening.Antenna = {{0, 0, -0.24, 0, 0, 0.24}};
    opening.RunNumber = run;
    opening.SettingsFolder = settings.path() + "/";
    opening.Gate = gate != nullptr ? gate : &own_gate;
    form = new TOpenGL_Form(std::move(opening), ThePattern3DData);
    form->show();
    // Without waiting for the drawing the window may compute, and even close, at once.
    if (!waitForDrawing) return;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    WaitForGrid();
  }
  void WaitForGrid() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return form && form->DrawnWithGrid(); }, 10000));
  }
  void CloseAndWait() {
    form->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 3000));
  }
  QString IniPath() const { return settings.filePath(kGlFormSettingsFileName); }
  void Trigger(const QString& path) {
    QAction* action = form->MenuAction(path);
    ASSERT_NE(action, nullptr) << path.toStdString();
    action->trigger();
  }

  // Presses a key where the keyboard focus is, as typing does.
  void PressKey(Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      QWidget* target = QApplication::focusWidget();
      QTest::keyClick(target != nullptr && target->window() == form ? target : form.data(), key);
    }
  }

  QTemporaryDir settings;
  // The window's calls borrow an engine of the source's kind; a recording source ignores it.
  MininecCalculationEngine spare_engine;
  LocalEngineCallGate own_gate{&spare_engine};
  EngineCallGate* gate = nullptr;      // null: own_gate
  Pattern3DViewData ThePattern3DData;  // the grid a document keeps for the window
  QPointer<TOpenGL_Form> form;
};

class OpenGLFormTest : public ::testing::Test, public WindowDriver {
 protected:
  void TearDown() override { CloseWindow(); }
};

TEST_F(OpenGLFormTest, FirstOpeningComputesOnceAndAReopeningDrawsTheKeptGrid) {
  RecordingSource source(true);
  Open(source, 1);
  EXPECT_EQ(source.Calls, 1);
  EXPECT_EQ(source.Asked.CutCount, 91);
  CloseAndWait();
  EXPECT_TRUE(QFileInfo::exists(IniPath()));

  Open(source, 1);  // no calculation in between
  EXPECT_EQ(source.Calls, 1);
  EXPECT_EQ(form->EngineCalls(), 0);
  CloseAndWait();

  Open(source, 2);  // the kept grid is of an earlier run
  EXPECT_EQ(source.Calls, 2);
}

// The pixels of a picture that are not its white background.
int DrawnPixels(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  int drawn = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) drawn += rgb.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
  return drawn;
}

// The grid kept from an earlier run belongs to another model: while the new run's grid is
// computed, the window draws the axes and the antenna but none of the kept surface. (It
// showed the previous model's surface until the new grid replaced it.)
TEST_F(OpenGLFormTest, WhileANewRunsGridIsComputedNoSurfaceOfTheKeptGridIsDrawn) {
  RecordingSource source(true);
  Open(source, 1);
  const int with_surface = DrawnPixels(form->PatternPicture());
  CloseAndWait();
  RecordingSource busy(true);
  busy.PumpUntilStopped = true;  // the engine runs until the window stops it
  Open(busy, 2, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form && form->Computing() && form->DrawCount() > 0; }, 10000));
  EXPECT_TRUE(ThePattern3DData.GridReady);  // the kept grid is there, of run 1
  const int while_computing = DrawnPixels(form->PatternPicture());
  EXPECT_GT(while_computing, 0);  // the axes
  EXPECT_LT(while_computing, with_surface / 3);
  CloseAndWait();
}

TEST_F(OpenGLFormTest, AClosingDuringTheComputationStopsItWaitsForItAndCloses) {
  RecordingSource source(true);
  source.PumpUntilStopped = true;
  LocalEngineCallGate program_gate(&spare_engine);
  gate = &program_gate;
  bool checked = false;
  QTimer poll;  // acts once the engine call is under way, however long the showing took
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!form || !form->Computing()) return;
    poll.stop();
    // Inside the engine call.
    EXPECT_TRUE(form->Computing());
    EXPECT_TRUE(program_gate.Busy());
    // The step dialog is refused meanwhile: no dialog comes up.
    form->MenuAction("Scale/Step of the main grid")->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    form->close();
    EXPECT_TRUE(source.StopRequested);  // the engine call saw its stop token
    EXPECT_FALSE(form->Computing());    // and has ended
    EXPECT_FALSE(program_gate.Busy());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QFileInfo::exists(IniPath()));  // the final close has run
    checked = true;
  });
  poll.start();
  Open(source, 1, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 30000));
  EXPECT_TRUE(checked);
  EXPECT_FALSE(program_gate.Busy());
  EXPECT_TRUE(QFileInfo::exists(IniPath()));
  EXPECT_FALSE(ThePattern3DData.GridReady);
  EXPECT_TRUE(ThePattern3DData.RawPoints.empty());
}

TEST_F(OpenGLFormTest, StepDialogRecomputesOnlyWhenAStepChanged) {
  RecordingSource source(false);
  Open(source, 1);
  ASSERT_EQ(source.Calls, 1);

  QString azimuth_caption;
  WhenDialogShows<TAVEZForm>([&](TAVEZForm* dialog) {
    EXPECT_EQ(dialog->windowTitle(), "3D setup");
    QTest::keyClicks(dialog->AzimuthBox(), "5");  // typing has no effect
    EXPECT_EQ(dialog->AzimuthBox()->currentText(), "2");
    dialog->AzimuthBox()->setCurrentIndex(dialog->AzimuthBox()->findText("10"));  // chosen from the list
    azimuth_caption = dialog->AzimuthGroup()->title();
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  Trigger("Scale/Step of the main grid");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Computing(); }, 30000));  // the grid comes from a worker thread
  EXPECT_EQ(azimuth_caption, "Azim. points = 36");
  EXPECT_EQ(source.Calls, 2);
  EXPECT_EQ(source.Asked.CutCount, 19);
  EXPECT_EQ(source.Asked.CutPointCount, 91);
  EXPECT_EQ(ThePattern3DData.Shape.RingCount, 46);
  EXPECT_EQ(ThePattern3DData.Shape.RingPointCount, 37);

  QString elevation_caption;
  const int drawn = form->DrawCount();
  WhenDialogShows<TAVEZForm>([&](TAVEZForm* dialog) {
    dialog->ElevationBox()->setCurrentIndex(dialog->ElevationBox()->findText("5"));
    elevation_caption = dialog->ElevationGroup()->title();
    dialog->ElevationBox()->setCurrentIndex(dialog->ElevationBox()->findText("2"));  // back: no change
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  Trigger("Scale/Step of the main grid");
  EXPECT_EQ(elevation_caption, "Elev. points = 18");
  EXPECT_EQ(source.Calls, 2);  // OK without a change computes nothing
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->DrawCount() > drawn; }, 3000));  // only redraws

  CloseAndWait();
  IniFile ini(IniPath().toStdString());
  EXPECT_EQ(ini.ReadInteger("GLForm", "AzStep", 0), 10);
  EXPECT_EQ(ini.ReadInteger("GLForm", "EvStep", 0), 2);
}

TEST_F(OpenGLFormTest, SliceBarsAtBothEndsStayOnTheGrid) {
  struct Case {
    bool free_space;
    int ring_bar_max, full_bar_max;
    const char* min_az_label;  // "MinAzLb" beside the ring bar
    const char* lowest_ring;   // elevation shown at the ring bar's end
  };
  for (const Case c : {Case{false, 46, 90, "0", "0"}, Case{true, 92, 180, "-90", "-90"}}) {
    SCOPED_TRACE(c.free_space ? "free space" : "ground");
    RecordingSource source(c.free_space);
    Open(source, c.free_space ? 2 : 1);
    QTest::mouseClick(CheckBoxNamed(form, "Slice"), Qt::LeftButton);
    ASSERT_TRUE(form->SlicePanel()->isVisible());
    // Right after the grid is built: row 0, column 0, the cursor on the horizon at azimuth 0
    // (the recording source's total gain there is the direction's z, 0).
    EXPECT_EQ(form->SliceRowValue(), 0);
    EXPECT_EQ(form->SliceColumnValue(), 0);
    EXPECT_EQ(form->SliceLabel("AzSlLb")->text(), "Cursor 0.0 dBi");
    EXPECT_EQ(form->SliceLabel("MinEvLb")->text(), "0");
    EXPECT_EQ(form->SliceLabel("MaxEvLb")->text(), "180");
    EXPECT_EQ(form->SliceBar(3)->minimum(), 1);
    EXPECT_EQ(form->SliceBar(3)->maximum(), c.ring_bar_max);
    EXPECT_EQ(form->SliceBar(4)->maximum(), c.full_bar_max);
    EXPECT_EQ(form->SliceBar(4)->value(), c.full_bar_max);

    // The elevation slice's bar to its end: the last cut, azimuth 180.
    PressKey(Qt::Key_Right, 100);
    EXPECT_EQ(form->SliceColumnValue(), ThePattern3DData.Shape.CutCount - 1);
    EXPECT_EQ(form->SliceLabel("EvPosLb")->text(), "180");
    // The cursor down the whole vertical circle and back.
    PressKey(Qt::Key_Up, 200);
    EXPECT_EQ(form->CursorElevationValue(), c.free_space ? 360 : 180);
    PressKey(Qt::Key_Down, 200);
    EXPECT_EQ(form->CursorElevationValue(), 0);

    QTest::mouseClick(RadioNamed(form, "Azimuth"), Qt::LeftButton);
    EXPECT_EQ(form->SliceLabel("MinAzLb")->text(), c.min_az_label);
    EXPECT_EQ(form->SliceLabel("MaxAzLb")->text(), "90");
    PressKey(Qt::Key_Up, 100);  // the ring bar to its top: the zenith ring
    EXPECT_EQ(form->SliceRowValue(), 45);
    EXPECT_EQ(form->SliceLabel("AzPosLb")->text(), "90");
    PressKey(Qt::Key_Down, 100);  // to its end: the horizon over ground, -90 over free space
    EXPECT_LT(form->SliceRowValue(), ThePattern3DData.Shape.RingCount);
    EXPECT_EQ(form->SliceLabel("AzPosLb")->text(), c.lowest_ring);
    // The cursor along the whole ring.
    PressKey(Qt::Key_Right, 200);
    EXPECT_EQ(form->CursorAzimuthValue(), 360);
    EXPECT_TRUE(form->SliceLabel("EvSlLb")->text().startsWith("Cursor "));
    EXPECT_EQ(form->SliceLabel("EvPosLb")->text(), "360");
    CloseAndWait();
  }
}

// The keys of a section in the order the file holds them.
QStringList SectionKeys(const QString& path, const QString& section) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList keys;
  bool inside = false;
  for (const QByteArray& raw : file.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith('[')) {
      inside = line == "[" + section + "]";
    } else if (inside && line.contains('=')) {
      keys << line.section('=', 0, 0);
    }
  }
  return keys;
}

TEST_F(OpenGLFormTest, SettingsAreWrittenWithEveryKeyInTheirOrderAndReadBack) {
  RecordingSource source(true);
  Open(source, 1);
  CloseAndWait();
  EXPECT_EQ(SectionKeys(IniPath(), "GLForm"),
            (QStringList{"Top",     "Left",   "Width",  "Height",  "WState",  "H/V",      "color", "AntVis",
                         "PlotVis", "thik",   "HCentr", "XYCentr", "PCrd",    "SPCrd",    "BGCrd", "AtCrd",
                         "EvStep",  "AzStep", "Gamma",  "Scale",   "Surface", "SurColor", "ColDr", "ColDg",
                         "CrdR",    "Crd3R",  "CursR",  "TxtCol",  "ColX",    "ColY",     "ColZ",  "FontCl"}));
  EXPECT_EQ(SectionKeys(IniPath(), "GLFont"), (QStringList{"Name", "Size", "Color", "Bold", "Ital"}));
  const IniFile defaults(IniPath().toStdString());
  struct Key {
    const char* name;
    int value;
  };
  for (const Key& key : {Key{"WState", 0},       Key{"color", 0},        Key{"AntVis", 1},       Key{"PlotVis", 1},
                         Key{"thik", 2},         Key{"HCentr", 0},       Key{"XYCentr", 0},      Key{"PCrd", 0xC0C0C0},
                         Key{"SPCrd", 0x800080}, Key{"BGCrd", 0xFFFFFF}, Key{"AtCrd", 0xFFFF00}, Key{"EvStep", 2},
                         Key{"AzStep", 2},       Key{"Scale", 0},        Key{"Surface", 0},      Key{"SurColor", 2},
                         Key{"ColDr", 0xF0C8D2}, Key{"ColDg", 0xF0C8D2}, Key{"CrdR", 0xC0C0C0},  Key{"Crd3R", 0xADADD3},
                         Key{"CursR", 0x0000FF}, Key{"TxtCol", 0},       Key{"ColX", 0x0000FF},  Key{"ColY", 0xFF0000},
                         Key{"ColZ", 0x00FF00},  Key{"FontCl", 1}})
    EXPECT_EQ(defaults.ReadInteger("GLForm", key.name, -1), key.value) << key.name;
  EXPECT_DOUBLE_EQ(defaults.ReadFloat("GLForm", "H/V", 0.0), 0.965);
  EXPECT_DOUBLE_EQ(defaults.ReadFloat("GLForm", "Gamma", 0.0), 3.0);
  EXPECT_EQ(defaults.ReadString("GLFont", "Name", ""), "Microsoft San Serif");  // kept, whatever Qt substitutes
  EXPECT_EQ(defaults.ReadInteger("GLFont", "Size", 0), 9);                      // the form's size, set after reading

  // Stored choices tick their items; steps the grid cannot be laid out with read as 2.
  {
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(
        "[GLForm]\nthik=5\nEvStep=7\nAzStep=0\nScale=1\nSurface=1\nSurColor=0\nAntVis=0\nHCentr=1\n"
        "FontCl=0\n[GLFont]\nColor=0\n");
  }
  Open(source, 1);
  EXPECT_TRUE(form->MenuAction("View/Width of the lines/5 px")->isChecked());
  EXPECT_FALSE(form->MenuAction("View/Width of the lines/2 px")->isChecked());
  EXPECT_TRUE(form->MenuAction("Scale/dB")->isChecked());
  EXPECT_TRUE(form->MenuAction("Scale/Set min dB")->isEnabled());
  EXPECT_TRUE(form->MenuAction("View/Grid")->isChecked());
  EXPECT_FALSE(CheckBoxNamed(form, "Ref. grid")->isEnabled());
  EXPECT_TRUE(form->MenuAction("View/Monochrom gradient")->isChecked());
  EXPECT_TRUE(form->MenuAction("Colors/Gradient correction")->isEnabled());
  EXPECT_FALSE(form->MenuAction("View/Antenna")->isChecked());
  EXPECT_FALSE(form->MenuAction("popup/View antenna")->isChecked());
  EXPECT_FALSE(form->MenuAction("View/Antena position")->isEnabled());
  EXPECT_TRUE(form->MenuAction("View/Antena position/Vertical/Center of antenna = Z0")->isChecked());
  EXPECT_EQ(ThePattern3DData.EvStep, 2);
  EXPECT_EQ(ThePattern3DData.AzStep, 2);
  CloseAndWait();
  const IniFile written(IniPath().toStdString());
  EXPECT_EQ(written.ReadInteger("GLForm", "EvStep", 0), 2);
  EXPECT_EQ(written.ReadInteger("GLForm", "thik", 0), 5);
  EXPECT_EQ(written.ReadInteger("GLForm", "FontCl", -1), 1);  // a "GLFont" colour of 0 is a black font
}

TEST_F(OpenGLFormTest, MenusKeepTheirCaptionsAndHiddenItemsStayHidden) {
  RecordingSource source(true);
  Open(source, 1);
  for (const char* path :
       {"File/Save image as...", "File/Print", "File/Close", "View/Centered plot",
        "View/Antena position/Horizontal/As is", "View/Antena position/Vertical/Min height =  0", "View/Control panel",
        "Scale/ARRL", "Scale/Linear", "Scale/Step of the main grid", "Colors/Mnonochrom gradient", "Colors/Antena",
        "Colors/-3 dB ARRL", "Colors/Axes/Z", "popup/Centred", "popup/Save image as..."}) {
    QAction* action = form->MenuAction(path);
    ASSERT_NE(action, nullptr) << path;
    EXPECT_TRUE(action->isVisible()) << path;
  }
  for (const char* path : {"File/Load color dB", "Font", "Colors/Colors", "popup/Setup", "popup/Inverted colors",
                           "popup/Width of lines", "popup/Colors", "popup/Gamma correction"}) {
    QAction* action = form->MenuAction(path);
    ASSERT_NE(action, nullptr) << path;
    EXPECT_FALSE(action->isVisible()) << path;
  }
  EXPECT_NE(form->MenuAction("Colors/Colors/Defoult"), nullptr);    // inside the hidden submenu
  EXPECT_FALSE(form->MenuAction("Scale/Set min dB")->isEnabled());  // only over the dB scale

  // "As is" already ticked still flips the centring; the items follow the new value.
  QAction* as_is = form->MenuAction("View/Antena position/Horizontal/As is");
  as_is->trigger();
  EXPECT_TRUE(form->MenuAction("View/Antena position/Horizontal/Centered")->isChecked());
  EXPECT_FALSE(as_is->isChecked());
}

TEST_F(OpenGLFormTest, MinDbStepsAndLimitsOfTheDbScale) {
  RecordingSource source(true);
  Open(source, 1);
  Trigger("Scale/dB");
  Trigger("Scale/Set min dB");
  QToolButton *up = nullptr, *down = nullptr;
  for (QToolButton* button : form->findChildren<QToolButton*>()) {
    auto* panel = qobject_cast<QGroupBox*>(button->parentWidget());
    if (panel == nullptr || panel->title() != "Min of dB scale") continue;
    (button->arrowType() == Qt::UpArrow ? up : down) = button;
  }
  ASSERT_NE(up, nullptr);
  ASSERT_NE(down, nullptr);
  ASSERT_TRUE(up->isVisible());
  struct Step {
    QToolButton* button;
    double min_db;
  };
  for (const Step step : {Step{up, -30}, Step{up, -20}, Step{up, -15}, Step{up, -10}, Step{down, -15}, Step{down, -20},
                          Step{down, -30}, Step{down, -40}}) {
    QTest::mouseClick(step.button, Qt::LeftButton);
    EXPECT_EQ(form->MinDbValue(), step.min_db);
  }
  for (int i = 0; i < 20; ++i) QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(form->MinDbValue(), -100.0);  // floor
  for (int i = 0; i < 40; ++i) QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(form->MinDbValue(), -1.0);  // cap
  QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(form->MinDbValue(), -2.0);
  EXPECT_EQ(up->parentWidget()->findChild<QLabel*>()->text(), "-2 dB");
  Trigger("Scale/ARRL");  // another scale hides the panel
  EXPECT_FALSE(up->isVisible());
}

TEST_F(OpenGLFormTest, WithoutAnOpenGLContextTheBoxComesAndTheWindowClosesWithoutComputing) {
  RecordingSource source(true);
  QString caption, text;
  WhenDialogShows<QMessageBox>([&](QMessageBox* box) {
    caption = box->windowTitle();
    text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  Open(source, 1, false);
  emit form->View()->ContextFailed();  // what the view reports when no context could be made
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 5000));
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(text, "ChoosePixelFormat failed");
  EXPECT_EQ(source.Calls, 0);
}

// Saves the picture through "Save image as..." with the filter and name a user picks.
void SaveThroughDialog(WindowDriver& driver, const QString& filter, const QString& name) {
  WhenDialogShows<QFileDialog>([filter, name](QFileDialog* dialog) {
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"*.bmp (*.bmp)", "*.jpg (*.jpg)", "*.png (*.png)"}));
    dialog->selectNameFilter(filter);
    dialog->setDirectory(QFileInfo(name).path());
    // Typed into the name box, as a user does.
    auto* name_box = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name_box, nullptr);
    name_box->setText(QFileInfo(name).fileName());
    QMetaObject::invokeMethod(dialog, "accept");  // as the "Save" button does
  });
  driver.Trigger("File/Save image as...");
}

double MeanChannelDifference(const QImage& a, const QImage& b) {
  double sum = 0.0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

TEST_F(OpenGLFormTest, SavedPicturesReadBackAtThePatternAreasSize) {
  RecordingSource source(true);
  Open(source, 1);
  QTemporaryDir pictures;
  const QSize area = form->View()->size() * form->View()->devicePixelRatio();
  EXPECT_LT(form->View()->height(), form->centralWidget()->height());  // the bottom panel lies outside

  // "*.bmp" with a bare name: ".bmp" is added. "*.jpg" with a name in capitals that already
  // ends in ".JPG": the name stays exactly as chosen.
  SaveThroughDialog(*this, "*.bmp (*.bmp)", pictures.filePath("Noname"));
  const QString bmp_path = pictures.filePath("Noname.bmp");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(bmp_path); }, 3000));
  SaveThroughDialog(*this, "*.jpg (*.jpg)", pictures.filePath("Pattern.JPG"));
  const QString jpg_path = pictures.filePath("Pattern.JPG");
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(jpg_path); }, 3000));

  const QImage bmp(bmp_path, "BMP");
  const QImage jpg(jpg_path, "JPEG");
  ASSERT_EQ(bmp.size(), area);
  ASSERT_EQ(jpg.size(), area);
  EXPECT_LT(MeanChannelDifference(bmp, jpg), 3.0);  // quality 90: a few levels of 255 on average
  EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files).size(), 2);

  // After a save the window draws once more and then stays idle.
  const int drawn = form->DrawCount();
  QTest::qWait(300);
  EXPECT_LE(form->DrawCount() - drawn, 1);

  // An existing file is replaced only after the question; "No" leaves it as it was.
  const QDateTime written = QFileInfo(bmp_path).lastModified();
  const qint64 size = QFileInfo(bmp_path).size();
  bool asked = false;
  WhenDialogShows<QMessageBox>([&](QMessageBox* box) {
    asked = box->text().contains(bmp_path);
    box->button(QMessageBox::No)->click();
  });
  SaveThroughDialog(*this, "*.bmp (*.bmp)", pictures.filePath("Noname.bmp"));
  QTest::qWait(200);
  EXPECT_TRUE(asked);
  EXPECT_EQ(QFileInfo(bmp_path).lastModified(), written);
  EXPECT_EQ(QFileInfo(bmp_path).size(), size);
}

// "p3d.png" was written as "p3d.png.bmp" without a word.
TEST_F(OpenGLFormTest, ATypedExtensionDecidesTheFormatAndOnlyABareNameTakesTheFilters) {
  RecordingSource source(true);
  Open(source, 1);
  QTemporaryDir pictures;
  struct Case {
    const char* filter;
    const char* typed;
    const char* written;  // the file that must appear
    QByteArray magic;     // its first bytes: "BM" for a bitmap, FF D8 for a JPEG, 89 "PNG" for a PNG
    bool noted;           // a box says which name the picture got
  };
  const QByteArray bmp("BM"), jpeg("\xFF\xD8", 2), png("\x89PNG", 4);
  for (const Case& c :
       {Case{"*.bmp (*.bmp)", "yagi.jpg", "yagi.jpg", jpeg, false},
        Case{"*.bmp (*.bmp)", "Yagi.JPEG", "Yagi.JPEG", jpeg, false},
        Case{"*.jpg (*.jpg)", "pattern.Bmp", "pattern.Bmp", bmp, false},
        Case{"*.jpg (*.jpg)", "bare", "bare.jpg", jpeg, false}, Case{"*.bmp (*.bmp)", "bare", "bare.bmp", bmp, false},
        Case{"*.bmp (*.bmp)", "p3d.png", "p3d.png", png, false},
        Case{"*.png (*.png)", "Pattern.PNG", "Pattern.PNG", png, false},
        Case{"*.png (*.png)", "plain", "plain.png", png, false},
        Case{"*.bmp (*.bmp)", "other.gif", "other.gif.bmp", bmp, true}}) {
    SCOPED_TRACE(std::string(c.filter) + " " + c.typed);
    QString note;
    if (c.noted) {
      WhenDialogShows<QMessageBox>([&note](QMessageBox* box) {
        note = box->text();
        box->accept();
      });
    }
    SaveThroughDialog(*this, c.filter, pictures.filePath(c.typed));
    const QString path = pictures.filePath(c.written);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(path); }, 3000));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(c.magic.size()), c.magic);
    if (c.noted) {
      EXPECT_EQ(note, "\".gif\" is no picture format Vorlix writes: the picture is saved as " + path + ".");
    }
  }
  // No "yagi.jpg.bmp" or "p3d.png.bmp" among them.
  EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files).size(), 9);
}

// The picture of a real MININEC run.
class OpenGLFormPictureTest : public test::Pattern3DMininecTest, public WindowDriver {
 protected:
  void TearDown() override {
    CloseWindow();
    test::Pattern3DMininecTest::TearDown();
  }
  LocalEngineCallGate run_gate{&engine};  // the window's call borrows the engine of the run
};

TEST_F(OpenGLFormPictureTest, VerticalDipoleSeenFromAboveShowsNearPeakColoursOnItsHorizon) {
  AddDipole(0.0, 0.24);
  ASSERT_TRUE(Run());
  auto source = MakeLentEngineGridSource(EngineKind::Mininec, FreeSpace());
  gate = &run_gate;
  Open(*source, 1);
  QTest::mouseClick(CheckBoxNamed(form, "Ref. grid"), Qt::LeftButton);  // the surface alone
  // Drag the view back from its three-quarter look to straight from above: 70 degrees of
  // elevation are 70 / 900 of the pattern area's height.
  Pattern3DView* view = form->View();
  const QPoint start(view->width() / 2, view->height() / 2);
  const QPoint end(start.x() + static_cast<int>(std::lround(-60.0 * view->width() / 900.0)),
                   start.y() - static_cast<int>(std::lround(70.0 * view->height() / 900.0)));
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(view, end);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, end);
  const int drawn = form->DrawCount();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->DrawCount() > drawn; }, 3000));

  const QImage picture = form->PatternPicture().convertToFormat(QImage::Format_RGB32);
  const int w = picture.width(), h = picture.height();
  for (const QPoint corner : {QPoint(2, 2), QPoint(w - 3, 2), QPoint(2, h - 3), QPoint(w - 3, h - 3)})
    EXPECT_EQ(picture.pixel(corner), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();  // "BGCrd"

  // From above, the rim of the pattern is the horizon, where a vertical dipole has its
  // peak: the ramp's strongest entries there (blue to violet, from (38, 135, 255) to
  // (106, 38, 255)). The horizon ring lies at radius 0.9 (the zoom) of the 1.3 half-height.
  const double rim = 0.9 / 1.3 * (h / 2.0);
  int checked = 0;
  for (int k = 0; k < 8; ++k) {
    const double angle = (22.5 + 45.0 * k) * std::numbers::pi / 180.0;  // between the axes
    const QPoint at(static_cast<int>(w / 2.0 + 0.9 * rim * std::cos(angle)),
                    static_cast<int>(h / 2.0 - 0.9 * rim * std::sin(angle)));
    const QRgb pixel = picture.pixel(at);
    EXPECT_GE(qBlue(pixel), 230) << k;
    EXPECT_LE(qGreen(pixel), 150) << k;
    EXPECT_LE(qRed(pixel), 120) << k;
    ++checked;
  }
  EXPECT_EQ(checked, 8);
}

}  // namespace
}  // namespace vorlix
