// The help and web commands of the Help menu: the shipped help page is found from the build
// folder and from an installed copy and opened with the desktop's browser, or shown in a
// window of the program where no browser can be started; where the web page cannot be shown,
// or no help page is there, the user is told what could not be shown.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include "app/window/help_window.h"
#include "platform/gui/shell_commands.h"
#include "tests/app/fixtures/app_model_fixture.h"

namespace vorlix {
namespace {

class HelpCommandTest : public ModelWindowTest {
 protected:
  void SetUp() override {
    ModelWindowTest::SetUp();
    InstallUrlOpener([this](const QUrl& url) {
      opened_ << url;
      return browser_starts_;
    });
  }
  void TearDown() override {
    InstallUrlOpener({});
    ModelWindowTest::TearDown();
  }

  // The main window as started from `program_folder`, with the settings in the scratch folder.
  std::unique_ptr<TMainWnd> StartFrom(const QString& program_folder) {
    StartOptions options = Options();
    options.program_folder = program_folder;
    auto window = std::make_unique<TMainWnd>(options);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->FormShownFlag(); }, 10000));
    return window;
  }

  // "Vorlix help" clicked in the Help menu, the menu opened by a click on its heading.
  static void ClickHelpInTheMenu(TMainWnd& window) {
    QMenuBar* bar = window.menuBar();
    QMenu* help_menu = window.Commands().help_menu;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(help_menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help_menu));
    QTest::mouseClick(help_menu, Qt::LeftButton, {},
                      help_menu->actionGeometry(window.Commands()[Command::Help]).center());
  }

  // What the browser was asked to show, read back as the help page.
  QString OpenedPage() const {
    if (opened_.size() != 1 || !opened_[0].isLocalFile()) return {};
    QFile page(opened_[0].toLocalFile());
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
  }

  static void ExpectTheHelpPage(const QString& page) {
    EXPECT_TRUE(page.contains("<title>Vorlix help</title>"));
    for (const char* topic : {"Windows", "File formats", "The two engines", "Keyboard shortcuts", "Settings files",
                              "Ctrl+E", "Kivra.ini", "~/.config/Vorlix/", "MININEC engine"})
      EXPECT_TRUE(page.contains(topic)) << topic;
    EXPECT_TRUE(page.contains("NEC-2 results on wires with steps of diameter (tapered wires) are unreliable"));
  }

  QList<QUrl> opened_;
  bool browser_starts_ = true;
};

TEST_F(HelpCommandTest, FromTheBuildFolderTheHelpCommandOpensTheShippedPage) {
  auto window = StartFrom(VORLIX_PROGRAM_DIR);
  MessageBoxAnswers boxes;
  window->Commands()[Command::Help]->trigger();
  EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("|").toStdString();
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_EQ(QDir::cleanPath(opened_[0].toLocalFile()), QDir::cleanPath(VORLIX_PROGRAM_DIR "vorlix-help.html"));
  ExpectTheHelpPage(OpenedPage());
  ASSERT_TRUE(CloseWindow(*window));
}

TEST_F(HelpCommandTest, AnInstalledCopyFindsThePageItsInstallationPutInTheDataFolder) {
  QTemporaryDir prefix;
  QProcess install;
  install.start(VORLIX_CMAKE_COMMAND,
                {"--install", VORLIX_BUILD_DIR, "--component", "help", "--prefix", prefix.path()});
  ASSERT_TRUE(install.waitForFinished(60000));
  ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
  // The program of an installed copy lies in <prefix>/bin; nothing was put there beside it.
  ASSERT_TRUE(QDir(prefix.path()).mkpath("bin"));
  const QString program_folder = prefix.path() + "/bin/";
  EXPECT_FALSE(QFile::exists(program_folder + "vorlix-help.html"));

  auto window = StartFrom(program_folder);
  MessageBoxAnswers boxes;
  window->Commands()[Command::Help]->trigger();
  EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("|").toStdString();
  ASSERT_EQ(opened_.size(), 1);
  EXPECT_TRUE(opened_[0].toLocalFile().startsWith(prefix.path() + "/share/")) << opened_[0].toString().toStdString();
  ExpectTheHelpPage(OpenedPage());
  ASSERT_TRUE(CloseWindow(*window));
}

// Without a desktop browser the program shows the help page in a window of its own. (It only
// said "No web browser could be started to show ...".)
TEST_F(HelpCommandTest, WithoutABrowserTheProgramShowsTheHelpPageInItsOwnWindow) {
  browser_starts_ = false;
  auto window = StartFrom(VORLIX_PROGRAM_DIR);
  MessageBoxAnswers boxes;
  window->Commands()[Command::Help]->trigger();
  EXPECT_EQ(opened_.size(), 1);  // the desktop was asked first
  EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("|").toStdString();
  const QList<QTextBrowser*> shown = window->findChildren<QTextBrowser*>();
  ASSERT_EQ(shown.size(), 1);
  QTextBrowser* help = shown.front();
  EXPECT_TRUE(help->isWindow());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  EXPECT_EQ(help->windowTitle(), "Vorlix help");
  EXPECT_EQ(QDir::cleanPath(help->source().toLocalFile()), QDir::cleanPath(VORLIX_PROGRAM_DIR "vorlix-help.html"));
  for (const char* topic : {"Windows", "File formats", "The two engines", "Keyboard shortcuts", "Settings files"})
    EXPECT_TRUE(help->toPlainText().contains(topic)) << topic;

  // The command again: the same window, in front.
  window->Commands()[Command::Help]->trigger();
  EXPECT_EQ(window->findChildren<QTextBrowser*>(), shown);
  ASSERT_TRUE(CloseWindow(*window));
}

