// Every settings file's stored place and size, however extreme (hand-edited or damaged), is
// brought onto the screen before the window uses it: the main window and the dialogs of
// Kivra.ini, the 2-D (FarF.ini), 3-D (GLForm.ini) and near-field (NearF.ini) windows. In the
// checked build an arithmetic overflow on the stored numbers stops the test.
#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <functional>

#include "app/dialogs/move_dlg_box.h"
#include "app/view_windows/expl_form.h"
#include "model/results/pattern3d_grid.h"
#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"
#include "views/far_field_2d_window.h"
#include "views/near_field_window.h"
#include "views/opengl_form.h"

namespace vorlix {
namespace {

// The bounds of the window opened from the main window's command; an empty rectangle
// when none opened.
using Opener = std::function<QRect(TMainWnd&)>;

QRect Bounds(const QWidget* window) { return window ? QRect(window->pos(), window->size()) : QRect(); }

// Opens a window that a command shows without waiting and returns its bounds once shown.
template <typename Find>
QRect OpenedBy(TMainWnd& main, Command command, Find find) {
  main.Commands()[command]->trigger();
  if (!QTest::qWaitFor([&] { return find() != nullptr && find()->isVisible(); }, 20000)) return {};
  return Bounds(find());
}

// The comment editor is modal: its bounds are read while it is open, then it is cancelled.
QRect OpenCommentEditor(TMainWnd& main) {
  QRect bounds;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll.stop();
    static_cast<void>(QTest::qWaitForWindowExposed(dialog));
    bounds = Bounds(dialog);
    dialog->reject();
  });
  poll.start(10);
  main.Commands()[Command::Comment]->trigger();
  return bounds;
}

class SettingsOnScreenTest : public ModelWindowTest {
 protected:
  void TearDown() override { ModelWindowTest::TearDown(); }

  // The example dipole run with NEC-2, so every view window can open.
  void RunDipole(TMainWnd& window) {
    ASSERT_TRUE(window.OpenModelFile(Example("dipole.pzl")));
    QTest::mouseClick(window.findChild<QRadioButton*>("NcRB"), Qt::LeftButton);
    const int runs = window.Doc().SuccessfulRuns();
    QTest::mouseClick(StartButton(window), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.Doc().SuccessfulRuns() > runs && !CalculationOf(window).CalculationRunning(); }, 60000));
  }
  void WriteFile(const QString& name, const QByteArray& text) const {
    QFile file(Folder() + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }
};

TEST_F(SettingsOnScreenTest, ExtremeStoredPlacesAndSizesPutEveryWindowOnTheScreen) {
  struct Window {
    const char* name;
    const char* file;     // the settings file and
    const char* section;  // its section holding the place and size
    bool needs_run;
    Opener open;
  };
  const Window windows[] = {
      {"main window", kMainSettingsFileName, "Position", false, [](TMainWnd& main) { return Bounds(&main); }},
      {"explorer", kMainSettingsFileName, "Explore", false,
       [](TMainWnd& main) { return OpenedBy(main, Command::Explorer, [&] { return main.Explorer(); }); }},
      {"comment editor", kMainSettingsFileName, "Textf", false, OpenCommentEditor},
      {"move dialog", kMainSettingsFileName, "Move", true,
       [](TMainWnd& main) {
         return OpenedBy(main, Command::MoveRotate, [&] { return EditCommandsOf(main).MoveDialog(); });
       }},
      {"2-D far field", "FarF.ini", "FFForm", true,
       [](TMainWnd& main) {
         return OpenedBy(main, Command::PlotFarField2D, [&] { return ViewWindowsOf(main).FarField2DWindow(); });
       }},
      {"3-D far field", kGlFormSettingsFileName, "GLForm", true,
       [](TMainWnd& main) {
         return OpenedBy(main, Command::PlotFarField3D, [&] { return ViewWindowsOf(main).FarField3DWindow(); });
       }},
      {"near field", "NearF.ini", "NFForm", true,
       [](TMainWnd& main) {
         return OpenedBy(main, Command::PlotNearField, [&] { return ViewWindowsOf(main).NearFieldWindow(); });
       }},
  };
  const char* const extremes[] = {
      "Left=2147483647\nTop=2147483647\nWidth=2\nHeight=2\n",
      "Left=-2147483648\nTop=-2147483648\nWidth=2147483647\nHeight=2147483647\n",
      "Left=2147483647\nTop=-2147483648\nWidth=-2147483648\nHeight=-1\n",
  };
  for (const Window& w : windows) {
    for (const char* values : extremes) {
      SCOPED_TRACE(std::string(w.name) + ":\n" + values);
      const QByteArray text = QByteArray("[") + w.section + "]\n" + values;
      WriteIni("");
      if (QString(w.file) == kMainSettingsFileName) {
        WriteIni(text.constData());
      } else {
        WriteFile(w.file, text);
      }
      auto window = StartWindow();
      if (w.needs_run) RunDipole(*window);
      const QRect bounds = w.open(*window);
      const QRect screen = window->screen()->availableGeometry();
      EXPECT_FALSE(bounds.isEmpty());
      EXPECT_TRUE(screen.contains(bounds))
          << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x" << bounds.height();
      ASSERT_TRUE(CloseWindow(*window));
      ViewWindowsOf(*window).CloseFarField2DWindow();
      ViewWindowsOf(*window).CloseNearFieldWindow();
      QFile::remove(Folder() + w.file);
    }
  }
}

}  // namespace
}  // namespace vorlix
