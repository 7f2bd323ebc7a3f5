// File commands in a real window: opening by file kind from the command line, File > Open
// and the recent items; the save question, Save and Save As; files that cannot be read.
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>

#include "app/picture_tool/screenshot_option.h"
#include "app/window/main_window_run.h"
#include "model/records/antdef.h"
#include "model/results/result_history.h"
#include "model/results/swr.h"
#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// "Z1 = 72.08-j0.02 Ohm" from the engine's lines.
bool ReadImpedance(const QString& memo, double& r, double& x) {
  const QRegularExpression line(R"(Z1 = ([-0-9.]+)([+-])j([0-9.]+) Ohm)");
  const QRegularExpressionMatch match = line.match(memo);
  if (!match.hasMatch()) return false;
  r = match.captured(1).toDouble();
  x = match.captured(3).toDouble() * (match.captured(2) == "-" ? -1.0 : 1.0);
  return true;
}

TEST_F(ModelWindowTest, ADipoleNamedOnTheCommandLineOpensAndCalculatesToAPhysicalImpedance) {
  const QString dipole = Example("dipole.pzl");
  StartOptions options = Options();
  options.arguments << "dipole.pzl";  // relative to where the program was started
  const QString started_in = QDir::currentPath();
  QDir::setCurrent(Folder());
  TMainWnd window(options);
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.FormShownFlag(); }, 10000));
  QDir::setCurrent(started_in);
  EXPECT_EQ(RecentFileNames(window).front(), dipole.toStdString());  // kept whole

  EXPECT_EQ(window.windowTitle(), "Vorlix " + dipole);
  EXPECT_EQ(Child<QComboBox>(window, "Freq")->currentText(), "14.15");
  EXPECT_EQ(Child<QComboBox>(window, "DoFreq")->currentText(), "14.15");
  EXPECT_EQ(Child<QComboBox>(window, "EditDM2")->currentText(), "80");
  EXPECT_TRUE(Child<QRadioButton>(window, "MinNRB")->isChecked());
  EXPECT_TRUE(MemoText(window).contains("Wires = 1"));
  EXPECT_EQ(window.AntDef().ElementCount, 1);
  ASSERT_TRUE(StartButton(window)->isEnabled());

  const int runs = window.Doc().ResultHistory().Count();
  ClickStart(window);
  const QString memo = MemoText(window);
  EXPECT_TRUE(memo.startsWith("***_MININEC_***")) << memo.toStdString();
  EXPECT_TRUE(memo.trimmed().endsWith(" sec"));
  double r = 0.0, x = 0.0;
  ASSERT_TRUE(ReadImpedance(memo, r, x)) << memo.toStdString();
  // A thin half-wave dipole near resonance: about 73 Ohm; this one is cut to 0.97 of a half
  // wavelength, which brings its reactance near 0 (a few percent of length move X by tens of Ohm).
  EXPECT_NEAR(r, 72.0, 5.0);
  EXPECT_NEAR(x, 0.0, 10.0);
  ASSERT_EQ(window.Doc().ResultHistory().Count(), std::min(runs + 1, kResultHistoryCapacity));
  const SourceResult& source =
      window.Doc().ResultHistory().SummaryAt(window.Doc().ResultHistory().Count() - 1).Sources[0];
  EXPECT_NEAR(source.ZRe, r, 0.01);
  EXPECT_NEAR(source.Swr, ComputeSwr(source.ZRe, source.ZIm, 50.0, 0.0), 1e-4);
  EXPECT_NEAR(source.Swr, 72.0 / 50.0, 0.1);
  EXPECT_EQ(StartButton(window)->text(), "Start");
  EXPECT_TRUE(window.Commands()[Command::PlotFarField3D]->isEnabled());
}

