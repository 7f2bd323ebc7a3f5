// Where the 3-D and near-field windows first open, nothing stored in their settings files:
// beside the main window, inside the screen. (The near-field window opened in the screen's top
// left corner over the memo, the 3-D window partly below the screen's lower edge.)
#include <QFile>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>

#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "views/near_field_settings.h"
#include "views/near_field_window.h"
#include "views/opengl_form.h"

namespace vorlix {
namespace {

class ViewWindowPlacesTest : public ModelWindowTest {
 protected:
  // The view window the tool button opened (its settings file gone first), or null.
  QWidget* OpenFirstTime(TMainWnd& window, Command command) {
    QFile::remove(Folder() + kGlFormSettingsFileName);
    QFile::remove(Folder() + kNearFieldSettingsFileName);
    QTest::mouseClick(window.findChild<QToolBar*>("ToolBar1")->widgetForAction(window.Commands()[command]),
                      Qt::LeftButton);
    QWidget* opened = command == Command::PlotFarField3D
                          ? static_cast<QWidget*>(ViewWindowsOf(window).FarField3DWindow())
                          : ViewWindowsOf(window).NearFieldWindow();
    if (opened != nullptr) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(opened));
    }
    return opened;
  }
};

TEST_F(ViewWindowPlacesTest, AFirstOpeningStandsBesideTheMainWindowInsideTheScreen) {
  auto window = StartWindow();
  ASSERT_TRUE(window->OpenModelFile(Example("dipole.pzl")));
  QTest::mouseClick(Child<QRadioButton>(*window, "NcRB"), Qt::LeftButton);
  ClickStart(*window);
  ASSERT_TRUE(window->Doc().ResultsAreCurrent());
  const QRect screen = window->screen()->availableGeometry();
  window->resize(900, 700);
  const QSize main = window->frameGeometry().size();
  const struct {
    const char* where;
    QPoint main_at;
    bool room_on_the_right;
  } places[] = {
      {"room on the right", screen.topLeft() + QPoint(40, 40), true},
      // Against the right edge, its top low on the screen: beside it the window would reach
      // below the screen.
      {"low at the right edge", QPoint(screen.right() + 1 - main.width(), screen.bottom() - 200), false},
  };
  for (const auto& place : places) {
    window->move(place.main_at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry().topLeft() == place.main_at; }, 5000));
    const QRect owner = window->frameGeometry();
    for (const Command command : {Command::PlotFarField3D, Command::PlotNearField}) {
      SCOPED_TRACE(std::string(place.where) + (command == Command::PlotNearField ? ", near field" : ", 3-D"));
      QPointer<QWidget> opened = OpenFirstTime(*window, command);
      ASSERT_FALSE(opened.isNull());
      const QRect frame = opened->frameGeometry();
      EXPECT_TRUE(screen.contains(frame))
          << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
      if (place.room_on_the_right) {
        EXPECT_EQ(frame.left(), owner.right() + 1);
        EXPECT_EQ(frame.top(), owner.top());
      } else {
        EXPECT_EQ(frame.right(), owner.right());
        EXPECT_EQ(frame.bottom(), screen.bottom());
      }
      opened->close();
      ASSERT_TRUE(QTest::qWaitFor([&] { return opened.isNull() || !opened->isVisible(); }, 20000));
    }
  }
  ASSERT_TRUE(CloseWindow(*window));
}

}  // namespace
}  // namespace vorlix
