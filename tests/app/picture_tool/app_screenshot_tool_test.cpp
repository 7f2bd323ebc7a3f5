// tools/screenshot.sh as a reviewer runs it on this build's program: the user material and
// ground dialogs and the help page are pictured and the program ends by itself, and an option
// that writes no picture fails with a message and leaves an older picture of the same name
// alone.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace vorlix {
namespace {

struct ToolRun {
  int exit_code = -1;
  QString errors;
};

ToolRun RunScreenshotTool(const QStringList& options, const QString& picture, const QString& model) {
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("ASAN_OPTIONS", "detect_leaks=0");  // the checked program's exit is not under test
  tool.setProcessEnvironment(environment);
  QStringList arguments = QStringList{VORLIX_SOURCE_DIR "/tools/screenshot.sh"} << options << picture;
  if (!model.isEmpty()) arguments << model;
  tool.start("bash", arguments << VORLIX_BUILD_DIR);
  ToolRun run;
  if (!tool.waitForFinished(150000)) return run;
  run.exit_code = tool.exitCode();
  run.errors = QString::fromUtf8(tool.readAllStandardError());
  return run;
}

TEST(ScreenshotToolTest, NamedDialogsAndTheHelpPageArePicturedAndAMissingPictureFails) {
  QTemporaryDir folder;
  struct Case {
    const char* option;
    bool pictured;
    bool with_model = false;  // the example Yagi opened first
    const char* says = "";    // what the program says when it writes no picture
  };
  // Choosing a ground or the user material changes the model on the way to its dialog: the
  // tool still ends without a save question (it would wait on it until its time ran out).
  for (const Case& c :
       {Case{"--dialog=material", true, true}, Case{"--dialog=ground", true, true}, Case{"--window=help", true},
        Case{"--window=farfield2d:new", true, true}, Case{"--dialog=nonsense", false}, Case{"--window=nowhere", false},
        Case{"--window=farfield2d:sideways", false, true},
        Case{"--window=nearfield:/no/such/table.txt", false, false, "no near-field picture"}}) {
    SCOPED_TRACE(c.option);
    const QString picture = folder.filePath("picture.png");
    QFile::remove(picture);
    if (!c.pictured) {
      // An older picture of that name stays as it was.
      QFile old(picture);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    const ToolRun run = RunScreenshotTool({c.option}, picture,
                                          c.with_model ? QString(VORLIX_SOURCE_DIR "/examples/yagi3.vxq") : QString());
    if (c.pictured) {
      EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
      const QImage image(picture, "PNG");
      ASSERT_FALSE(image.isNull());
      // A dialog, the help window or the 2-D window alone, not the main window.
      EXPECT_LT(image.width(), 1000);
      EXPECT_GT(image.height(), 100);
    } else {
      EXPECT_NE(run.exit_code, 0);
      EXPECT_TRUE(run.errors.contains("no picture was written to " + picture)) << run.errors.toStdString();
      EXPECT_TRUE(run.errors.contains(c.says)) << run.errors.toStdString();
      QFile old(picture);
      ASSERT_TRUE(old.open(QIODevice::ReadOnly));
      EXPECT_EQ(old.readAll(), "old");
    }
  }
}

// With --screen the picture is of the whole screen, the 3-D window where it opened.
TEST(ScreenshotToolTest, TheWholeScreenIsPicturedWithTheWindowsWhereTheyStand) {
  QTemporaryDir folder;
  const QString picture = folder.filePath("screen.png");
  const ToolRun run =
      RunScreenshotTool({"--screen", "--run", "--window=3d"}, picture, VORLIX_SOURCE_DIR "/examples/dipole.pzl");
  EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
  const QImage image(picture, "PNG");
  EXPECT_EQ(image.size(), QSize(1280, 1024));  // the tool's virtual screen
}

// A model made a stack through the stack dialog and run: the picture is of the main window,
// and the tool ends without asking whether to save the stack. A spacing in metres is typed
// with the dialog's unit switched to metres.
TEST(ScreenshotToolTest, AStackMadeInItsDialogIsRunAndPictured) {
  QTemporaryDir folder;
  const struct {
    const char* stack;
    const char* model;
  } cases[] = {{"--stack=2", VORLIX_SOURCE_DIR "/examples/yagi3.vxq"},
               {"--stack=2x1,5m", VORLIX_SOURCE_DIR "/tests/engine/data/decks/tag0_source.nec"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stack);
    const QString picture = folder.filePath("stack.png");
    QFile::remove(picture);
    const ToolRun run = RunScreenshotTool({c.stack, "--run"}, picture, c.model);
    EXPECT_EQ(run.exit_code, 0) << run.errors.toStdString();
    const QImage image(picture, "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 800);  // the main window
  }
}

}  // namespace
}  // namespace vorlix
