// The explorer window beside the main window, driven as a user would: opened from its tool
// button or Ctrl+E, files picked with clicks and keys in its list, "Calculate", Enter and
// double clicks, and the choice the main window carries out when it closes.
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <functional>
#include <utility>

#include "app/calculation/engine_busy.h"
#include "app/view_windows/expl_form.h"
#include "model/records/antdef.h"
#include "model/results/result_history.h"
#include "platform/gui/mount_points.h"
#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// A half-wave dipole as a NEC card deck; the first test writes it as dipole.nec, and opening it
// needs MessageBoxAnswers because the program asks about NEC-2 each time it reads the deck.
constexpr const char* kDipoleDeck =
    "CM half-wave dipole\nCE\nGW 1 11 0 -5.14 10 0 5.14 10 0.001\nGE 0\nEX 0 1 6 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n";

// The dipole with its one source switched off: nothing to calculate.
constexpr const char* kDipoleWithoutSource =
    "Dipole, source off\n*\n14.15\n***Wires***\n1\n0,\t-5.14,\t10,\t0,\t5.14,\t10,\t0.001\n"
    "***Source***\n0,\t1\n***Load***\n0,\t1\n***Segmentation***\n800,\t80,\t2,\t2\n"
    "***G/H/M/R/AzEl/X***\n0,\t0,\t0,\t50\n";

// Fixture that drives the explorer through real clicks and keys on top of ModelWindowTest;
// PreviewYagiOverDipole fills dipole_, yagi_ and explorer_ for the tests that start from a
// previewed Yagi.
class ExplorerTest : public ModelWindowTest {
 protected:
  // Returns the toolbar widget that shows the command's action, so a click lands on the button a
  // user sees and goes through its enabled state.
  static QWidget* ToolButtonOf(TMainWnd& window, Command command) {
    return window.findChild<QToolBar*>("ToolBar1")->widgetForAction(window.Commands()[command]);
  }

  // "Explorer" on the tool bar; the explorer, or null when none opened.
  static TExplForm* OpenExplorer(TMainWnd& window) {
    // The click goes through the main window's own opening path; when it declines (Cancel on the
    // save question), Explorer() stays null and the caller gets null.
    QTest::mouseClick(ToolButtonOf(window, Command::Explorer), Qt::LeftButton);
    TExplForm* explorer = window.Explorer();
    // Waiting only when one opened keeps the declined case a plain null return.
    if (explorer != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(explorer));
    }
    return explorer;
  }

  // Matches the whole name, case-sensitively, and expects exactly one hit; QList::value(0) returns
  // null when nothing matched, which the callers then assert on.
  static QListWidgetItem* Item(TExplForm& explorer, const QString& name) {
    const auto found = explorer.FileList()->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    EXPECT_EQ(found.size(), 1) << name.toStdString();
    return found.value(0);
  }
  // Scrolls first because visualItemRect of an item outside the view lies off the visible area,
  // and a click there would miss it.
  static void ClickFile(TExplForm& explorer, const QString& name) {
    QListWidget* list = explorer.FileList();
    QListWidgetItem* item = Item(explorer, name);
    ASSERT_NE(item, nullptr);
    list->scrollToItem(item);
    // The click goes to the viewport, where the list view takes its mouse events, at the item's
    // centre in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
  // Unlike ClickFile it does not scroll, so the item must already be in view.
  static void DoubleClickFile(TExplForm& explorer, const QString& name) {
    QListWidget* list = explorer.FileList();
    QListWidgetItem* item = Item(explorer, name);
    ASSERT_NE(item, nullptr);
    // A double click begins as a click: the view takes the pressed item from it.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  // Empty when no item is current, as after opening with no model file.
  static QString SelectedFile(TExplForm& explorer) {
    const QListWidgetItem* item = explorer.FileList()->currentItem();
    return item ? item->text() : QString();
  }

  // The explorer's own close (its title-bar button); the main window's choice follows.
  static void CloseExplorer(TMainWnd& window) {
    // A QPointer turns null when the explorer is destroyed, which is how the wait below sees that
    // the close has run through to the main window's choice.
    QPointer<TExplForm> explorer = window.Explorer();
    ASSERT_NE(explorer, nullptr);
    explorer->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return explorer.isNull(); }, 2000));
  }

  // The dipole is the current model; the explorer is open and shows the Yagi's preview.
  std::unique_ptr<TMainWnd> PreviewYagiOverDipole(EngineMaker make_engine = MakeCalculationEngine) {
    // Example places the file in the test folder; the dipole is opened first so it becomes the
    // model the explorer must later give back.
    dipole_ = Example("dipole.vxq");
    yagi_ = Example("yagi3.vxq");
    auto window = StartWindow(std::move(make_engine));
    EXPECT_TRUE(window->OpenModelFile(dipole_));
    explorer_ = OpenExplorer(*window);
    // A click previews the Yagi: the main window loads it as current model while the dipole waits
    // for the close; with no explorer the check below fails instead of crashing.
    if (explorer_) ClickFile(*explorer_, "yagi3.vxq");
    EXPECT_EQ(window->CurrentModelFile(), yagi_);
    return window;
  }

  // True only when all four menu titles and New, Open, Save, Explorer and Exit are disabled; the
  // Help menu is left out and stays usable.
  static bool CommandsLocked(TMainWnd& window) {
    const MainCommands& c = window.Commands();
    return !c.file_menu->menuAction()->isEnabled() && !c.edit_menu->menuAction()->isEnabled() &&
           !c.service_menu->menuAction()->isEnabled() && !c.tools_menu->menuAction()->isEnabled() &&
           !c[Command::New]->isEnabled() && !c[Command::Open]->isEnabled() && !c[Command::Save]->isEnabled() &&
           !c[Command::Explorer]->isEnabled() && !c[Command::Exit]->isEnabled();
  }
  // Not the exact opposite of CommandsLocked: the Edit and Tools menus are not checked here.
  static bool CommandsFree(TMainWnd& window) {
    const MainCommands& c = window.Commands();
    return c.file_menu->menuAction()->isEnabled() && c.service_menu->menuAction()->isEnabled() &&
           c[Command::New]->isEnabled() && c[Command::Open]->isEnabled() && c[Command::Save]->isEnabled() &&
           c[Command::Explorer]->isEnabled() && c[Command::Exit]->isEnabled();
  }

  // Set by PreviewYagiOverDipole; explorer_ becomes null once the explorer is destroyed, which the
  // main-window close test waits on.
  QString dipole_, yagi_;
  QPointer<TExplForm> explorer_;
};

