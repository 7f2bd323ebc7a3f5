// The main window's frame in a real window: first-start splash, relayout, commands, texts,
// command state and the close guard while an engine call runs.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "app/antenna_view/antenna_view_image.h"
#include "app/window/about_box.h"
#include "app/window/window_start_defaults.h"
#include "model/files/pzl_text.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/results/result_records.h"
#include "model/wires/real_wires.h"
#include "platform/core/system_memory.h"
#include "platform/gui/track_bar2.h"
#include "tests/app/fixtures/app_window_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// A start without a WriteIni call is taken as the first start, so the window opens its splash as a
// modal dialog with a running timer. The rest of the first showing waits until that timer closes
// the splash; the test touches neither and only polls for each step.
TEST_F(MainWindowTest, FirstStartShowsTheSplashWhichClosesItself) {
  auto window = std::make_unique<TMainWnd>(Options());
  window->show();
  // The splash shows up through the event loop after show() returns, so the test polls for it for
  // up to five seconds instead of reading it at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ShownSplash(*window) != nullptr; }, 5000));
  TVerDspDlg* splash = ShownSplash(*window);
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->windowTitle(), "Vorlix");
  EXPECT_EQ(splash->size(), QSize(640, 420));
  // Any modality passes here; the check only rules out a non-modal splash.
  EXPECT_NE(splash->windowModality(), Qt::NonModal);
  EXPECT_TRUE(splash->SplashTimerActive());
  EXPECT_FALSE(window->FormShownFlag());  // the rest of the first showing waits for it

  // Nobody touches it: it closes after its delay and the first showing completes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ShownSplash(*window) == nullptr; }, 5000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->FormShownFlag(); }, 2000));
}

