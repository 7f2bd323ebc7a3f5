#include "app/screenshot_option.h"

#include <QListWidget>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace vorlix {
namespace {

// Long enough for the first showing and the relayout after the first resize.
constexpr int kScreenshotDelayMs = 1500;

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
  const bool run = arguments.contains(kRunOption);
  QString page;
  for (const QString& argument : arguments) {
    if (argument.startsWith(kPageOption)) page = argument.mid(static_cast<qsizetype>(qstrlen(kPageOption)));
  }
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file, run, page, press_start] {
    if (run && press_start) press_start();
    if (!page.isEmpty()) ShowPage(window, page);
    if (!window.grab().save(file, "PNG")) std::fprintf(stderr, "Vorlix: could not write %s\n", qPrintable(file));
    window.close();
  });
}

}  // namespace vorlix