// Opening the explorer over a NEC deck ends on the last filter, "All ant ", not on "NEC2 (nec)";
// under it the deck shows beside the .vxq and .pzl models and notes.txt is left out.
TEST_F(ExplorerTest, ADeckModelUnderTheOwnFilterSwitchesToAllModelsAndIsSelected) {
  const QString deck = WriteModelText("dipole.nec", kDipoleDeck);
  Example("dipole.vxq");
  Example("yagi3.pzl");
  WriteModelText("notes.txt", "not a model");
  auto window = StartWindow();
  {
    MessageBoxAnswers boxes;  // the deck asks for NEC-2
    // The scope ends the box answers here, so the later close needs its own.
    ASSERT_TRUE(window->OpenModelFile(deck));
  }
  ASSERT_EQ(window->CurrentModelFile(), deck);

  // Ctrl+E goes to the active window, so the main window is made active and waited on first.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);  // "Explorer"
  TExplForm* explorer = window->Explorer();
  ASSERT_NE(explorer, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(explorer));
  EXPECT_EQ(explorer->windowTitle(), "Open - Explore");
  // On top but not modal: the main window stays reachable, with its commands locked instead.
  EXPECT_TRUE(explorer->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(explorer->minimumWidth(), 190);
  EXPECT_EQ(explorer->size(), explorer->FirstSize());  // nothing stored yet
  EXPECT_FALSE(explorer->isModal());

  QStringList filters;
  for (int i = 0; i < explorer->FilterBox()->count(); ++i) filters << explorer->FilterBox()->itemText(i);
  EXPECT_EQ(filters, QStringList({"Vorlix(vxq)", "Pellido(pzl)", "NEC2 (nec)", "All ant "}));
  // Index 3 is the fourth item, "All ant ".
  EXPECT_EQ(explorer->FilterBox()->currentIndex(), 3);
  EXPECT_EQ(SelectedFile(*explorer), "dipole.nec");
  QStringList listed;
  for (int i = 0; i < explorer->FileList()->count(); ++i) listed << explorer->FileList()->item(i)->text();
  // Listed by name; notes.txt is absent because it does not match any model filter.
  EXPECT_EQ(listed, QStringList({"dipole.nec", "dipole.vxq", "yagi3.pzl"}));
  // The drive box names the mount point that holds the deck, the same one MountPointOf gives.
  EXPECT_EQ(explorer->DriveBox()->currentText(), MountPointOf(deck));
  EXPECT_EQ(explorer->CurrentFolder(), QDir::cleanPath(Folder()));
  EXPECT_EQ(window->CurrentModelFile(), deck);  // showing the selection loads nothing
  EXPECT_TRUE(CommandsLocked(*window));
  EXPECT_TRUE(window->Commands().help_menu->menuAction()->isEnabled());

  {
    MessageBoxAnswers boxes;  // the deck is read again and asks for NEC-2 again
    // No other file was picked, so the choice at close is the previous model, the deck, read again
    // from its file.
    CloseExplorer(*window);
  }
  EXPECT_EQ(window->CurrentModelFile(), deck);
  EXPECT_TRUE(CommandsFree(*window));
}

// While the explorer is open, every command that changes the model is locked wherever it is
// offered, as the Edit menu's are: the view pop-up's Move, and the wire list's "Add wire" in
// its pop-up menu and on its key. They come back when the explorer has closed.
TEST_F(ExplorerTest, ThePopUpMenusEditingCommandsAreLockedAsTheEditMenusAre) {
  auto window = PreviewYagiOverDipole();
  ASSERT_NE(explorer_, nullptr);
  ASSERT_TRUE(CommandsLocked(*window));
  // KM2 is the view pop-up's Move; it must be disabled, and triggering it anyway must open no Move
  // dialog.
  QAction* move = ViewOf(*window).ViewMenuItem("KM2");
  EXPECT_FALSE(move->isEnabled());
  move->trigger();
  EXPECT_EQ(EditCommandsOf(*window).MoveDialog(), nullptr);

  // The Wire page is found by its tab text and shown, so the wire list is visible and can take
  // focus.
  auto* pages = window->findChild<QTabWidget*>("ContrPageC");
  for (int i = 0; i < pages->count(); ++i)
    if (pages->tabText(i) == "Wire") pages->setCurrentIndex(i);
  // Focus only takes effect in the active window, so the key below reaches the wire list.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* wires = window->findChild<QListWidget*>("WrsLB");
  wires->setFocus();
  QTest::keyClick(wires, Qt::Key_A, Qt::ControlModifier);  // "Add wire"
  // Still the previewed Yagi's three elements, so the key added no wire.
  EXPECT_EQ(window->AntDef().ElementCount, 3);
  // The menu object is taken once and kept, so the same entry can be checked again after the
  // close.
  QMenu* list_menu = EditCommandsOf(*window).EditingPopupMenu();
  EditCommandsOf(*window).WeireEdPopUpPopup();  // the entries as the menu offers them now
  EXPECT_FALSE(list_menu->findChild<QAction*>("Wr1")->isEnabled());

  CloseExplorer(*window);  // the dipole comes back
  EXPECT_TRUE(CommandsFree(*window));
  // The same Move action comes back enabled, not a new one.
  EXPECT_TRUE(move->isEnabled());
  EditCommandsOf(*window).WeireEdPopUpPopup();
  EXPECT_TRUE(list_menu->findChild<QAction*>("Wr1")->isEnabled());
}

TEST_F(ExplorerTest, ACalculatedPreviewStaysWithItsResultsAtClose) {
  const QString dipole = Example("dipole.pzl");
  const QString yagi = Example("yagi3.vxq");
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(dipole));
  // Taken before any preview, to show later that previews leave the recent list alone.
  const std::vector<std::string> recent = RecentFileNames(*window);
  TExplForm* explorer = OpenExplorer(*window);
  ASSERT_NE(explorer, nullptr);

  ClickFile(*explorer, "yagi3.vxq");
  EXPECT_EQ(window->AntDef().ElementCount, 3);
  EXPECT_EQ(window->windowTitle(), "Vorlix " + yagi);
  EXPECT_EQ(RecentFileNames(*window), recent);  // a preview is not a recent file
  ASSERT_TRUE(explorer->CalculateButton()->isEnabled());
  EXPECT_TRUE(CommandsLocked(*window));  // also after the preview's command refresh

  // Results in the history before the run, to count the run's addition.
  const int runs = window->Doc().ResultHistory().Count();
  QTest::mouseClick(explorer->CalculateButton(), Qt::LeftButton);
  ASSERT_TRUE(WaitForTheRunToEnd(*window));
  // The history holds at most kResultHistoryCapacity results: with runs already at capacity, runs
  // + 1 exceeds it and the count stays at the capacity.
  ASSERT_EQ(window->Doc().ResultHistory().Count(), std::min(runs + 1, kResultHistoryCapacity));
  EXPECT_TRUE(window->Doc().ResultsAreCurrent());
  EXPECT_TRUE(CommandsLocked(*window));  // the end of the run leaves them to the explorer

  // A calculated preview is the choice at close: the Yagi stays with its results instead of the
  // dipole coming back.
  CloseExplorer(*window);
  EXPECT_EQ(window->CurrentModelFile(), yagi);
  EXPECT_EQ(window->windowTitle(), "Vorlix " + yagi);
  EXPECT_EQ(window->AntDef().ElementCount, 3);
  EXPECT_TRUE(window->Doc().ResultsAreCurrent());
  EXPECT_EQ(window->Doc().ResultHistory().Count(), std::min(runs + 1, kResultHistoryCapacity));
  // Far-field plotting is offered because the kept results are current.
  EXPECT_TRUE(window->Commands()[Command::PlotFarField3D]->isEnabled());
  EXPECT_TRUE(CommandsFree(*window));
}