// Destroying the window while its splash is up must also cancel the splash's delayed completion.
// Waiting twice the short splash delay gives that timer the chance to fire, and no modal widget
// may be left behind.
TEST_F(MainWindowTest, AWindowDestroyedDuringTheSplashIsNotShownFurther) {
  auto window = std::make_unique<TMainWnd>(Options());
  window->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ShownSplash(*window) != nullptr; }, 5000));
  window.reset();
  QTest::qWait(2 * kShortSplashMs);  // the splash's delay would have run out by now
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// With no settings file the window starts from its built-in values: the start-up ground of
// the model, then the model reset that empties the model and puts the added height, medium 1
// and the kernel back; the job settings with R as the reset model's wavelength.
TEST_F(MainWindowTest, StartUpDefaultsBeforeAnySettingsAndTheModelResetAfterThem) {
  auto window = StartWindow();  // first start: the splash closes itself first
  const ANTDEF& model = window->AntDef();
  EXPECT_EQ(model.ElementCapacity, kElementCapacity);
  EXPECT_EQ(model.ElementCount, 0);
  EXPECT_DOUBLE_EQ(model.DesignFrequency, 14.15);
  const ENVDEF& env = model.Env;
  EXPECT_EQ(env.GroundType, GroundType::FreeSpace);
  EXPECT_DOUBLE_EQ(env.AntHeight, 0.0);  // 20 m at start, 0 after the reset
  EXPECT_EQ(env.MediaMax, 1);
  EXPECT_EQ(env.MediaType, 0);
  EXPECT_EQ(env.RadialCount, 8);
  EXPECT_DOUBLE_EQ(env.RadialRadius, 0.0008);
  // Every entry of Media is checked, not only the first MediaMax of them, so the defaults fill the
  // whole array.
  for (const GroundMedium& medium : env.Media) {
    EXPECT_DOUBLE_EQ(medium.Dieleciric, 13.0);
    EXPECT_DOUBLE_EQ(medium.Conductivity, 0.005);
    EXPECT_DOUBLE_EQ(medium.Coord, 0.0);
    EXPECT_DOUBLE_EQ(medium.Height, 0.0);
  }
  // Both front/back ranges are read out of the one FrontBackRanges value through their helpers,
  // giving 120 for azimuth and 60 for the vertical range.
  EXPECT_EQ(FrontBackAzimuthRange(env.FrontBackRanges), 120);
  EXPECT_EQ(FrontBackVerticalRange(env.FrontBackRanges), 60);
  EXPECT_EQ(env.Z0R, 50.0f);
  EXPECT_EQ(env.Z0jX, 0.0f);
  EXPECT_EQ(env.Material, 0);
  EXPECT_EQ(env.KernelFlag, kThinWireKernel);  // the reset's choice

  // R follows the model's design frequency, kSpeedOfLight divided by 14.15, so changing the
  // default frequency changes this expectation too.
  EXPECT_DOUBLE_EQ(window->Doc().ShownUnit().RValue, kSpeedOfLight / 14.15);
  EXPECT_EQ(window->Doc().JobSettings().CalcLog, 1);
  EXPECT_EQ(window->Doc().JobSettings().LengthUnit, kUnitMetres);
  EXPECT_DOUBLE_EQ(window->Doc().ShownUnit().LengthScale, 1.0);
  EXPECT_EQ(window->Doc().JobSettings().IntPos, 1);
  EXPECT_EQ(window->Doc().JobSettings().Ant3D, 1);
  EXPECT_EQ(window->Doc().JobSettings().CurDir, 0);
  EXPECT_EQ(window->Doc().JobSettings().FixFreeAngle, 1);
  EXPECT_EQ(window->Doc().JobSettings().Max, 10);
  EXPECT_EQ(window->Doc().JobSettings().OnlyPZL, 1);
  EXPECT_EQ(window->Doc().JobSettings().WindowState, 0);
  // MaxPulses is derived from the installed memory of the machine the test runs on, so the
  // expected value is computed the same way rather than written as a number.
  EXPECT_EQ(window->Doc().RunSettings().MaxPulses, MaxPulsesForMemory(InstalledMemoryBytes()));
  EXPECT_EQ(window->DialogFontOffsetValue(), 1);

  auto* zoom = window->findChild<TTrackBar2*>("ZoomBar");
  auto* current_zoom = window->findChild<TTrackBar2*>("CurrentZoomBar");
  ASSERT_NE(zoom, nullptr);
  ASSERT_NE(current_zoom, nullptr);
  EXPECT_EQ(zoom->minimum(), 1);
  EXPECT_EQ(zoom->value(), 85);  // half its maximum once shown
  EXPECT_EQ(current_zoom->maximum(), 100);
  EXPECT_EQ(current_zoom->value(), 30);
  // The current-zoom bar starts disabled, holding 30 of a range up to 100.
  EXPECT_FALSE(current_zoom->isEnabled());
  auto* run_frequency = window->findChild<QComboBox*>("DoFreq");
  // The run frequency list holds 30 entries, from "1.825" at index 0 to "1295.000" at index 29,
  // written with three decimals.
  ASSERT_EQ(run_frequency->count(), 30);
  EXPECT_EQ(run_frequency->itemText(0), "1.825");
  EXPECT_EQ(run_frequency->itemText(29), "1295.000");
}

// With command-line arguments, here an option and two model files, the constructor leaves the
// current folder alone. ModelFileArguments drops "-x" and keeps the file names in their order.
// With no arguments the window switches to its own folder.
TEST_F(MainWindowTest, WithoutArgumentsTheProgramWorksInItsOwnFolder) {
  WriteIni("");
  const QString started_in = QDir::currentPath();
  StartOptions options = Options();
  options.arguments = {"-x", "/models/dipole.vxq", "yagi.pzl"};
  {
    TMainWnd window(options);
    EXPECT_EQ(QDir::currentPath(), started_in);  // relative names are taken from where it started
    EXPECT_EQ(ModelFileArguments(options.arguments), QStringList({"/models/dipole.vxq", "yagi.pzl"}));
  }
  options.arguments.clear();
  {
    TMainWnd window(options);
    // Comparing QDir objects rather than strings ignores the trailing slash that Folder() carries.
    EXPECT_EQ(QDir(QDir::currentPath()), QDir(Folder()));
  }
  // The current folder is process-wide, so it is put back for the tests that run after this one.
  QDir::setCurrent(started_in);
}

// A settings file in place makes this a later start. The splash is looked for on every poll until
// the first showing completes, and once more after the splash delay, so a late splash also fails.
TEST_F(MainWindowTest, SecondStartShowsNoSplash) {
  WriteIni("[Job]\nAnt3D=1\n");
  auto window = std::make_unique<TMainWnd>(Options());
  window->show();
  bool splash_seen = false;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        splash_seen = splash_seen || ShownSplash(*window) != nullptr;
        return window->FormShownFlag();
      },
      5000));
  QTest::qWait(kShortSplashMs);
  EXPECT_FALSE(splash_seen || ShownSplash(*window) != nullptr);
}