// The program started as its entry starts it, with a model file on the command line that is
// not there: the message names the file and says that no such file exists.
TEST_F(ModelWindowTest, AModelFileOnTheCommandLineThatIsNotThereIsSaidToBeMissing) {
  StartOptions options = Options();
  const QString missing = Folder() + "gone.vxq";
  options.arguments << missing;
  MessageBoxAnswers boxes;
  const int code = RunMainWindow(options, [&boxes](QWidget& window) {
    // The user reads the message, then closes the window.
    auto* user = new QTimer(&window);
    QObject::connect(user, &QTimer::timeout, &window, [&boxes, &window] {
      if (!boxes.Texts().isEmpty() && QApplication::activeModalWidget() == nullptr) window.close();
    });
    user->start(20);
    QTimer::singleShot(60000, &window, [] { QCoreApplication::exit(1); });  // the message never came
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(boxes.Texts().size(), 1);
  EXPECT_EQ(boxes.Texts()[0], "Can not load " + missing + "\nNo such file exists.");
}

// The picture and Start of "--screenshot=FILE --run" wait for the first showing: on a first
// start the splash holds it, with the model of the command line, longer than the picture's
// own delay; the picture then shows the model and its run, not an empty window. The tool
// closes the window after the picture: a close during the run would have stopped it.
TEST_F(ModelWindowTest, AScreenshotRunOnAFirstStartWaitsForTheSplashAndTheModelOfTheCommandLine) {
  Example("dipole.pzl");
  ASSERT_TRUE(QFile::remove(IniPath()));  // a first start: the splash shows
  StartOptions options = Options();
  options.splash_ms = 2500;
  const QString picture = Folder() + "picture.png";
  options.arguments = {"--screenshot=" + picture, "--run", "dipole.pzl"};
  const QString started_in = QDir::currentPath();
  QDir::setCurrent(Folder());
  TMainWnd window(options);
  window.show();
  const int runs = window.Doc().ResultHistory().Count();
  ScheduleScreenshot(window, options.arguments);
  const bool pictured = QTest::qWaitFor([&] { return QFile::exists(picture); }, 60000);
  QDir::setCurrent(started_in);
  ASSERT_TRUE(pictured);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));  // closed after the picture
  EXPECT_EQ(window.AntDef().ElementCount, 1);
  const QString memo = MemoText(window);
  EXPECT_FALSE(memo.contains("NUMBER OF PULSES IS ZERO")) << memo.toStdString();
  EXPECT_TRUE(memo.trimmed().endsWith(" sec")) << memo.toStdString();
  EXPECT_EQ(window.Doc().ResultHistory().Count(), std::min(runs + 1, kResultHistoryCapacity));
}

// Each example through File > Open and calculated. Free-space gains: a half-wave dipole has
// 2.15 dBi (within 0.1 dB for a thin wire of 0.97 half wavelength); a 3-element Yagi gives
// 7-9 dBi and a front-to-back ratio above 10 dB. The vertical's base impedance with four
// horizontal radials lies near 25 Ohm (a quarter-wave monopole over perfect ground has 36).
TEST_F(ModelWindowTest, EachExampleOpensThroughTheOpenDialogAndCalculates) {
  struct Case {
    const char* file;
    double gain_low, gain_high;
    double r_low, r_high;
    double front_to_back;
  } cases[] = {
      {"dipole.vxq", 2.05, 2.25, 65.0, 80.0, 0.0},
      {"vertical_radials.pzl", -10.0, 6.0, 18.0, 35.0, 0.0},
      {"yagi3.vxq", 7.0, 9.0, 15.0, 35.0, 10.0},
  };
  auto window = StartWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = Example(c.file);
    OpenThroughMenu(*window, dialogs_, path);
    ASSERT_EQ(dialogs_.open_requests.back().title, "Open antenna files");
    EXPECT_EQ(window->windowTitle(), "Vorlix " + path);
    ASSERT_TRUE(StartButton(*window)->isEnabled());
    ClickStart(*window);
    const PatternCuts& cuts = window->Doc().ResultHistory().CutsAt(window->Doc().ResultHistory().Count() - 1);
    EXPECT_GT(cuts.MaxGain, c.gain_low);
    EXPECT_LT(cuts.MaxGain, c.gain_high);
    const SourceResult& source =
        window->Doc().ResultHistory().SummaryAt(window->Doc().ResultHistory().Count() - 1).Sources[0];
    EXPECT_GT(source.ZRe, c.r_low);
    EXPECT_LT(source.ZRe, c.r_high);
    if (c.front_to_back > 0.0) {
      ASSERT_EQ(cuts.HorizontalCount(), kHorizontalCutPoints);
      const double front = cuts.Horizontal[0].GainTotal;  // the director points along +X
      const double back = cuts.Horizontal[180].GainTotal;
      EXPECT_NEAR(front, cuts.MaxGain, 0.1);
      EXPECT_GT(front - back, c.front_to_back);
    }
  }
  EXPECT_EQ(dialogs_.open_requests.front().filter,
            "All ant (*.vxq *.pzl *.nec);;Vorlix (*.vxq);;Pellido-Dovek (*.pzl);;NEC (*.nec)");
  EXPECT_EQ(dialogs_.open_requests.front().default_extension, "vxq");
}