TEST_F(ExplorerTest, AnUncalculatedPreviewGivesBackThePreviousModelFromItsFile) {
  const QString dipole = Example("dipole.vxq");
  const QString yagi = Example("yagi3.vxq");
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(dipole));
  // A snapshot of the dipole as loaded, to compare with the model that comes back.
  const std::string dipole_image = ModelImage(*window);

  TExplForm* explorer = OpenExplorer(*window);
  ASSERT_NE(explorer, nullptr);
  EXPECT_EQ(explorer->FilterBox()->currentIndex(), 0);  // the ".vxq" model fits the first filter
  EXPECT_EQ(SelectedFile(*explorer), "dipole.vxq");
  ClickFile(*explorer, "yagi3.vxq");
  ASSERT_EQ(window->CurrentModelFile(), yagi);
  // The previous model's file changed meanwhile: the return reads it again.
  ASSERT_TRUE(QFile::remove(dipole));
  // QFile::copy does not overwrite an existing file, so the dipole's file was removed first; the
  // copy gives it the Yagi's three elements.
  ASSERT_TRUE(QFile::copy(yagi, dipole));
  CloseExplorer(*window);
  EXPECT_EQ(window->CurrentModelFile(), dipole);
  EXPECT_EQ(window->windowTitle(), "Vorlix " + dipole);
  EXPECT_EQ(window->AntDef().ElementCount, 3);
  // The image differs from the snapshot, so the returned model was read from the changed file, not
  // kept in memory.
  EXPECT_NE(ModelImage(*window), dipole_image);
  EXPECT_EQ(RecentFileNames(*window).front(), dipole.toStdString());

  // With no model file at opening the explorer starts in the model folder, and the last
  // preview stays.
  window->Commands()[Command::New]->trigger();
  // New leaves no model file, the case the lines below test.
  ASSERT_TRUE(window->CurrentModelFile().isEmpty());
  explorer = OpenExplorer(*window);
  ASSERT_NE(explorer, nullptr);
  EXPECT_EQ(explorer->CurrentFolder(), QDir::cleanPath(Folder()));
  // No model file means nothing in the list is current.
  EXPECT_EQ(SelectedFile(*explorer), "");
  ClickFile(*explorer, "yagi3.vxq");
  CloseExplorer(*window);
  // With no previous model file to return to, the uncalculated preview stays as the model.
  EXPECT_EQ(window->CurrentModelFile(), yagi);
  EXPECT_EQ(window->AntDef().ElementCount, 3);
}

