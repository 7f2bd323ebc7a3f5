// The small pattern picture in the view after a MININEC run, the double click on it, and
// "Save image".
#include <QComboBox>
#include <QFontMetrics>
#include <QImageReader>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "model/results/result_history.h"
#include "platform/gui/file_dialogs.h"
#include "tests/app/fixtures/antenna_view_window_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "views/result_picture.h"

namespace vorlix {
namespace {

namespace C = ViewColour;

// Answers the save dialog with a fixed name.
class AnsweringDialogs final : public FileDialogs {
 public:
  QString answer;
  int asked = 0;
  QString GetOpenFileName(QWidget*, const FileDialogRequest&) override { return {}; }
  QString GetSaveFileName(QWidget*, const FileDialogRequest&) override {
    ++asked;
    return answer;
  }
};

// Closes the next modal box with the given button and keeps its text. It looks while it
// exists: its timer goes with it, so a box that never came leaves nothing to fire into a
// later test.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(QMessageBox::StandardButton button) : button_(button) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(20);
  }
  const QString& Text() const { return text_; }
  bool Seen() const { return seen_; }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    timer_.stop();
    seen_ = true;
    text_ = box->text();
    if (QAbstractButton* b = box->button(button_)) {
      b->click();
    } else {
      box->reject();
    }
  }
  QMessageBox::StandardButton button_;
  QString text_;
  bool seen_ = false;
  QTimer timer_;
};

// Where a text drawn with font (without smoothing) stands in the picture: the first place
// where every pixel of its glyphs is black. Nothing when it is not drawn whole.
std::optional<QRect> FindText(const QImage& picture, const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  QImage alone(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_RGB32);
  alone.fill(Qt::white);
  {
    QPainter painter(&alone);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), text);
  }
  std::vector<QPoint> glyphs;
  for (int y = 0; y < alone.height(); ++y)
    for (int x = 0; x < alone.width(); ++x)
      if (alone.pixel(x, y) == qRgb(0, 0, 0)) glyphs.emplace_back(x, y);
  if (glyphs.empty()) return std::nullopt;
  const QRgb black = qRgb(0, 0, 0);
  for (int y = 0; y + alone.height() <= picture.height(); ++y) {
    for (int x = 0; x + alone.width() <= picture.width(); ++x) {
      const bool whole = std::all_of(glyphs.begin(), glyphs.end(),
                                     [&](QPoint p) { return picture.pixel(x + p.x(), y + p.y()) == black; });
      if (whole) return QRect(QPoint(x, y), alone.size());
    }
  }
  return std::nullopt;
}

class AntennaViewResultsTest : public AntennaViewWindowTest {
 protected:
  void SetUp() override {
    AntennaViewWindowTest::SetUp();
    InstallFileDialogs(&dialogs_);
  }
  void TearDown() override {
    InstallFileDialogs(nullptr);
    AntennaViewWindowTest::TearDown();
  }
  void RunMininec() {
    const int before = window_->Doc().SuccessfulRuns();
    QTest::mouseClick(window_->findChild<QPushButton*>("CalTrgBtn"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->Doc().SuccessfulRuns() > before; }, 60000));
    QApplication::processEvents();
  }
  QRect Inset() const {
    const int side = ViewOf(*window_).ResultPicture().width();
    return {Picture().width() - side, 0, side, side};
  }

  AnsweringDialogs dialogs_;
};

