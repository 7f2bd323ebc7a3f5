#include "app/screenshot_option.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/main_wnd.h"
#include "views/far_field_2d_window.h"

namespace vorlix {
namespace {

// Long enough for the first showing and the relayout after the first resize.
constexpr int kScreenshotDelayMs = 1500;

QString OptionValue(const QStringList& arguments, const char* option) {
  QString value;
  for (const QString& argument : arguments) {
    if (argument.startsWith(option)) value = argument.mid(static_cast<qsizetype>(qstrlen(option)));
  }
  return value;
}

void SavePicture(QWidget& window, const QString& file) {
  if (!window.grab().save(file, "PNG")) std::fprintf(stderr, "Vorlix: could not write %s\n", qPrintable(file));
}

// --- view windows: Start, then the view's button; the view's picture is saved ---
void ScheduleFarField2DScreenshot(TMainWnd& main, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &main, [&main, file] {
    main.CalTrgBtnClick();
    if (main.SuccessfulRuns() == 0) {
      std::fprintf(stderr, "Vorlix: the model could not be calculated; no 2-D far-field picture\n");
      main.close();
      return;
    }
    main.OpenPlotWindow(1);
    QTimer::singleShot(kScreenshotDelayMs, &main, [&main, file] {
      if (TFFmField* window = FarField2DWindow()) SavePicture(*window, file);
      CloseFarField2DWindow();
      main.close();
    });
  });
}

}  // namespace

void ScheduleScreenshot(QWidget& window, const QStringList& arguments) {
  const QString file = OptionValue(arguments, kScreenshotOption);
  if (file.isEmpty()) return;
  auto* main = qobject_cast<TMainWnd*>(&window);
  if (main != nullptr && OptionValue(arguments, kScreenshotWindowOption) == kScreenshotFarField2D) {
    ScheduleFarField2DScreenshot(*main, file);
    return;
  }
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
    SavePicture(window, file);
    window.close();
  });
}

}  // namespace vorlix
