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

void ScheduleScreenshot(QWidget& window, const QStringList& arguments, std::function<void()> press_start) {
  QString file;
  for (const QString& argument : arguments) {
    if (argument.startsWith(kScreenshotOption)) file = argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotOption)));
  }
  if (file.isEmpty()) return;
  const bool run = arguments.contains(kRunOption);
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file, run, press_start] {
    if (run && press_start) press_start();
    if (!window.grab().save(file, "PNG")) std::fprintf(stderr, "Vorlix: could not write %s\n", qPrintable(file));
    window.close();
  });
}

}  // namespace vorlix
