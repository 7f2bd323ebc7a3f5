#include "app/screenshot_option.h"

#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace vorlix {
namespace {

// Long enough for the first showing and the relayout after the first resize.
constexpr int kScreenshotDelayMs = 1500;

// The main window with the explorer at its right, top edges aligned, as the user sees them
// side by side.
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

}  // namespace

void ScheduleScreenshot(QWidget& window, const QStringList& arguments, std::function<void()> press_start,
                        std::function<QWidget*()> open_explorer) {
  QString file;
  for (const QString& argument : arguments) {
    if (argument.startsWith(kScreenshotOption)) file = argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotOption)));
  }
  if (file.isEmpty()) return;
  const bool run = arguments.contains(kRunOption);
  const bool explorer = arguments.contains(kExplorerOption) && open_explorer;
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file, run, press_start, explorer, open_explorer] {
    if (run && press_start) press_start();
    const QPointer<QWidget> explorer_window = explorer ? open_explorer() : nullptr;
    // The explorer needs its own showing and painting before the picture is taken.
    QTimer::singleShot(explorer_window ? kScreenshotDelayMs : 0, &window, [&window, file, explorer_window] {
      const QPixmap picture = explorer_window ? PictureWithExplorer(window, *explorer_window) : window.grab();
      if (!picture.save(file, "PNG")) std::fprintf(stderr, "Vorlix: could not write %s\n", qPrintable(file));
      window.close();
    });
  });
}

}  // namespace vorlix