// A language file and a language index of 3 in the settings do not switch the texts. The window
// keeps the index -1, writes it on WriteMainSettings and again on close, and shows its built-in
// prompts, messages and wire labels.
TEST_F(MainWindowTest, TextsStayBuiltInEvenWithALanguageFile) {
  ASSERT_TRUE(QDir(Folder()).mkpath("Language"));
  QFile language(Folder() + "Language/pznlanguage.txt");
  ASSERT_TRUE(language.open(QIODevice::WriteOnly));
  language.write("Sprache\n");
  language.close();
  WriteIni("[Language]\nlangua=3\n");

  auto window = StartWindow();
  ASSERT_TRUE(window->WriteMainSettings());
  EXPECT_EQ(ReadBack().ReadInteger("Language", "langua", 0), -1);  // the index the window keeps
  const ProgramTexts& texts = window->TextsShown();
  EXPECT_EQ(texts.prompts[0], "Antenna or part of antenna is under ground. Increase height?");
  EXPECT_EQ(texts.prompts[3], "File modifyed. Save changes?");
  EXPECT_EQ(texts.prompts[5], "All X-,Y- and Z- coordinates will be change.\r\n\r\nMake it?");
  EXPECT_EQ(texts.model_messages[0], "Too mauch wires!");
  EXPECT_EQ(texts.labels[9], "Tr. line");
  EXPECT_EQ(texts.comment_caption, "Edit Comments");
  EXPECT_EQ(texts.table_headers[4], "Save table of currents");
  EXPECT_STREQ(window->Doc().TheRealWires().Labels[0].data(), "Wire");
  EXPECT_STREQ(window->Doc().TheRealWires().Labels[10].data(), "Network");
  ASSERT_TRUE(CloseWindow(*window));
  EXPECT_EQ(ReadBack().ReadInteger("Language", "langua", 0), -1);
}

// A resize hides the view and the page control at once and starts a single delayed relayout. When
// the delay runs out both come back, and the view's picture is redrawn at the view's new size.
TEST_F(MainWindowTest, ResizeHidesTheViewAndTheTimerLaysItOutOnce) {
  WriteIni("");
  auto window = StartWindow();
  auto* view = window->findChild<AntennaViewImage*>("ViewImage");
  auto* pages = window->findChild<QTabWidget*>("ContrPageC");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(pages, nullptr);
  QTest::qWait(2 * TMainWnd::kRelayoutDelayMs);  // any relayout of the first showing is over

  window->resize(window->width() - 120, window->height() - 80);
  // Processing events lets the resize events reach the window before the visibility is checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(view->isVisible());
  EXPECT_FALSE(pages->isVisible());
  window->resize(window->width() - 10, window->height() - 10);  // within the delay: no new relayout
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
  EXPECT_TRUE(pages->isVisible());
  QCoreApplication::processEvents();
  // The picture must match the view's size after the relayout, so a picture left at the old size
  // fails here.
  EXPECT_EQ(view->Picture().size(), view->size());
}