// The ETWK box follows the kernel flag of each model the explorer shows.
TEST_F(ExplorerTest, APreviewShowsItsModelsKernelInTheEtwkBox) {
  {
    // The Yagi with the extended kernel stored instead of the thin-wire one.
    auto extended = std::make_unique<ANTDEF>();
    // The stored file is loaded, its kernel flag checked as thin-wire so the change below is a
    // real one, then saved as extended.vxq in the test folder.
    std::string comment;
    ASSERT_TRUE(LoadModelFile(*extended, Example("yagi3.vxq").toStdString(), comment));
    ASSERT_EQ(extended->Env.KernelFlag, kThinWireKernel);
    extended->Env.KernelFlag = kExtendedKernel;
    ASSERT_TRUE(SaveModelFile(*extended, (Folder() + "extended.vxq").toStdString(), comment, kVxqElementsFirst));
  }
  auto window = PreviewYagiOverDipole();
  ASSERT_NE(explorer_, nullptr);
  // EtwkCB is the ETWK box; with the Yagi previewed it shows the thin-wire kernel.
  auto* box = window->findChild<QCheckBox*>("EtwkCB");
  EXPECT_FALSE(box->isChecked());
  ClickFile(*explorer_, "extended.vxq");
  ASSERT_EQ(window->CurrentModelFile(), Folder() + "extended.vxq");
  EXPECT_TRUE(box->isChecked());
  ClickFile(*explorer_, "yagi3.vxq");
  EXPECT_FALSE(box->isChecked());
  CloseExplorer(*window);
}

