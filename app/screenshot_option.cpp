#include "app/screenshot_option.h"

#include <QListWidget>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <cstdio>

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

void ShowPage(QWidget& window, const QString& page) {
  auto* pages = window.findChild<QTabWidget*>("ContrPageC");
  if (pages == nullptr) return;
  for (int i = 0; i < pages->count(); ++i) {
    if (pages->tabText(i) != page) continue;
    pages->setCurrentIndex(i);
    if (auto* list = pages->widget(i)->findChild<QListWidget*>(); list != nullptr && list->count() > 0)
      list->setCurrentRow(0);
  }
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
  QString page;
  for (const QString& argument : arguments) {
    if (argument.startsWith(kPageOption)) page = argument.mid(static_cast<qsizetype>(qstrlen(kPageOption)));
  }
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file, run, page, press_start] {
    if (run && press_start) press_start();
    if (!page.isEmpty()) ShowPage(window, page);
    SavePicture(window, file);
    window.close();
  });
}

}  // namespace vorlix