// On a fresh window with an empty model, each command's caption is compared exactly, ampersand
// mnemonics included, together with its shortcut and enabled state.
TEST_F(MainWindowTest, MenusCarryTheCommandsWithTheirCaptionsAndShortcuts) {
  WriteIni("");
  auto window = StartWindow();
  const MainCommands& commands = window->Commands();
  EXPECT_EQ(commands.file_menu->title(), "&File");
  EXPECT_EQ(commands.edit_menu->title(), "&Edit");
  EXPECT_EQ(commands.service_menu->title(), "&Service");
  EXPECT_EQ(commands.tools_menu->title(), "&Tools");
  EXPECT_EQ(commands.help_menu->title(), "&Help");

  const struct {
    Command command;
    const char* caption;
    const char* shortcut;
    bool enabled;
  } cases[] = {
      {Command::Exit, "e&Xit", "Ctrl+X", true},
      {Command::Calculator, "Caolculator", "", true},
      {Command::Help, "Vorlix help", "", true},
      {Command::WebPage, "Vorlix  WWW", "", true},
      {Command::About, "&About", "", true},
      {Command::Open, "Open", "Ctrl+O", true},
      {Command::Save, "Save", "Ctrl+S", true},
      {Command::SaveAs, "save &As ...", "Ctrl+Shift+S", true},
      {Command::MoveRotate, "MoveRotate", "Ctrl+M", false},
      {Command::Explorer, "Explorer", "Ctrl+E", true},
      {Command::Setup, "&Setup", "", true},
      {Command::SearchReplace, "search and replace", "Ctrl+R", false},  // no model elements yet
      {Command::WireDefinition, "wire definition", "Ctrl+T", false},
      {Command::WireScale, "wire s&Cale", "", false},
      {Command::MakeStack, "make &Stack", "", false},
      {Command::OptimizationLog, "optimization &Log", "", false},
      {Command::SaveOptimizationLog, "save op&Timization log (*.voz)", "", false},
  };
  // Indexing MainCommands with a Command gives its QAction; a null action stops the test with the
  // caption named.
  for (const auto& c : cases) {
    QAction* action = commands[c.command];
    ASSERT_NE(action, nullptr) << c.caption;
    EXPECT_EQ(action->text(), c.caption);
    // An empty shortcut string gives an empty QKeySequence, so commands listed without a key must
    // have none assigned.
    EXPECT_EQ(action->shortcut(), QKeySequence(c.shortcut)) << c.caption;
    EXPECT_EQ(action->isEnabled(), c.enabled) << c.caption;
  }
  EXPECT_EQ(commands[Command::Calculator]->toolTip(), "Calculator");
  EXPECT_EQ(commands[Command::MoveRotate]->toolTip(), "Move & rotate");
  EXPECT_FALSE(commands[Command::ToolBarVisible]->isVisible());
  EXPECT_FALSE(commands[Command::SaveFarFields]->isVisible());
  EXPECT_FALSE(commands.reopen_menu->isEnabled());  // no recent files yet
  // Result files follow the currents of a run that belongs to the model.
  auto store = std::make_shared<CResult>();
  store->CurrentsPresent = 1;
  window->Doc().TakeRun(FinishedRun{window->Doc().Revision(), {}, {}, {}, store});
  commands[Command::CurrentTable]->setVisible(true);  // a hidden action reports itself disabled
  EXPECT_TRUE(commands[Command::CurrentTable]->isEnabled());
  auto* start = window->findChild<QPushButton*>("CalTrgBtn");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->text(), "Start");
  // With the empty model and nothing calculated, Start stays disabled.
  EXPECT_FALSE(start->isEnabled());
}

// Triggering the checkable tool-bar command unchecks it, and closing the window stores ToolBar as
// 0 in the Position section.
TEST_F(MainWindowTest, ToolBarToggleIsStoredInTheSettings) {
  WriteIni("");
  auto window = StartWindow();
  window->Commands()[Command::ToolBarVisible]->trigger();
  EXPECT_FALSE(window->Commands()[Command::ToolBarVisible]->isChecked());
  ASSERT_TRUE(CloseWindow(*window));
  EXPECT_EQ(ReadBack().ReadInteger("Position", "ToolBar", -1), 0);
}