// A file that cannot be read leaves model, comment, file name, caption, recent list and
// engine as they were, and says why in the reader's own words.
TEST_F(ModelWindowTest, AFileThatCannotBeReadChangesNothing) {
  auto window = StartWindow();
  const QString good = Example("dipole.vxq");
  ASSERT_TRUE(window->OpenModelFile(good));
  const QByteArray vxq = FileBytes(good);
  QByteArray wrong_version = vxq;
  wrong_version[0] = 7;

  const QString missing = Folder() + "gone.vxq";
  QDir(Folder()).mkdir("folder.vxq");
  struct Case {
    QString path;
    QString first_line;
    QString reason;  // the second line, where the file could not be read at all
  } cases[] = {
      {WriteModelText("truncated.vxq", vxq.left(vxq.size() / 2)),
       "Invalid format of file " + Folder() + "truncated.vxq.", ""},
      {WriteModelText("version.vxq", wrong_version), "Invalid format of file " + Folder() + "version.vxq.", ""},
      {WriteModelText("number.pzl",
                      "Bad\n*\n14.15\n***Wires***\n1\n0,\t-5,\t10,\t0,\tfive,\t10,\t0.001\n"
                      "***Source***\n1,\t1\nw1c,\t0,\t1\n***Load***\n0,\t1\n"),
       "Invalid format of file " + Folder() + "number.pzl.", ""},
      {WriteModelText("empty.pzl", ""), "File " + Folder() + "empty.pzl is empty", ""},
      {WriteModelText("tag.nec",
                      "CM source on a wire that is not there\nCE\nGW 1 11 0 0 0 0 0 5 0.001\nGE 0\n"
                      "EX 0 7 6 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n"),
       "Invalid format of file " + Folder() + "tag.nec.", ""},
      // A wire standing on the ground upside down, turned end for end on opening: its count
      // is beyond what one wire holds.
      {WriteModelText("segments.nec",
                      "CM 2147483647 segments\nCE\nGW 1 2147483647 0 0 5 0 0 0 0.001\nGE 1\n"
                      "EX 0 1 1 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n"),
       "Invalid format of file " + Folder() + "segments.nec.", ""},
      {missing, "Can not load " + missing, "No such file exists."},
      {Folder() + "gone.pzl", "Can not load " + Folder() + "gone.pzl", "No such file exists."},
      {Folder() + "gone.nec", "Can not load " + Folder() + "gone.nec", "No such file exists."},
      {Folder() + "folder.vxq", "Can not load " + Folder() + "folder.vxq", "It is a folder, not a file."},
      {WriteModelText("other.ez", "anything"), "Can not load " + Folder() + "other.ez",
       "Vorlix reads models from .vxq, .pzl and .nec files."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const std::string image = ModelImage(*window);
    const std::string comment = window->Doc().ModelComment();
    const std::vector<std::string> recent = RecentFileNames(*window);
    MessageBoxAnswers boxes;
    EXPECT_FALSE(window->OpenModelFile(c.path));
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_EQ(boxes.Texts()[0].section('\n', 0, 0), c.first_line);
    if (!c.reason.isEmpty()) {
      EXPECT_EQ(boxes.Texts()[0].section('\n', 1), c.reason);
    }
    EXPECT_TRUE(ModelImage(*window) == image);
    EXPECT_EQ(window->Doc().ModelComment(), comment);
    EXPECT_EQ(window->CurrentModelFile(), good);
    EXPECT_EQ(window->windowTitle(), "Vorlix " + good);
    EXPECT_EQ(RecentFileNames(*window), recent);
    EXPECT_TRUE(StartButton(*window)->isEnabled());
  }
}

TEST_F(ModelWindowTest, SaveWritesTheOwnFileAndItReadsBackTheSame) {
  auto window = StartWindow();
  const QString path = Example("yagi3.vxq");
  ASSERT_TRUE(window->OpenModelFile(path));
  TypeInto(Child<QComboBox>(*window, "EditDM2"), "120");
  ASSERT_EQ(window->AntDef().DM2, 120);
  ASSERT_EQ(window->AntDef().Modified, 1);
  const std::string image = ModelImage(*window);

  window->Commands()[Command::Save]->trigger();
  EXPECT_TRUE(dialogs_.save_requests.empty());  // its own file: no dialog
  EXPECT_EQ(window->AntDef().Modified, 0);
  EXPECT_TRUE(FileBytes(path).toStdString() == image);

  window->Commands()[Command::New]->trigger();  // nothing changed since: no question
  EXPECT_EQ(window->AntDef().ElementCount, 0);
  EXPECT_EQ(window->windowTitle(), "Vorlix");
  ASSERT_TRUE(window->OpenModelFile(path));
  EXPECT_TRUE(ModelImage(*window) == image);
  EXPECT_EQ(window->AntDef().DM2, 120);
}

// "Yes" on a model read from a text file saves it as the program's own file through the
// save dialog, which proposes the text file's name with ".vxq"; the text file stays.
TEST_F(ModelWindowTest, YesOnATextModelSavesItsOwnFileThroughTheDialog) {
  auto window = StartWindow();
  const QString text = Example("dipole.pzl");
  const QByteArray text_bytes = FileBytes(text);
  ASSERT_TRUE(window->OpenModelFile(text));
  ChangeTheModel(*window);
  const std::string image = ModelImage(*window);
  dialogs_.save_answers.push_back(Folder() + "saved");  // typed without the extension

  MessageBoxAnswers boxes({QMessageBox::Yes});
  window->Commands()[Command::New]->trigger();
  ASSERT_EQ(boxes.Texts(), QStringList{"File modifyed. Save changes?"});
  EXPECT_EQ(boxes.Titles()[0], "Vorlix");
  ASSERT_EQ(dialogs_.save_requests.size(), 1u);
  EXPECT_EQ(dialogs_.save_requests[0].file_name, "dipole.vxq");
  EXPECT_EQ(dialogs_.save_requests[0].default_extension, "vxq");
  EXPECT_TRUE(FileBytes(Folder() + "saved.vxq").toStdString() == image);
  EXPECT_EQ(FileBytes(text), text_bytes);
  EXPECT_EQ(window->AntDef().ElementCount, 0);  // then the new model
  EXPECT_EQ(RecentFileNames(*window).front(), (Folder() + "saved.vxq").toStdString());
}

// A text model's or a deck's name typed into "save &As ..." saves the model's own ".vxq" of
// that name and says why; a ".vxq" of that name is replaced only when the user agrees.
TEST_F(ModelWindowTest, SaveAsANameOfARawFormatWritesItsVxqAndSaysWhy) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));
  const std::string image = ModelImage(*window);
  struct Case {
    const char* typed;
    const char* written;
    const char* note;
  };
  for (const Case& c :
       {Case{"saved.pzl", "saved.vxq", "\".pzl\" files"}, Case{"deck.NEC", "deck.vxq", "\".NEC\" files"}}) {
    SCOPED_TRACE(c.typed);
    dialogs_.save_answers.push_back(Folder() + c.typed);
    MessageBoxAnswers boxes;
    window->Commands()[Command::SaveAs]->trigger();
    EXPECT_TRUE(FileBytes(Folder() + c.written).toStdString() == image);
    EXPECT_FALSE(QFile::exists(Folder() + c.typed));
    EXPECT_FALSE(QFile::exists(Folder() + c.typed + ".vxq"));
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts()[0].startsWith("Saved as " + Folder() + c.written)) << boxes.Texts()[0].toStdString();
    EXPECT_TRUE(boxes.Texts()[0].contains(c.note)) << boxes.Texts()[0].toStdString();
    EXPECT_EQ(window->CurrentModelFile(), Folder() + c.written);
  }

  // "saved.vxq" exists now: typing "saved.pzl" again asks first, and No writes nothing.
  ChangeTheModel(*window);
  dialogs_.save_answers.push_back(Folder() + "saved.pzl");
  MessageBoxAnswers boxes({QMessageBox::No});
  window->Commands()[Command::SaveAs]->trigger();
  ASSERT_EQ(boxes.Texts().size(), 1);
  EXPECT_EQ(boxes.Texts()[0], Folder() + "saved.vxq already exists. Replace it?");
  EXPECT_TRUE(FileBytes(Folder() + "saved.vxq").toStdString() == image);
  EXPECT_EQ(window->AntDef().Modified, 1);
}