TEST_F(ExplorerTest, ADoubleClickedTextModelOpensFullyAndAMissingModelFolderFallsBackToTheProgramFolder) {
  // The stored model folder does not exist; the test expects Folder(), which serves as the program
  // folder here.
  WriteIni("[Directory]\nANT=/no/such/folder\n");
  const QString dipole = Example("dipole.pzl");
  auto window = StartWindow();
  TExplForm* explorer = OpenExplorer(*window);
  ASSERT_NE(explorer, nullptr);
  EXPECT_EQ(explorer->CurrentFolder(), QDir::cleanPath(Folder()));
  // Index 1 is "Pellido(pzl)", under which dipole.pzl is the only file.
  explorer->FilterBox()->setCurrentIndex(1);  // "Pellido(pzl)"
  ASSERT_EQ(explorer->FileList()->count(), 1);

  // A double click opens the model fully: the explorer closes itself and the main window loads the
  // file as an opened model.
  DoubleClickFile(*explorer, "dipole.pzl");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Explorer() == nullptr; }, 2000));
  // Lets the work queued after the close run before the window is read.
  QTest::qWait(50);
  EXPECT_EQ(window->CurrentModelFile(), dipole);
  EXPECT_EQ(window->windowTitle(), "Vorlix " + dipole);
  EXPECT_EQ(window->AntDef().ElementCount, 1);
  ASSERT_FALSE(RecentFileNames(*window).empty());
  // A full open, unlike a preview, puts the file at the front of the recent list.
  EXPECT_EQ(RecentFileNames(*window).front(), dipole.toStdString());
  EXPECT_TRUE(StartButton(*window)->isEnabled());  // the model check passed
  EXPECT_TRUE(CommandsFree(*window));
}

TEST_F(ExplorerTest, EnterCalculatesOnlyWhenStartIsEnabled) {
  // The name sorts before dipole.vxq, so the Down key below moves from this file to the dipole.
  WriteModelText("a_off.pzl", kDipoleWithoutSource);
  Example("dipole.vxq");
  auto window = StartWindow();
  TExplForm* explorer = OpenExplorer(*window);
  ASSERT_NE(explorer, nullptr);
  // The all-models filter lists both the .pzl and the .vxq file.
  explorer->FilterBox()->setCurrentIndex(3);
  const int runs = window->Doc().ResultHistory().Count();

  ClickFile(*explorer, "a_off.pzl");
  // The model loads with its one element, but with its source off the Calculate button stays
  // disabled.
  EXPECT_EQ(window->AntDef().ElementCount, 1);
  EXPECT_FALSE(explorer->CalculateButton()->isEnabled());
  // Return with Calculate disabled must start no run and add no result.
  QTest::keyClick(explorer->FileList(), Qt::Key_Return);
  EXPECT_FALSE(CalculationOf(*window).CalculationRunning());
  EXPECT_EQ(window->Doc().ResultHistory().Count(), runs);
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());

  QTest::keyClick(explorer->FileList(), Qt::Key_Down);  // the next file: dipole.vxq
  ASSERT_EQ(SelectedFile(*explorer), "dipole.vxq");
  EXPECT_TRUE(explorer->CalculateButton()->isEnabled());
  // Return with Calculate enabled starts the same run as the button.
  QTest::keyClick(explorer->FileList(), Qt::Key_Return);
  ASSERT_TRUE(WaitForTheRunToEnd(*window));
  EXPECT_EQ(window->Doc().ResultHistory().Count(), std::min(runs + 1, kResultHistoryCapacity));
  EXPECT_TRUE(window->Doc().ResultsAreCurrent());

  // Selecting again drops the results: the model shown is not yet calculated.
  QTest::keyClick(explorer->FileList(), Qt::Key_Up);
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
  CloseExplorer(*window);
}