// Where the patterns are explained the page says that the 2-D cuts and the gain shown pass
// through +X, how to turn the antenna, and where the whole pattern is: read in the help window
// opened by a click on "Vorlix help" in the Help menu. (It said nothing of the direction of the
// cuts, and an antenna beaming along Y showed a gain 13 dB short without a word.)
TEST_F(HelpCommandTest, TheHelpShownSaysThePatternCutsAndTheGainPassThroughPlusX) {
  browser_starts_ = false;
  auto window = StartFrom(VORLIX_PROGRAM_DIR);
  ClickHelpInTheMenu(*window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return HelpWindow(*window) != nullptr; }, 3000));
  QTextBrowser* help = HelpWindow(*window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  const QString text = help->toPlainText().simplified();
  for (const char* said :
       {"The 2-D cuts and the gain shown pass through the +X direction, the antenna's forward direction.",
        "The vertical cut stands in the plane of X and Z",
        "The horizontal cut goes once round at the elevation of "
        "the vertical cut's maximum",
        "is the largest gain of these two cuts, not of the whole pattern.", "Turn the antenna to beam along +X",
        "The 3-D window shows the whole pattern"})
    EXPECT_TRUE(text.contains(said)) << said;
  // It stands with the views of the results, before the explorer and the dialogs.
  EXPECT_LT(text.indexOf("3-D far field"), text.indexOf("pass through the +X direction"));
  EXPECT_LT(text.indexOf("pass through the +X direction"), text.indexOf("Explorer and dialogs"));
  ASSERT_TRUE(CloseWindow(*window));
}

// The help names what the Wire page's Polar boxes hold, the "Elevation" from +Z unlike the
// patterns' elevations, the RLC loads among what a wire scale keeps, and that a new
// segmentation names the deck's counts it replaces: read in the help window opened from the
// Help menu. (It named none of them.)
TEST_F(HelpCommandTest, TheHelpShownSaysWhatThePolarBoxesHoldAndThatAScaleKeepsTheLoads) {
  browser_starts_ = false;
  auto window = StartFrom(VORLIX_PROGRAM_DIR);
  ClickHelpInTheMenu(*window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return HelpWindow(*window) != nullptr; }, 3000));
  const QString text = HelpWindow(*window)->toPlainText().simplified();
  for (const char* said : {"Azimith, the angle from +X towards +Y",
                           "Elevation, the angle from +Z (the zenith) to the wire: 90 for a "
                           "horizontal wire, 0 for a vertical one.",
                           "a wire 30\u00b0 above the horizon has an Elevation of 60",
                           "and so do the values of the RLC loads (their L, C and R",
                           "Where a wire had segment counts of its own (a deck's, or those a model text gives; the "
                           "model's \".vxq\" file keeps them too), the memo names the counts replaced"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(said))) << said;
  ASSERT_TRUE(CloseWindow(*window));
}

TEST_F(HelpCommandTest, WithoutABrowserOrAPageTheUserIsToldWhatCouldNotBeShown) {
  struct Case {
    const char* name;
    Command command;
    bool page_shipped;       // started from the build folder, or from one without the page
    QString expected_words;  // in the one message box
    int browser_asked;
  };
  for (const Case& c :
       {Case{"web page without a browser", Command::WebPage, true,
             "No web browser could be started to show https://vorlix.org/", 1},
        Case{"help without the page", Command::Help, false, "File " + Folder() + "vorlix-help.html not found", 0},
        Case{"calculator without a calculator program", Command::Calculator, true,
             "No calculator found (looked for gnome-calculator, kcalc, galculator, xcalc).", 0}}) {
    SCOPED_TRACE(c.name);
    // A search path without any program: no calculator is installed.
    const QByteArray path = qgetenv("PATH");
    if (c.command == Command::Calculator) qputenv("PATH", Folder().toUtf8());
    opened_.clear();
    browser_starts_ = false;
    auto window = StartFrom(c.page_shipped ? VORLIX_PROGRAM_DIR : Folder());
    {
      MessageBoxAnswers boxes;
      window->Commands()[c.command]->trigger();
      ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.Texts().isEmpty(); }, 3000));
      EXPECT_EQ(boxes.Texts().size(), 1);
      EXPECT_TRUE(boxes.Texts().value(0).contains(c.expected_words)) << boxes.Texts().value(0).toStdString();
    }
    qputenv("PATH", path);
    EXPECT_EQ(opened_.size(), c.browser_asked);
    ASSERT_TRUE(CloseWindow(*window));
  }
}

}  // namespace
}  // namespace vorlix
