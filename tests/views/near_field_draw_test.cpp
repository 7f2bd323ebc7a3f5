// The near-field window's 3-D view under a real OpenGL context: the lists a table read
// builds, the flat map's colours at known points and turning the view with the mouse.
#include "views/near_field_draw.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "model/results/near_field_data.h"
#include "platform/core/number_text.h"
#include "tests/views/farfield_window_driver.h"
#include "views/near_field_window.h"

namespace vorlix {
namespace {

using test::MenuItem;

// A table of nx by ny points 1 m apart, centred on the origin at z = 2 m; magnitude(i, j)
// gives |E| of point (i, j) (in its Z component).
template <typename Magnitude>
QByteArray TableText(int nx, int ny, Magnitude magnitude) {
  QByteArray text = "V/m\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      for (const char component : {'X', 'Y', 'Z'})
        text += QByteArray::fromStdString(FormatText("%.3f,%.3f,2.000,%c,0,0,%.4e,0\n", i - (nx - 1) / 2.0,
                                                     j - (ny - 1) / 2.0, component,
                                                     component == 'Z' ? magnitude(i, j) : 0.0));
  return text;
}

class NearFieldDrawTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CloseNearFieldWindow(form_);
    (void)QTest::qWaitFor([&] { return form_ == nullptr; }, 3000);
  }

  // Opens the window as the near-field command does and waits for its first drawing.
  TNrFieldForm* Open() {
    TNrFieldForm* window =
        OpenNearFieldWindow(form_, nullptr, folder_.path() + "/", false, data_, gate_, EngineKind::Nec2);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    view_ = window->View3D();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view_->isValid() && view_->DrawCount() > 0; }, 5000));
    return window;
  }
  void OpenTable(TNrFieldForm& window, const QByteArray& text) {
    const QString path = folder_.filePath("field.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    ASSERT_TRUE(window.OpenTable(path));
  }
  bool ListExists(GLuint list) {
    bool exists = false;
    view_->WithContext([&] { exists = glIsList(list) == GL_TRUE; });
    return exists;
  }
  // A scene point on the screen of the flat map (seen straight from above, the Y axis up).
  QPoint ScreenOf(double x, double y, double zoom) const {
    const double h = view_->height();
    return QPoint(static_cast<int>(std::floor(view_->width() / 2.0 + zoom * x * h / 2.6)),
                  static_cast<int>(std::floor(h / 2.0 - zoom * y * h / 2.6)));
  }

  QTemporaryDir folder_;
  LocalEngineCallGate gate_;     // no engine: these windows show tables and arrays only
  NearFieldViewData data_;       // the arrays a document keeps for the window
  QPointer<TNrFieldForm> form_;  // the window's form variable, as the main window keeps it
  QPointer<TNFDRAW> view_;
};

TEST_F(NearFieldDrawTest, ListsFollowTheDataTheGridAndTheSlices) {
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  // Nothing shown yet: the surface list is empty, the box and axes show the window's grid.
  for (const GLuint list : {kNfListSurface, kNfListBox, kNfListAxisX, kNfListAxisY}) EXPECT_TRUE(ListExists(list));
  for (const GLuint list : {kNfListSliceX, kNfListSliceY, kNfListProfileX, kNfListProfileY})
    EXPECT_FALSE(ListExists(list)) << list;

  OpenTable(*window, TableText(5, 3, [](int i, int j) { return 1.0 + i + j; }));
  const int drawn = view_->DrawCount();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view_->DrawCount() > drawn; }, 3000));  // shown at once

  // A slice typed into the X slice box (rows 1 ... 3) adds its line and profile only.
  auto* x_slice = window->findChild<QSpinBox*>("SliceXEd");
  ASSERT_NE(x_slice, nullptr);
  EXPECT_EQ(x_slice->maximum(), 3);
  x_slice->setFocus();
  x_slice->selectAll();
  QTest::keyClicks(x_slice, "2");
  EXPECT_TRUE(ListExists(kNfListSliceX));
  EXPECT_TRUE(ListExists(kNfListProfileX));
  EXPECT_FALSE(ListExists(kNfListSliceY));
  // Past the grid's rows the box keeps its last row.
  QTest::keyClicks(x_slice, "9");
  EXPECT_EQ(x_slice->value(), 2);
}