TEST_F(ExplorerTest, ReopeningRestoresPlaceSizePanelAndFilterAndTheToggleHidesTheFolders) {
  auto window = StartWindow();
  TExplForm* explorer = OpenExplorer(*window);
  ASSERT_NE(explorer, nullptr);
  // Two clicks on the toggle hide and then show the folder panel again.
  QTest::mouseClick(explorer->PanelToggle(), Qt::LeftButton);
  EXPECT_FALSE(explorer->FolderPanel()->isVisible());
  QTest::mouseClick(explorer->PanelToggle(), Qt::LeftButton);
  EXPECT_TRUE(explorer->FolderPanel()->isVisible());

  explorer->move(120, 90);
  explorer->resize(420, 380);
  auto* splitter = explorer->findChild<QSplitter*>();
  splitter->setSizes({150, 270});
  explorer->FilterBox()->setCurrentIndex(2);
  // Lets the moves and resizes be handled before the place is read back.
  QTest::qWait(50);
  // The place and panel width are read back as the window shows them, not as asked, since the
  // system or the splitter may adjust them.
  const QPoint place = explorer->pos();
  const int panel = splitter->sizes()[0];
  CloseExplorer(*window);
  // ReadBack reads the settings the close wrote under "Explore".
  const IniFile ini = ReadBack();
  EXPECT_EQ(ini.ReadInteger("Explore", "Width", 0), 420);
  EXPECT_EQ(ini.ReadInteger("Explore", "Height", 0), 380);
  EXPECT_EQ(ini.ReadInteger("Explore", "Filter", 0), 2);

  explorer = OpenExplorer(*window);
  ASSERT_NE(explorer, nullptr);
  // Reopening restores the stored place, size, panel width and filter.
  EXPECT_EQ(explorer->pos(), place);
  EXPECT_EQ(explorer->size(), QSize(420, 380));
  EXPECT_EQ(explorer->findChild<QSplitter*>()->sizes()[0], panel);
  EXPECT_EQ(explorer->FilterBox()->currentIndex(), 2);
  CloseExplorer(*window);

  // Values from a damaged file stay on the screen, the panel in the window, the filter
  // among its items.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  {
    // Writes values that fall off the screen, under the minimum width, into a negative panel width
    // and past the last filter.
    IniFile damaged(IniPath().toStdString());
    damaged.WriteInteger("Explore", "Left", -5000);
    damaged.WriteInteger("Explore", "Top", 90000);
    damaged.WriteInteger("Explore", "Width", 5);
    damaged.WriteInteger("Explore", "Height", 90000);
    damaged.WriteInteger("Explore", "Pan1", -3);
    damaged.WriteInteger("Explore", "Filter", 9);
    ASSERT_TRUE(damaged.UpdateFile());
  }
  explorer = OpenExplorer(*window);
  ASSERT_NE(explorer, nullptr);
  // The stored width 5 is raised to the minimum width of 190 checked in the first test.
  EXPECT_EQ(explorer->width(), 190);
  EXPECT_LE(explorer->height(), screen.height());
  EXPECT_TRUE(screen.contains(explorer->pos()));
  EXPECT_GE(explorer->findChild<QSplitter*>()->sizes()[0], TExplForm::kMinimumPanelWidth);
  // Filter 9 is past the four items and falls back to the last, all-models item.
  EXPECT_EQ(explorer->FilterBox()->currentIndex(), 3);
  CloseExplorer(*window);
}

TEST_F(ExplorerTest, ItOpensAtItsOwnSizeAndBothPanesShareAWidening) {
  auto window = StartWindow();
  TExplForm* explorer = OpenExplorer(*window);
  ASSERT_NE(explorer, nullptr);
  // With nothing stored the explorer opens at FirstSize.
  EXPECT_EQ(explorer->size(), explorer->FirstSize());
  auto* splitter = explorer->findChild<QSplitter*>();
  const QList<int> before = splitter->sizes();
  explorer->resize(explorer->width() + 400, explorer->height());
  // The splitter lays out again on the event loop, so the test waits until its sizes change.
  ASSERT_TRUE(QTest::qWaitFor([&] { return splitter->sizes() != before; }, 2000));
  const QList<int> after = splitter->sizes();
  // Each pane must take at least 150 of the 400 added pixels, so neither stays as it was while the
  // other takes all.
  EXPECT_GE(after[0] - before[0], 150) << "the folder tree stays " << after[0] << " px wide";
  EXPECT_GE(after[1] - before[1], 150);
  EXPECT_EQ(explorer->FolderPanel()->width(), after[0]);
  CloseExplorer(*window);
}

// With nothing stored the explorer opens beside the main window, not in the screen's corner,
// large enough to show the model files' names whole.
TEST_F(ExplorerTest, AFirstOpeningShowsEveryNameWholeBesideTheMainWindow) {
  // Three examples plus the opened yagi3_tuned.vxq make the four files waited on below.
  for (const char* name : {"dipole.vxq", "vertical_radials.vxq", "yagi3.vxq"}) Example(name);
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("yagi3_tuned.vxq")));
  TExplForm* explorer = OpenExplorer(*window);
  ASSERT_NE(explorer, nullptr);
  QListWidget* files = explorer->FileList();
  // The list may fill after the window shows, hence the wait.
  ASSERT_TRUE(QTest::qWaitFor([&] { return files->count() == 4; }, 20000));
  for (int i = 0; i < files->count(); ++i) {
    const QListWidgetItem* item = files->item(i);
    // Each name's left edge plus its text width must fit the viewport, so no name is cut.
    EXPECT_LE(files->visualItemRect(item).left() + files->fontMetrics().horizontalAdvance(item->text()),
              files->viewport()->width())
        << item->text().toStdString();
  }
  EXPECT_FALSE(files->horizontalScrollBar()->isVisible());
  // Beside the main window: its left edge lies right of the main window's centre, its top level
  // with the main window's frame.
  EXPECT_GT(explorer->x(), window->frameGeometry().center().x());
  EXPECT_EQ(explorer->y(), window->frameGeometry().top());
  CloseExplorer(*window);
}