// Start's enabled state depends on where the wire lies against the ground type, and on a source
// being ticked. Each step edits the model, then recomputes the states explicitly with
// UpdateCommandStates.
TEST_F(MainWindowTest, StartIsRefusedForAnAntennaBelowARealGround) {
  WriteIni("");
  auto window = StartWindow();
  auto* start = window->findChild<QPushButton*>("CalTrgBtn");
  // A 10 m wire along Y, fed in its middle segment; Start checks the model the engine
  // would calculate, so the wire is a real one.
  EditModel(*window, [](ANTDEF& model) {
    model.ElementCount = 1;
    ANTCARD& wire = model.Elements[0];
    wire.Kind = CardKind::GW;
    wire.I1 = 1;
    wire.I2 = 11;
    wire.Flag = 1;
    wire.F2 = -5.0;
    wire.F5 = 5.0;
    wire.F7 = 0.001;
    model.SourceCount = 1;
    model.Sources[0].Kind = CardKind::EX;
    model.Sources[0].I2 = 1;
    model.Sources[0].I3 = 6;
    model.Sources[0].I6 = PositionKind::Centre;
    model.Sources[0].F1 = 1.0;
    model.Sources[0].F7 = 0.5;
    model.Sources[0].Flag = 1;
  });
  // Each helper edits the model through the document with the change kinds it touches: moving the
  // wire marks records and geometry, while changing the ground marks only the run settings.
  const auto change = [&window](ModelChangeKinds kinds, auto edit) { window->Doc().Change(kinds, edit); };
  const auto lowest_at = [&](double z) {
    change(ModelChange::kRecords | ModelChange::kGeometry,
           [z](ANTDEF& model) { model.Elements[0].F3 = model.Elements[0].F6 = z; });
  };
  const auto ground = [&](int type) {
    change(ModelChange::kRunSettings, [type](ANTDEF& model) { model.Env.GroundType = type; });
  };

  lowest_at(2.0);
  window->UpdateCommandStates();
  EXPECT_TRUE(start->isEnabled());

  lowest_at(-1.0);
  ground(GroundType::FreeSpace);
  window->UpdateCommandStates();
  EXPECT_TRUE(start->isEnabled());  // free space keeps the state it had
  // A perfect ground with the wire at -1 turns Start off.
  ground(GroundType::Perfect);
  window->UpdateCommandStates();
  EXPECT_FALSE(start->isEnabled());

  // Raised back to 2, the wire is clear of the ground, yet Start stays off because the only source
  // is no longer ticked.
  lowest_at(2.0);
  change(ModelChange::kRecords, [](ANTDEF& model) { model.Sources[0].Flag = 0; });  // no source ticked
  window->UpdateCommandStates();
  EXPECT_FALSE(start->isEnabled());
  ForgetTheChanges(*window);
}

// A run frequency of 7.05 is shown as "7.050". The control values, read with the antenna name as
// shown, are applied to a scratch model, so the window's own model is left as it was.
TEST_F(MainWindowTest, RunFrequencyBoxTakesATextAndTheControlsFillAModel) {
  WriteIni("");
  auto window = StartWindow();
  CalculationOf(*window).SetRunFrequencyText(RunFrequencyText(7.05));
  EXPECT_EQ(window->findChild<QComboBox*>("DoFreq")->currentText(), "7.050");
  window->findChild<QComboBox*>("Freq")->setEditText("21,2");  // a typed comma is a decimal point
  ANTDEF scratch;
  ApplyControlValues(scratch, *CalculationOf(*window).ControlValuesShown(
                                  window->findChild<QLineEdit*>("AntName")->text().toStdString()));
  EXPECT_DOUBLE_EQ(scratch.DesignFrequency, 21.2);
  EXPECT_DOUBLE_EQ(scratch.CalcFrequency, 21.2);  // a new design frequency is also the run's
}

// While an engine call is open, each close of the window only becomes a stop request. The window
// stays shown and no settings are written. Once the call ends, the held-back close completes and
// writes WindowState.
TEST_F(MainWindowTest, CloseDuringAnEngineCallBecomesAStopRequestAndCompletesAfterIt) {
  WriteIni("");
  auto window = StartWindow();
  int stop_requests = 0;
  {
    // The object returned by BeginEngineCall keeps the engine marked busy until the end of this
    // block; the lambda counts how often a stop was asked for.
    auto call = CalculationOf(*window).EngineBusy().BeginEngineCall([&] { ++stop_requests; });
    // The engine processes pending events; the user closes the window twice meanwhile.
    window->close();
    window->close();
    QTest::qWait(50);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stop_requests, 2);
    // Either no settings file exists yet or it lacks WindowState, showing that the close has not
    // saved anything so far.
    EXPECT_FALSE(QFile::exists(IniPath()) && ReadBack().ValueExists("Job", "WindowState"));
    // The model the engine works on is still there and usable.
    EXPECT_EQ(window->AntDef().ElementCapacity, kElementCapacity);
  }
  // Leaving the block ended the engine call, and the held-back close then runs through the event
  // loop.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000));
  EXPECT_TRUE(ReadBack().ValueExists("Job", "WindowState"));
}

}  // namespace
}  // namespace vorlix
