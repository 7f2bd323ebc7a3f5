#include "app/screenshot_option.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "app/dialogs/move_dlg_box.h"
#include "app/expl_form.h"
#include "app/main_wnd.h"
#include "model/results/result_history.h"
#include "platform/gui/up_down_pair.h"
#include "views/far_field_2d_window.h"
#include "views/near_field_window.h"

namespace vorlix {
namespace {

// Long enough for the first showing and the relayout after the first resize.
constexpr int kScreenshotDelayMs = 1500;
// A dialog's first showing and layout.
constexpr int kDialogSettleMs = 500;

// --- editing pages: the page whose tab reads NAME, with the first item of its list chosen ---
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

// --- near-field window: opened from its command with a table read through its File menu's
// reader, shown as the slice chart of the middle row unless "3d" follows the file name ---
void ScheduleNearFieldScreenshot(QWidget& window, const QString& view, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, view, file] {
    auto* main = qobject_cast<TMainWnd*>(&window);
    const QStringList parts = view.mid(static_cast<qsizetype>(qstrlen(kScreenshotNearField))).split(',');
    if (main == nullptr) return;
    main->OpenPlotWindow(3);
    TNrFieldForm* near_field = NearFieldWindow();
    if (near_field == nullptr || parts.value(0).isEmpty() || !near_field->OpenTable(parts.value(0))) {
      std::fprintf(stderr, "Vorlix: no near-field picture: the window or its table could not be opened\n");
      window.close();
      return;
    }
    if (parts.value(1) != "3d") {
      near_field->findChild<QCheckBox*>("SliceCB")->click();
      auto* row = near_field->findChild<QSpinBox*>("SliceXEd");
      row->setValue((row->maximum() + 1) / 2);
    }
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
      if (TNrFieldForm* shown = NearFieldWindow()) SavePicture(*shown, file);
      CloseNearFieldWindow();
      window.close();
    });
  });
}

// --- explorer, modeless dialogs: the main window with the other window at its right, top
// edges aligned ---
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

// --- move and rotate: opened by its command, Z turned by 30 degrees and X shifted by one
// step of its arrow, so the view shows the live move beside the dialog ---
void ScheduleMoveScreenshot(QWidget& window, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
    auto* main = qobject_cast<TMainWnd*>(&window);
    if (main == nullptr) return;
    main->Commands()[Command::MoveRotate]->trigger();
    TMoveDlgBox* dialog = main->MoveDialog();
    if (dialog == nullptr) {
      std::fprintf(stderr, "Vorlix: no move picture: the dialog did not open\n");
      window.close();
      return;
    }
    auto* angle = dialog->findChild<QLineEdit*>("EditAZ");
    angle->setText("30");
    emit angle->textEdited(angle->text());  // as typed
    dialog->findChild<UpDownPair*>("XUD")->UpButton()->click();
    QTimer::singleShot(kDialogSettleMs, &window, [&window, file] {
      auto* shown = qobject_cast<TMainWnd*>(&window)->MoveDialog();
      if (shown == nullptr || !PictureWithExplorer(window, *shown).save(file, "PNG"))
        std::fprintf(stderr, "Vorlix: could not write %s\n", qPrintable(file));
      if (shown != nullptr) shown->reject();
      window.close();
    });
  });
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

void ScheduleScreenshot(QWidget& window, const QStringList& arguments, std::function<void()> press_start,
                        std::function<QWidget*(const QString&)> open_window) {
  QString file;
  QString window_name;
  for (const QString& argument : arguments) {
    if (argument.startsWith(kScreenshotOption)) file = argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotOption)));
    if (argument.startsWith(kWindowOption)) window_name = argument.mid(static_cast<qsizetype>(qstrlen(kWindowOption)));
  }
  if (file.isEmpty()) return;
  for (const QString& argument : arguments) {
    if (argument.startsWith(QString(kScreenshotWindowOption) + kScreenshotNearField)) {
      ScheduleNearFieldScreenshot(window, argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotWindowOption))), file);
      return;
    }
    if (argument.startsWith(kScreenshotWindowOption)) {
      ScheduleViewScreenshot(window, argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotWindowOption))), file,
                             press_start);
      return;
    }
  }
  for (const QString& argument : arguments) {
    if (argument == QString(kScreenshotDialogOption) + "move") {
      ScheduleMoveScreenshot(window, file);
      return;
    }
    if (argument.startsWith(kScreenshotDialogOption)) {
      ScheduleDialogScreenshot(window, argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotDialogOption))), file);
      return;
    }
  }
  const bool run = arguments.contains(kRunOption);
  const bool explorer = arguments.contains(kExplorerOption);
  QString page;
  for (const QString& argument : arguments) {
    if (argument.startsWith(kPageOption)) page = argument.mid(static_cast<qsizetype>(qstrlen(kPageOption)));
  }
  QTimer::singleShot(kScreenshotDelayMs, &window,
                     [&window, file, run, press_start, window_name, open_window, explorer, page] {
                       if (run && press_start) press_start();
                       if (!page.isEmpty()) ShowPage(window, page);
                       QWidget* pictured = &window;
                       if (!window_name.isEmpty() && open_window) {
                         pictured = open_window(window_name);
                         if (pictured == nullptr) {
                           std::fprintf(stderr, "Vorlix: the window %s could not be opened\n", qPrintable(window_name));
                           pictured = &window;
                         }
                       }
                       const QPointer<QWidget> explorer_window = explorer ? OpenExplorerFor(window) : nullptr;
                       // The explorer needs its own showing and painting before the picture is taken.
                       QTimer::singleShot(explorer_window ? kScreenshotDelayMs : 0, &window,
                                          [&window, pictured, file, explorer_window] {
                                            if (explorer_window) {
                                              if (!PictureWithExplorer(window, *explorer_window).save(file, "PNG"))
                                                std::fprintf(stderr, "Vorlix: could not write %s\n", qPrintable(file));
                                            } else {
                                              SavePicture(*pictured, file);
                                            }
                                            window.close();
                                          });
                     });
}

}  // namespace vorlix
