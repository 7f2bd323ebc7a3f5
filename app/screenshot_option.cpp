#include "app/screenshot_option.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMouseEvent>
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
// A dialog's first showing and layout.
constexpr int kDialogSettleMs = 500;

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

// --- dialogs: opened from their controls; the modal dialog's picture is saved ---
// Presses the controls that open the named dialog; false for an unknown name.
bool OpenDialogForPicture(QWidget& window, const QString& dialog) {
  auto click = [&window](const char* name) {
    if (auto* button = window.findChild<QAbstractButton*>(name)) button->click();
  };
  if (dialog == "ground") {
    click("CalcSel2");
    click("GndSetBtn");
    return true;
  }
  if (dialog == "material") {
    if (auto* box = window.findChild<QComboBox*>("MaterialSel")) {
      const QPointF centre = QRectF(box->rect()).center();
      QMouseEvent double_click(QEvent::MouseButtonDblClick, centre, box->mapToGlobal(centre), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(box, &double_click);
    }
    return true;
  }
  return false;
}

void ScheduleDialogScreenshot(QWidget& window, const QString& dialog, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, dialog, file] {
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [poll, file] {
      auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (shown == nullptr) return;
      poll->stop();
      QTimer::singleShot(kDialogSettleMs, shown, [shown, file] {
        SavePicture(*shown, file);
        shown->reject();
      });
    });
    poll->start(20);
    if (!OpenDialogForPicture(window, dialog))
      std::fprintf(stderr, "Vorlix: no %s picture: unknown dialog\n", qPrintable(dialog));
    poll->stop();
    window.close();
  });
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
  for (const QString& argument : arguments) {
    if (argument.startsWith(kScreenshotDialogOption)) {
      ScheduleDialogScreenshot(window, argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotDialogOption))), file);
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
