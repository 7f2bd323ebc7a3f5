#include "app/screenshot_option.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace vorlix {
namespace {

// Long enough for the first showing and the relayout after the first resize.
constexpr int kScreenshotDelayMs = 1500;

}  // namespace

void ScheduleScreenshot(QWidget& window, const QStringList& arguments, std::function<void()> press_start,
                        std::function<QWidget*(const QString&)> open_window) {
  QString file;
  QString window_name;
  for (const QString& argument : arguments) {
    if (argument.startsWith(kScreenshotOption)) file = argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotOption)));
    if (argument.startsWith(kWindowOption)) window_name = argument.mid(static_cast<qsizetype>(qstrlen(kWindowOption)));
  }
  if (file.isEmpty()) return;
  const bool run = arguments.contains(kRunOption);
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file, run, press_start, window_name, open_window] {
    if (run && press_start) press_start();
    QWidget* pictured = &window;
    if (!window_name.isEmpty() && open_window) {
      pictured = open_window(window_name);
      if (pictured == nullptr) {
        std::fprintf(stderr, "Vorlix: the window %s could not be opened\n", qPrintable(window_name));
        pictured = &window;
      }
    }
    if (!pictured->grab().save(file, "PNG")) std::fprintf(stderr, "Vorlix: could not write %s\n", qPrintable(file));
    window.close();
  });
}

}  // namespace vorlix