TEST_F(ModelWindowTest, ACancelledSaveDialogKeepsTheWindowOpenWithNoSettingsWritten) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));
  ChangeTheModel(*window);
  {
    MessageBoxAnswers boxes({QMessageBox::Yes});
    window->close();
    EXPECT_EQ(boxes.Texts().size(), 1);
  }
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(dialogs_.save_requests.size(), 1u);
  EXPECT_EQ(IniText(), "");
  EXPECT_EQ(window->AntDef().Modified, 1);

  MessageBoxAnswers boxes({QMessageBox::No});
  EXPECT_TRUE(CloseWindow(*window));
  EXPECT_NE(IniText(), "");
}

// The folder is made unwritable (as root only the immutable attribute stops a write).
class UnwritableFolder {
 public:
  explicit UnwritableFolder(QString folder) : folder_(std::move(folder)) {
    if (geteuid() == 0) {
      ok_ = QProcess::execute("chattr", {"+i", folder_}) == 0;
    } else {
      ok_ = QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
    }
  }
  ~UnwritableFolder() {
    if (geteuid() == 0) {
      QProcess::execute("chattr", {"-i", folder_});
    } else {
      QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
  }
  bool Ok() const { return ok_; }

 private:
  QString folder_;
  bool ok_ = false;
};

TEST_F(ModelWindowTest, AFailedSaveIsShownAndKeepsTheOldFileAndTheChangedFlag) {
  auto window = StartWindow();
  QDir(Folder()).mkdir("locked");
  const QString path = Folder() + "locked/dipole.vxq";
  ASSERT_TRUE(QFile::copy(Example("dipole.vxq"), path));
  const QByteArray before = FileBytes(path);
  ASSERT_TRUE(window->OpenModelFile(path));
  TypeInto(Child<QComboBox>(*window, "Freq"), "14.2");
  ASSERT_EQ(window->AntDef().Modified, 1);

  UnwritableFolder locked(Folder() + "locked");
  if (!locked.Ok()) GTEST_SKIP() << "the folder cannot be made unwritable here";
  MessageBoxAnswers boxes;
  window->Commands()[Command::Save]->trigger();
  ASSERT_EQ(boxes.Texts().size(), 1);
  EXPECT_EQ(boxes.Titles()[0], "Error!!!");
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(window->AntDef().Modified, 1);
}

TEST_F(ModelWindowTest, RecentFilesReopenMoveUpDropMissingOnesAndKeepAmpersandsAndDecks) {
  QDir(Folder()).mkdir("R&D");
  const QString ampersand = Folder() + "R&D/yagi3.vxq";
  ASSERT_TRUE(QFile::copy(Example("yagi3.vxq"), ampersand));
  const QString deck = WriteModelText("deck.nec",
                                      "CM dipole\nCE\nGW 1 21 0 -5.1 10 0 5.1 10 0.001\nGE 0\n"
                                      "EX 0 1 11 0 1 0\nFR 0 1 0 0 14.15 0\nEN\n");
  const QString dipole = Example("dipole.pzl");
  const QString vertical = Example("vertical_radials.pzl");
  {
    auto window = StartWindow();
    MessageBoxAnswers boxes;
    for (const QString& path : {ampersand, deck, dipole, vertical}) ASSERT_TRUE(window->OpenModelFile(path));
    // The deck selects NEC-2; the text models after it go back to MININEC, without a box.
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_TRUE(Child<QRadioButton>(*window, "MinNRB")->isChecked());
    auto names = RecentFileNames(*window);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], vertical.toStdString());
    EXPECT_EQ(window->Commands().recent_items[3]->text(), Folder() + "R&&D/yagi3.vxq");  // shown as "&"