TEST_F(NearFieldDrawTest, FlatMapShowsTheLargestValueInTheGradientsTopEntry) {
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  // 4 x 4 points from -1.5 to 1.5 m: the upper right quad holds the largest value 10 (the
  // scale's top), the lower left quad 0, the rest 5.
  OpenTable(*window, TableText(4, 4, [](int i, int j) {
    return i >= 2 && j >= 2 ? 10.0 : i <= 1 && j <= 1 ? 0.0 : 5.0;
  }));
  ASSERT_DOUBLE_EQ(window->ScaleMax(), 10.0);
  MenuItem(*window, {"View", "Cordinate"})->trigger();  // the box's floor lines would cover the map's edges
  MenuItem(*window, {"View", "2D pattern"})->trigger();
  EXPECT_EQ(view_->Tilt(), 0.0);
  EXPECT_EQ(view_->Azimuth(), 0.0);
  // The span is 3 m: the points lie at -0.5, -1/6, 1/6, 0.5 of the scene.
  const QRgb top = qRgb(255, 38, 255);     // entry 252, the ramp's row 251
  const QRgb bottom = qRgb(112, 38, 255);  // entry 1
  auto near = [](QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
  };
  const struct {
    const char* what;
    double x, y;
    QRgb colour;
    // Inside a quad of one value the colour is exact; a pixel half a pixel off a vertex is
    // shaded toward the neighbouring quads (about 6 per channel per pixel here).
    int tolerance;
  } cases[] = {
      {"inside the largest quad", 1.0 / 3.0, 1.0 / 3.0, top, 1},
      {"the largest value's vertex", 1.0 / 6.0, 1.0 / 6.0, top, 4},
      {"the largest value's outer corner", 0.5 - 0.01, 0.5 - 0.01, top, 1},
      {"inside the zero quad", -1.0 / 3.0, -1.0 / 3.0, bottom, 1},
      {"half the top: entry 127", -1.0 / 3.0, 1.0 / 3.0, qRgb(147, 255, 38), 1},
  };
  auto check = [&](const char* zoomed) {
    const QImage picture = view_->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), view_->size());  // one pixel per unit on the virtual display
    for (const auto& c : cases) {
      const QRgb pixel = picture.pixel(ScreenOf(c.x, c.y, window->Zoom()));
      EXPECT_TRUE(near(pixel, c.colour, c.tolerance))
          << zoomed << c.what << ": " << qRed(pixel) << "," << qGreen(pixel) << "," << qBlue(pixel);
    }
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));  // the background, BackGr
  };
  check("");
  // The zoom bar at its right end: 1.015^50, about 2.1 times.
  auto* zoom_bar = window->findChild<QSlider*>("MastTB");
  ASSERT_NE(zoom_bar, nullptr);
  zoom_bar->setFocus();
  QTest::keyClick(zoom_bar, Qt::Key_End);
  ASSERT_NEAR(window->Zoom(), std::pow(1.015, 50), 1e-12);
  check("zoomed: ");
}

TEST_F(NearFieldDrawTest, ASingleRowOfPointsIsDrawnAsALine) {
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  // Three points along X at y = 0: no area for the surface's strips.
  OpenTable(*window, TableText(3, 1, [](int i, int) { return 1.0 + i; }));
  MenuItem(*window, {"View", "Cordinate"})->trigger();  // the box's floor line at Y start lies on the row
  MenuItem(*window, {"View", "2D pattern"})->trigger();
  const QImage picture = view_->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  // Left of the origin, where the X axis does not run: the row's colour within a pixel or two.
  const QPoint at = ScreenOf(-0.25, 0.0, window->Zoom());
  int coloured = 0;
  for (int dy = -2; dy <= 2; ++dy) {
    const QRgb pixel = picture.pixel(at.x(), at.y() + dy);
    if (pixel != qRgb(255, 255, 255) && qGreen(pixel) > 200) ++coloured;  // between entries 84 and 169
  }
  EXPECT_GE(coloured, 1);
}