TEST_F(AntennaViewResultsTest, AfterARunTheInsetShowsThePatternWithItsLinesAndPrevPatternAfterAChange) {
  Open("dipole.vxq");
  RunMininec();
  ASSERT_GT(window_->Doc().ResultHistory().Count(), 0);
  const PatternCuts& cuts = window_->Doc().ResultHistory().CutsAt(window_->Doc().ResultHistory().Count() - 1);
  const CalcSummary& summary = window_->Doc().ResultHistory().SummaryAt(window_->Doc().ResultHistory().Count() - 1);

  // The lines of the newest run: a half-wave dipole near 72 Ohm and about 2.1 dBi.
  const ResultLines lines = MakeResultLines(cuts, &summary);
  EXPECT_EQ(lines.Impedance.rfind("Z = 7", 0), 0u) << lines.Impedance;
  EXPECT_EQ(lines.Gain.rfind("Ga = 2.", 0), 0u) << lines.Gain;
  EXPECT_NE(lines.Swr.find("(50 Ohm)"), std::string::npos) << lines.Swr;

  // The inset is the result picture, copied into the top right corner (the axes and wires
  // are drawn over it).
  EXPECT_EQ(ViewOf(*window_).ViewState().InsetRect, Inset());
  const QImage inset = Picture().copy(Inset());
  int same = 0, dark = 0;
  for (int y = 0; y < inset.height(); ++y) {
    for (int x = 0; x < inset.width(); ++x) {
      same += inset.pixel(x, y) == ViewOf(*window_).ResultPicture().pixel(x, y);
      dark += ViewOf(*window_).ResultPicture().pixel(x, y) != Shown(C::White);
    }
  }
  EXPECT_GT(same, inset.width() * inset.height() * 95 / 100);
  EXPECT_GT(dark, 500) << "grid, curve and texts";

  // The maximum of the shown cut lies on the 0 dB ring (elevation: the cut through the maximum).
  ChoosePopupItem("FM2");
  const QImage& result = ViewOf(*window_).ResultPicture();
  QImage grid(result.size(), QImage::Format_RGB32);
  const double R = DrawArrlPicture(grid, PictureFont(window_->findChild<QRadioButton*>("FullWRb")->font()), true);
  const auto top =
      std::max_element(cuts.Vertical.begin(), cuts.Vertical.end(),
                       [](const PatternPoint& a, const PatternPoint& b) { return a.GainTotal < b.GainTotal; });
  ASSERT_NEAR(top->GainTotal, cuts.MaxGain, 0.01) << "the elevation cut passes through the maximum";
  const double a = top->FirstAngle * M_PI / 180, r = R * std::pow(10.0, 0.025 * (top->GainTotal - cuts.MaxGain));
  auto q = [](double v) { return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); };
  const QPoint peak(result.width() / 2 + q(std::cos(a) * r), result.height() / 2 - q(std::sin(a) * r));
  EXPECT_EQ(result.pixel(peak), Shown(C::Black));

  // "V + H": red and blue curves.
  ChoosePopupItem("FM6");
  int red = 0, blue = 0;
  for (int y = 0; y < result.height(); ++y) {
    for (int x = 0; x < result.width(); ++x) {
      red += ViewOf(*window_).ResultPicture().pixel(x, y) == Shown(C::Red);
      blue += ViewOf(*window_).ResultPicture().pixel(x, y) == Shown(C::Blue);
    }
  }
  EXPECT_GT(blue, 50);
  EXPECT_GT(red, 50);

  const QRect prevPattern(Inset().center().x() + 20, Inset().height() - 15, 60, 14);
  const int redBefore = Count(prevPattern, C::Red);
  EditModel(*window_, [](ANTDEF&) {});
  EXPECT_GT(Count(prevPattern, C::Red), redBefore + 10) << "Prev. pattern";
}

// A reference typed into "Z (SWR)" is written as typed, and the impedance and SWR lines
// stand apart in the inset, however long the SWR line grows with the reference.
TEST_F(AntennaViewResultsTest, TheInsetsLinesStandApartAndShowTheReferenceAsTyped) {
  window_->resize(900, 560);
  QTest::qWait(3 * TMainWnd::kRelayoutDelayMs);
  Open("dipole.vxq");
  auto* reference = window_->findChild<QComboBox*>("ZCB");
  reference->setFocus();
  reference->lineEdit()->selectAll();
  QTest::keyClicks(reference->lineEdit(), "999999.5");
  QTest::keyClick(reference->lineEdit(), Qt::Key_Return);
  RunMininec();
  const CRESULTAT& history = window_->Doc().ResultHistory();
  const ResultLines lines =
      MakeResultLines(history.CutsAt(history.Count() - 1), &history.SummaryAt(history.Count() - 1));
  EXPECT_NE(lines.Swr.find(" (999999.5 Ohm)"), std::string::npos) << lines.Swr;

  const QImage& picture = ViewOf(*window_).ResultPicture();
  const QFont font = PictureFont(window_->findChild<QRadioButton*>("FullWRb")->font());
  const QFontMetrics metrics(font);
  const QString texts[] = {QString::fromStdString(lines.Impedance), QString::fromStdString(lines.Gain),
                           QString::fromStdString(lines.Swr)};
  ASSERT_GT(metrics.horizontalAdvance(texts[0] + texts[2]), picture.width()) << "the lines do not fit side by side";
  std::optional<QRect> found[3];
  for (int i = 0; i < 3; ++i) {
    found[i] = FindText(picture, font, texts[i]);
    ASSERT_TRUE(found[i]) << texts[i].toStdString() << " is not drawn whole";
  }
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_FALSE(found[i]->intersects(*found[j]))
          << texts[i].toStdString() << " runs into " << texts[j].toStdString();
}