    window->Commands().recent_items[2]->trigger();  // the third entry: the deck
    EXPECT_EQ(window->CurrentModelFile(), deck);
    names = RecentFileNames(*window);
    EXPECT_EQ(names, (std::vector<std::string>{deck.toStdString(), vertical.toStdString(), dipole.toStdString(),
                                               ampersand.toStdString()}));

    window->Commands().recent_items[3]->trigger();
    EXPECT_EQ(window->CurrentModelFile(), ampersand);
    EXPECT_EQ(window->windowTitle(), "Vorlix " + ampersand);

    QFile::remove(dipole);
    window->Commands().recent_items[3]->trigger();
    EXPECT_EQ(boxes.Texts().last(), "File " + dipole + " not found");
    EXPECT_EQ(window->CurrentModelFile(), ampersand);  // the missing name is not taken
    EXPECT_EQ(RecentFileNames(*window).size(), 3u);
    EXPECT_FALSE(window->Commands().recent_items[3]->isVisible());
    ASSERT_TRUE(CloseWindow(*window));
  }
  auto window = StartWindow();
  EXPECT_EQ(RecentFileNames(*window),
            (std::vector<std::string>{ampersand.toStdString(), deck.toStdString(), vertical.toStdString()}));
}

// Reopening asks the save question first; Cancel keeps the changed model.
TEST_F(ModelWindowTest, ReopenAsksBeforeItReplacesAChangedModel) {
  auto window = StartWindow();
  const QString dipole = Example("dipole.pzl");
  ASSERT_TRUE(window->OpenModelFile(Example("yagi3.pzl")));
  ASSERT_TRUE(window->OpenModelFile(dipole));
  ChangeTheModel(*window);
  MessageBoxAnswers boxes({QMessageBox::Cancel});
  window->Commands().recent_items[1]->trigger();
  EXPECT_EQ(boxes.Texts(), QStringList{"File modifyed. Save changes?"});
  EXPECT_EQ(window->CurrentModelFile(), dipole);
  EXPECT_EQ(window->AntDef().ElementCount, 1);
}

}  // namespace
}  // namespace vorlix
