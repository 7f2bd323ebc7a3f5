#include "app/screenshot_option.h"

#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "app/expl_form.h"
#include "app/main_wnd.h"
#include "model/results/result_history.h"
#include "views/far_field_2d_window.h"

namespace vorlix {
namespace {

// Long enough for the first showing and the relayout after the first resize.
constexpr int kScreenshotDelayMs = 1500;

void SavePicture(QWidget& window, const QString& file) {
  if (!window.grab().save(file, "PNG")) std::fprintf(stderr, "Vorlix: could not write %s\n", qPrintable(file));
}

// --- view windows: Start, then the view's button; the view's picture is saved ---
void ScheduleViewScreenshot(QWidget& window, const QString& view, const QString& file,
                            const std::function<void()>& press_start) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, view, file, press_start] {
    auto* main = qobject_cast<TMainWnd*>(&window);
    if (press_start) press_start();
    if (main == nullptr || view != kScreenshotFarField2D || ResultHistory.Count() == 0) {
      std::fprintf(stderr, "Vorlix: no %s picture: unknown window or no finished run\n", qPrintable(view));
      window.close();
      return;
    }
    main->OpenPlotWindow(1);
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
      if (TFFmField* far_field = FarField2DWindow()) SavePicture(*far_field, file);
      CloseFarField2DWindow();
      window.close();
    });
  });
}

// --- explorer: the main window with the explorer at its right, top edges aligned ---
QPixmap PictureWithExplorer(QWidget& window, QWidget& explorer) {
  const QPixmap main_picture = window.grab();
  const QPixmap explorer_picture = explorer.grab();
  QPixmap both(main_picture.width() + explorer_picture.width(),
               std::max(main_picture.height(), explorer_picture.height()));
  both.fill(Qt::black);
  QPainter painter(&both);
  painter.drawPixmap(0, 0, main_picture);
  painter.drawPixmap(main_picture.width(), 0, explorer_picture);
  return both;
}

QPointer<QWidget> OpenExplorerFor(QWidget& window) {
  auto* main = qobject_cast<TMainWnd*>(&window);
  if (main == nullptr) return nullptr;
  main->OpenExplorExecute();
  return main->Explorer();
}

}  // namespace

void ScheduleScreenshot(QWidget& window, const QStringList& arguments, std::function<void()> press_start) {
  QString file;
  for (const QString& argument : arguments) {
    if (argument.startsWith(kScreenshotOption)) file = argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotOption)));
  }
  if (file.isEmpty()) return;
  for (const QString& argument : arguments) {
    if (argument.startsWith(kScreenshotWindowOption)) {
      ScheduleViewScreenshot(window, argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotWindowOption))), file,
                             press_start);
      return;
    }
  }
  const bool run = arguments.contains(kRunOption);
  const bool explorer = arguments.contains(kExplorerOption);
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file, run, press_start, explorer] {
    if (run && press_start) press_start();
    const QPointer<QWidget> explorer_window = explorer ? OpenExplorerFor(window) : nullptr;
    // The explorer needs its own showing and painting before the picture is taken.
    QTimer::singleShot(explorer_window ? kScreenshotDelayMs : 0, &window, [&window, file, explorer_window] {
      if (explorer_window) {
        if (!PictureWithExplorer(window, *explorer_window).save(file, "PNG"))
          std::fprintf(stderr, "Vorlix: could not write %s\n", qPrintable(file));
      } else {
        SavePicture(window, file);
      }
      window.close();
    });
  });
}

}  // namespace vorlix