TEST_F(ExplorerTest, AChangedModelIsOfferedForSavingAndCancelOpensNoExplorer) {
  const QString dipole = Example("dipole.vxq");
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(dipole));
  // Typing into the design frequency box marks the model changed, Modified 1.
  auto* design = Child<QComboBox>(*window, "Freq");
  design->lineEdit()->selectAll();
  QTest::keyClicks(design->lineEdit(), "14.2");
  ASSERT_EQ(window->AntDef().Modified, 1);

  {
    // Cancel on the save question opens no explorer and leaves the change in place.
    MessageBoxAnswers boxes({QMessageBox::Cancel});
    EXPECT_EQ(OpenExplorer(*window), nullptr);
    ASSERT_EQ(boxes.Texts().size(), 1);
    // The text as the program shows it, spelling included.
    EXPECT_EQ(boxes.Texts()[0], "File modifyed. Save changes?");
  }
  EXPECT_TRUE(CommandsFree(*window));
  EXPECT_EQ(window->AntDef().Modified, 1);
  {
    // No discards the change: the explorer opens and Modified drops to 0.
    MessageBoxAnswers boxes({QMessageBox::No});
    ASSERT_NE(OpenExplorer(*window), nullptr);
    EXPECT_EQ(boxes.Texts().size(), 1);
  }
  EXPECT_EQ(window->AntDef().Modified, 0);
  CloseExplorer(*window);
}

TEST_F(ExplorerTest, APreviewThatCannotBeReadShowsWhyAndKeepsTheModel) {
  const QString dipole = Example("dipole.vxq");
  const QByteArray vxq = FileBytes(dipole);
  // The first half of a stored model, cut off mid-file.
  WriteModelText("broken.vxq", vxq.left(vxq.size() / 2));
  // A deck with no wire cards.
  WriteModelText("broken.nec", "CM no wires\nCE\nGE 0\nEX 0 7 6 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n");
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(dipole));
  const std::string image = ModelImage(*window);
  TExplForm* explorer = OpenExplorer(*window);
  ASSERT_NE(explorer, nullptr);
  // The all-models filter lists both broken files.
  explorer->FilterBox()->setCurrentIndex(3);

  for (const char* name : {"broken.vxq", "broken.nec"}) {
    SCOPED_TRACE(name);
    MessageBoxAnswers boxes;
    ClickFile(*explorer, name);
    ASSERT_EQ(boxes.Texts().size(), 1);
    // Only the first line of the message is compared.
    EXPECT_EQ(boxes.Texts()[0].section('\n', 0, 0), "Invalid format of file " + Folder() + name + ".");
    // A failed read leaves the loaded model, file and title as they were.
    EXPECT_TRUE(ModelImage(*window) == image);
    EXPECT_EQ(window->CurrentModelFile(), dipole);
    EXPECT_EQ(window->windowTitle(), "Vorlix " + dipole);
  }
  CloseExplorer(*window);
  EXPECT_EQ(window->CurrentModelFile(), dipole);
}