TEST_F(NearFieldDrawTest, DraggingTurnsTheViewExceptOnTheFlatMap) {
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  OpenTable(*window, TableText(3, 3, [](int i, int j) { return 1.0 + i * j; }));
  const QPoint start(view_->width() / 2, view_->height() / 2);
  const QPoint end = start + QPoint(view_->width() / 10, view_->height() / 20);
  auto drag = [&] {
    const int drawn = view_->DrawCount();
    QTest::mousePress(view_, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(view_, end);
    QTest::mouseRelease(view_, Qt::LeftButton, Qt::NoModifier, end);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view_->DrawCount() > drawn; }, 3000));
  };
  // A drag across the whole view is 900 degrees: to the right turns the azimuth back,
  // downwards tilts the view further.
  drag();
  const double tilt = 40.0 + 900.0 * (end.y() - start.y()) / view_->height();
  const double azimuth = 240.0 - 900.0 * (end.x() - start.x()) / view_->width();
  EXPECT_NEAR(view_->Tilt(), tilt, 1e-9);
  EXPECT_NEAR(view_->Azimuth(), azimuth, 1e-9);
  // A move without a pressed button turns nothing.
  QTest::mouseMove(view_, start);
  EXPECT_NEAR(view_->Tilt(), tilt, 1e-9);

  // The flat map stays put and, left again, the saved angles come back.
  MenuItem(*window, {"View", "2D pattern"})->trigger();
  drag();
  EXPECT_EQ(view_->Tilt(), 0.0);
  EXPECT_EQ(view_->Azimuth(), 0.0);
  MenuItem(*window, {"View", "Grid"})->trigger();
  EXPECT_NEAR(view_->Tilt(), tilt, 1e-9);
  EXPECT_NEAR(view_->Azimuth(), azimuth, 1e-9);
}

TEST_F(NearFieldDrawTest, BackgroundChosenInTheColourDialogIsDrawnAndKept) {
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  QTimer poll;  // picks a colour in the dialog once it shows
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
      poll.stop();
      dialog->setCurrentColor(QColor(10, 20, 200));
      dialog->accept();
    }
  });
  poll.start(20);
  MenuItem(*window, {"Colors", "Background"})->trigger();
  EXPECT_EQ(view_->grabFramebuffer().pixel(2, 2), qRgb(10, 20, 200));
  CloseNearFieldWindow(form_);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_ == nullptr; }, 3000));
  Open();  // NearF.ini carries it to the next opening
  EXPECT_EQ(view_->grabFramebuffer().pixel(2, 2), qRgb(10, 20, 200));
}

TEST_F(NearFieldDrawTest, WithoutAContextTheMessageComesAndTheChartsStillWork) {
  TNrFieldForm* window = Open();
  ASSERT_NE(window, nullptr);
  OpenTable(*window, TableText(3, 2, [](int i, int j) { return 1.0 + i + j; }));
  QString caption, text;
  QTimer poll;  // answers the box once it shows
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      caption = box->windowTitle();
      text = box->text();
      box->button(QMessageBox::Ok)->click();
    }
  });
  poll.start(20);
  emit view_->ContextFailed();  // what the view reports when no context could be made
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(text, "ChoosePixelFormat failed");
  ASSERT_EQ(NearFieldWindow(form_), window);  // the window stays open
  QTest::mouseClick(window->findChild<QCheckBox*>("SliceCB"), Qt::LeftButton);
  EXPECT_TRUE(window->SliceMode());
  EXPECT_TRUE(window->Image().isVisible());
  EXPECT_FALSE(view_->isVisible());
}

}  // namespace
}  // namespace vorlix