TEST_F(AntennaViewResultsTest, DoubleClickOverTheInsetOpensThe2DPlotOnlyWhenItsButtonIsEnabled) {
  Open("dipole.vxq");
  QAction* plot = window_->Commands()[Command::PlotFarField2D];
  QSignalSpy opened(plot, &QAction::triggered);
  const QPoint overInset(View().width() - 40, 40);
  QTest::mouseMove(&View(), overInset);
  QTest::mouseDClick(&View(), Qt::LeftButton, Qt::NoModifier, overInset);
  EXPECT_EQ(opened.count(), 0) << "no result yet";

  RunMininec();
  ASSERT_TRUE(plot->isEnabled());
  QTest::mouseMove(&View(), QPoint(40, View().height() - 40));
  QTest::mouseDClick(&View(), Qt::LeftButton, Qt::NoModifier, QPoint(40, View().height() - 40));
  EXPECT_EQ(opened.count(), 0) << "outside the inset";
  BoxAnswerer closer(QMessageBox::Ok);  // whatever the plot command shows
  QTest::mouseMove(&View(), overInset);
  QTest::mouseDClick(&View(), Qt::LeftButton, Qt::NoModifier, overInset);
  EXPECT_EQ(opened.count(), 1);
}

TEST_F(AntennaViewResultsTest, SaveImageWritesJpgAndBmpAtTheViewsSizeKeepingTheNamesCase) {
  Open("dipole.vxq");
  QTemporaryDir folder;
  dialogs_.answer = folder.path() + "/MyDipole";
  ChoosePopupItem("SavIm");
  EXPECT_EQ(dialogs_.asked, 1);
  QImage jpg(folder.path() + "/MyDipole.jpg");
  ASSERT_FALSE(jpg.isNull());
  EXPECT_EQ(jpg.size(), View().size());
  EXPECT_FALSE(QFileInfo::exists(folder.path() + "/mydipole.jpg"));

  dialogs_.answer = folder.path() + "/Other.BMP";  // the extension in any case
  ChoosePopupItem("SavIm");
  QImage bmp(folder.path() + "/Other.BMP");
  ASSERT_FALSE(bmp.isNull());
  EXPECT_EQ(bmp.size(), View().size());
  EXPECT_EQ(bmp.pixel(PixelOf(0, 2, 10)), Picture().pixel(PixelOf(0, 2, 10)));
}

// A typed extension of a picture format decides it; another gets ".jpg" and a note naming the
// file written, never a file named other than the user was told.
TEST_F(AntennaViewResultsTest, SaveImageWritesTheFormatATypedExtensionAsksForAndNamesAnyOther) {
  Open("dipole.vxq");
  QTemporaryDir folder;
  dialogs_.answer = folder.path() + "/view.png";
  ChoosePopupItem("SavIm");
  QImageReader png(folder.path() + "/view.png");
  EXPECT_EQ(png.format(), "png");
  EXPECT_FALSE(QFileInfo::exists(folder.path() + "/view.png.jpg"));

  dialogs_.answer = folder.path() + "/view.gif";
  BoxAnswerer note(QMessageBox::Ok);
  ChoosePopupItem("SavIm");
  EXPECT_TRUE(note.Seen());
  EXPECT_TRUE(note.Text().contains("view.gif.jpg")) << note.Text().toStdString();
  EXPECT_EQ(QImageReader(folder.path() + "/view.gif.jpg").format(), "jpeg");
}

TEST_F(AntennaViewResultsTest, SaveImageAsksBeforeReplacingAFileItsExtensionLeadsTo) {
  Open("dipole.vxq");
  QTemporaryDir folder;
  const QString existing = folder.path() + "/View.jpg";
  {
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
  }
  dialogs_.answer = folder.path() + "/View";
  BoxAnswerer no(QMessageBox::No);
  ChoosePopupItem("SavIm");
  EXPECT_TRUE(no.Seen());
  EXPECT_TRUE(no.Text().contains("View.jpg"));
  EXPECT_EQ(QFileInfo(existing).size(), 4) << "kept";
  BoxAnswerer yes(QMessageBox::Yes);
  ChoosePopupItem("SavIm");
  EXPECT_TRUE(yes.Seen());
  EXPECT_FALSE(QImage(existing).isNull());
}

TEST_F(AntennaViewResultsTest, SaveImageDuringARunOpensNothing) {
  Open("dipole.vxq");
  QTemporaryDir folder;
  dialogs_.answer = folder.path() + "/During";
  {
    EngineBusyState::Scope run = CalculationOf(*window_).EngineBusy().BeginEngineCall([] {});
    ChoosePopupItem("SavIm");
  }
  EXPECT_EQ(dialogs_.asked, 0);
  EXPECT_FALSE(QFileInfo::exists(folder.path() + "/During.jpg"));
}

TEST_F(AntennaViewResultsTest, SaveImageToAPlaceThatCannotBeWrittenSaysSoAndLeavesNoFile) {
  Open("dipole.vxq");
  dialogs_.answer = "/proc/vorlix-view";  // not writable, even for the superuser
  BoxAnswerer ok(QMessageBox::Ok);
  ChoosePopupItem("SavIm");
  EXPECT_TRUE(ok.Seen());
  EXPECT_TRUE(ok.Text().contains("vorlix-view.jpg")) << ok.Text().toStdString();
  EXPECT_FALSE(QFileInfo::exists("/proc/vorlix-view.jpg"));
}

}  // namespace
}  // namespace vorlix