// The window stays live during a run: a user clicks in the explorer meanwhile.
TEST_F(ExplorerTest, DuringARunSelectionsAreRefusedCalculateStopsAndACloseWaits) {
  // The hold stops the engine's run at a stop check until released, so the clicks land while the
  // run is going.
  test::EngineCallHold hold;
  auto window = PreviewYagiOverDipole(hold.Maker());
  TExplForm* explorer = explorer_;
  ASSERT_NE(explorer, nullptr);
  // A reference to the fixture's path, valid for the whole test.
  const QString& yagi = yagi_;
  const int runs = window->Doc().ResultHistory().Count();

  // The run waits at its first stop check until the clicks have come, then goes on (to its
  // end, or to its stop when a click was Stop).
  const auto during_run = [&](const std::function<void()>& act) {
    // Arms the hold, starts the run from the explorer, and acts only once the run is held.
    hold.HoldAtCheck();
    QTest::mouseClick(explorer->CalculateButton(), Qt::LeftButton);
    ASSERT_TRUE(hold.WaitUntilHolding());
    ASSERT_TRUE(CalculationOf(*window).CalculationRunning());
    act();
    hold.Release();
    ASSERT_TRUE(WaitForTheRunToEnd(*window));
  };

  during_run([&] {
    // During the run a click selects nothing: the Yagi stays selected and current.
    ClickFile(*explorer, "dipole.vxq");
    EXPECT_EQ(SelectedFile(*explorer), "yagi3.vxq");
    EXPECT_EQ(window->CurrentModelFile(), yagi);
    // The double click opens nothing either, and the explorer stays.
    DoubleClickFile(*explorer, "dipole.vxq");
    EXPECT_EQ(window->Explorer(), explorer);                         // still open
    QTest::mouseClick(explorer->CalculateButton(), Qt::LeftButton);  // acts as Stop
  });
  // The stopped run adds no result and leaves no current results.
  EXPECT_FALSE(CalculationOf(*window).CalculationRunning());
  EXPECT_FALSE(window->Doc().ResultsAreCurrent());
  EXPECT_EQ(window->Doc().ResultHistory().Count(), runs);
  EXPECT_EQ(window->CurrentModelFile(), yagi);

  // The close during the run must not delete the explorer before the run ends, so a QPointer
  // watches it.
  QPointer<TExplForm> closing = explorer;
  during_run([&] {
    explorer->close();
    EXPECT_TRUE(CommandsLocked(*window));  // the choice waits for the run
    EXPECT_EQ(window->CurrentModelFile(), yagi);
  });
  // Once the run ends the close finishes: the explorer goes away and the commands come back.
  EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull() && CommandsFree(*window); }, 2000));
  // The run finished: the calculated preview is the choice.
  EXPECT_TRUE(window->Doc().ResultsAreCurrent());
  EXPECT_EQ(window->Doc().ResultHistory().Count(), std::min(runs + 1, kResultHistoryCapacity));
  EXPECT_EQ(window->CurrentModelFile(), yagi);
}

TEST_F(ExplorerTest, ClosingTheMainWindowClosesTheExplorerWithoutItsChoice) {
  auto window = PreviewYagiOverDipole();
  ASSERT_NE(explorer_, nullptr);
  const std::vector<std::string> recent = RecentFileNames(*window);

  // Closing the main window closes the explorer without applying its choice.
  ASSERT_TRUE(CloseWindow(*window));
  EXPECT_TRUE(QTest::qWaitFor([&] { return explorer_.isNull(); }, 2000));
  // Lets work queued after the close run before the window is read.
  QTest::qWait(50);
  EXPECT_EQ(window->CurrentModelFile(), yagi_);  // the previous model was not loaded again
  EXPECT_EQ(RecentFileNames(*window), recent);
  // The explorer's settings are still written when the main window closes it.
  EXPECT_TRUE(ReadBack().SectionExists("Explore"));
}

// Checks EngineBusyState alone, outside any window.
TEST(EngineBusyTest, AnActionAfterTheCallsLeavesTheRunningCallAlone) {
  std::vector<std::function<void()>> posted;
  // The poster stores actions instead of running them, so the test decides when a posted action
  // runs.
  EngineBusyState busy([&](std::function<void()> action) { posted.push_back(std::move(action)); });
  int stops = 0, runs = 0;
  // With no engine call running the action runs at once.
  busy.RunAfterCalls(3, [&] { ++runs; });
  EXPECT_EQ(runs, 1);  // idle: at once
  {
    // The returned call object marks a running engine call until it leaves the scope.
    auto call = busy.BeginEngineCall([&] { ++stops; });
    busy.RunAfterCalls(3, [&] { ++runs; });
    busy.RunAfterCalls(3, [&] { ++runs; });  // asked twice, carried out once
  }
  // Asking for an action after the calls never asks the running call to stop.
  EXPECT_EQ(stops, 0);
  // The end of the call posts just one action for the two requests.
  ASSERT_EQ(posted.size(), 1u);
  // Running the posted action adds one run, 1 + 1 = 2.
  posted[0]();
  EXPECT_EQ(runs, 2);
}

TEST(MountPointsTest, EveryPathLiesOnAListedMountPoint) {
  // The list must start with the root "/".
  const QStringList mounts = MountPoints();
  ASSERT_FALSE(mounts.isEmpty());
  EXPECT_EQ(mounts.front(), "/");
  // Even a path that does not exist maps to a listed mount point.
  for (const QString& path : {QDir::tempPath(), QDir::homePath(), QString("/no/such/folder/file.vxq")}) {
    const QString mount = MountPointOf(path);
    EXPECT_TRUE(mounts.contains(mount)) << path.toStdString() << " on " << mount.toStdString();
    // The mount point is a prefix of the cleaned absolute path.
    EXPECT_TRUE(QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(mount)) << path.toStdString();
  }
}

}  // namespace
}  // namespace vorlix
