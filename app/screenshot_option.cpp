#include "app/screenshot_option.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/dialogs/move_dlg_box.h"
#include "app/dialogs/wire_ed_form.h"
#include "app/expl_form.h"
#include "app/help_window.h"
#include "app/main_wnd.h"
#include "model/records/antdef.h"
#include "model/records/materials.h"
#include "model/results/near_field_data.h"
#include "model/results/result_history.h"
#include "platform/gui/check_list.h"
#include "platform/gui/shell_commands.h"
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

// Types the calculation frequency into its box as a user does, replacing the text shown.
void TypeRunFrequency(QWidget& window, const QString& frequency) {
  auto* box = window.findChild<QComboBox*>("DoFreq");
  if (box == nullptr || box->lineEdit() == nullptr) return;
  QLineEdit* edit = box->lineEdit();
  edit->setFocus();
  edit->selectAll();
  edit->insert(frequency);
}

// Edit > make Stack, the vertical count typed, half a wavelength between the copies and
// "Make stack" pressed, as a user does.
void MakeVerticalStack(QWidget& window, const QString& count) {
  auto* main = qobject_cast<TMainWnd*>(&window);
  if (main == nullptr) return;
  QTimer::singleShot(kScreenshotDelayMs, &window, [count] {
    QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog->objectName() != "TStackDlgBox") return;
    if (auto* vertical = dialog->findChild<QComboBox*>("VC")) vertical->setEditText(count);
    if (auto* spacing = dialog->findChild<QLineEdit*>("VW")) spacing->setText("0.5");  // wavelengths
    if (auto* make = dialog->findChild<QPushButton*>("OKBtn")) make->click();
  });
  main->Commands()[Command::MakeStack]->trigger();
}

void SavePicture(const QPixmap& picture, const QString& file) {
  if (!picture.save(file, "PNG")) std::fprintf(stderr, "Vorlix: could not write %s\n", qPrintable(file));
}
// The whole screen, with every window where it stands.
QPixmap ScreenPicture() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->grabWindow(0) : QPixmap();
}
void SavePicture(QWidget& window, const QString& file) { SavePicture(window.grab(), file); }

// The picture tool ends without a question: what it changed on the way to a picture (a
// ground or material chosen, a wire edited) was for the picture, not for the model file.
void CloseAfterPicture(QWidget& window) {
  if (auto* main = qobject_cast<TMainWnd*>(&window)) main->Doc().MarkUnchanged(Document::PendingEdit::None);
  window.close();
}

// Engine calls run on a worker thread: the picture waits for the call's end.
void WaitWhile(const std::function<bool()>& busy) {
  while (busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// --- a run in progress: Start, the picture once the bar has moved, then Stop ---
void ScheduleRunProgressScreenshot(QWidget& window, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
    auto* main = qobject_cast<TMainWnd*>(&window);
    if (main == nullptr || !main->findChild<QAbstractButton*>("CalTrgBtn")->isEnabled()) {
      std::fprintf(stderr, "Vorlix: no run-in-progress picture: no model to calculate\n");
      CloseAfterPicture(window);
      return;
    }
    main->CalTrgBtnClick();
    auto* poll = new QTimer(&window);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, &window, [main, poll, file] {
      // The bar has moved by 5 % of a stage that counts, or shows a stage without a count.
      const QProgressBar* bar = main->CalculationProgressBar();
      const int span = bar->maximum() - bar->minimum();
      const bool moved = !main->CalculationPhaseLabel()->text().isEmpty() &&
                         (span == 0 || 20 * (bar->value() - bar->minimum()) >= span);
      if (main->CalculationRunning() && !moved) return;
      poll->stop();
      if (main->CalculationRunning()) {
        SavePicture(*main, file);
        main->CalTrgBtnClick();  // Stop
      } else {
        std::fprintf(stderr, "Vorlix: no run-in-progress picture: the run ended first\n");
      }
      QTimer::singleShot(kScreenshotDelayMs, main, [main] { CloseAfterPicture(*main); });
    });
    poll->start();
  });
}

// --- view windows: Start, then the view's button; the view's picture is saved ---
void ScheduleViewScreenshot(QWidget& window, const QString& view, const QString& file,
                            const std::function<void()>& press_start) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, view, file, press_start] {
    auto* main = qobject_cast<TMainWnd*>(&window);
    if (press_start) press_start();
    const QString name = view.section(':', 0, 0);
    const QString then = view.section(':', 1);
    const bool known = then.isEmpty() || then == kScreenshotAfterNew || then.startsWith(kScreenshotRerun);
    if (main == nullptr || name != kScreenshotFarField2D || !known || main->Doc().ResultHistory().Count() == 0) {
      std::fprintf(stderr, "Vorlix: no %s picture: unknown window or no finished run\n", qPrintable(view));
      CloseAfterPicture(window);
      return;
    }
    if (then == kScreenshotAfterNew) {
      main->Doc().MarkUnchanged(Document::PendingEdit::None);  // no save question
      main->Commands()[Command::New]->trigger();
    }
    main->OpenPlotWindow(1);
    if (then.startsWith(kScreenshotRerun)) {
      TypeRunFrequency(window, then.mid(static_cast<qsizetype>(qstrlen(kScreenshotRerun))));
      if (press_start) press_start();
    }
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, main, file] {
      if (TFFmField* far_field = main->FarField2DWindow()) SavePicture(*far_field, file);
      main->CloseFarField2DWindow();
      CloseAfterPicture(window);
    });
  });
}

// The near-field window's slice chart of its middle row, saved once it has been drawn.
void SaveMiddleRowChart(TMainWnd& window, TNrFieldForm& near_field, const QString& file) {
  near_field.findChild<QCheckBox*>("SliceCB")->click();
  auto* row = near_field.findChild<QSpinBox*>("SliceXEd");
  row->setValue((row->maximum() + 1) / 2);
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
    if (TNrFieldForm* shown = window.NearFieldWindow()) SavePicture(*shown, file);
    window.CloseNearFieldWindow();
    CloseAfterPicture(window);
  });
}

// --- near-field window after a NEC-2 run: the window's stored grid calculated; or the whole
// screen with the window at its place ---
void ScheduleNearFieldRunScreenshot(QWidget& window, const QString& file, const std::function<void()>& press_start,
                                    bool whole_screen) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file, press_start, whole_screen] {
    auto* main = qobject_cast<TMainWnd*>(&window);
    if (main == nullptr) return;
    if (auto* nec2 = window.findChild<QAbstractButton*>("NcRB")) nec2->click();
    if (press_start) press_start();
    TNrFieldForm* near_field = nullptr;
    if (main->Commands()[Command::PlotNearField]->isEnabled()) {
      main->OpenPlotWindow(3);
      near_field = main->NearFieldWindow();
    }
    if (near_field != nullptr) {
      near_field->findChild<QPushButton*>("CalcBtn")->click();
      WaitWhile([near_field] { return near_field->Computing(); });
    }
    if (near_field == nullptr || !main->Doc().TheNearFieldData().Electric) {
      std::fprintf(stderr, "Vorlix: no near-field picture: no NEC-2 run or no near field of it\n");
      main->CloseNearFieldWindow();
      CloseAfterPicture(window);
      return;
    }
    if (!whole_screen) {
      SaveMiddleRowChart(*main, *near_field, file);
      return;
    }
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, main, file] {
      SavePicture(ScreenPicture(), file);
      main->CloseNearFieldWindow();
      CloseAfterPicture(window);
    });
  });
}

// --- NEC-2 currents after a wire edit on the wire page ---
void ScheduleCurrentsAfterEditScreenshot(QWidget& window, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
    auto* main = qobject_cast<TMainWnd*>(&window);
    auto* wires = window.findChild<CheckListBox*>("WrsLB");
    if (main == nullptr || wires == nullptr || wires->count() == 0) {
      std::fprintf(stderr, "Vorlix: no currents picture: the model has no wire\n");
      CloseAfterPicture(window);
      return;
    }
    auto click = [&window](const char* name) {
      if (auto* button = window.findChild<QAbstractButton*>(name)) button->click();
    };
    auto run = [&click, main] {
      click("CalTrgBtn");
      WaitWhile([main] { return main->CalculationRunning(); });
    };
    click("NcRB");
    click("DspCur");
    run();
    ShowPage(window, "Wire");
    wires->SetItemIndex(0);
    main->WrsLBClick(true);
    window.findChild<UpDownPair*>("LengUD")->UpButton()->click();
    click("OKEdBtn");
    run();
    QTimer::singleShot(kDialogSettleMs, &window, [&window, main, file] {
      SavePicture(window, file);
      CloseAfterPicture(window);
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
    TNrFieldForm* near_field = main->NearFieldWindow();
    if (near_field == nullptr || parts.value(0).isEmpty() || !near_field->OpenTable(parts.value(0))) {
      std::fprintf(stderr, "Vorlix: no near-field picture: the window or its table could not be opened\n");
      CloseAfterPicture(window);
      return;
    }
    if (parts.value(1) != "3d") {
      SaveMiddleRowChart(*main, *near_field, file);
      return;
    }
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, main, file] {
      if (TNrFieldForm* shown = main->NearFieldWindow()) SavePicture(*shown, file);
      main->CloseNearFieldWindow();
      CloseAfterPicture(window);
    });
  });
}

// --- help page: the Help menu's command where the desktop starts no browser (a virtual
// display has none), so the program's own help window shows it; the picture is of the page's
// first screen ---
void ScheduleHelpScreenshot(QWidget& window, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
    auto* main = qobject_cast<TMainWnd*>(&window);
    if (main == nullptr) return;
    InstallUrlOpener([](const QUrl&) { return false; });
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
      if (QTextBrowser* browser = HelpWindow(window)) {
        SavePicture(*browser, file);
        browser->close();
      } else {
        std::fprintf(stderr, "Vorlix: no help picture: the help command opened no page\n");
      }
      // A message box in place of the page is closed too.
      while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
      InstallUrlOpener({});
      CloseAfterPicture(window);
    });
    main->Commands()[Command::Help]->trigger();
  });
}

// --- explorer: the main window with the explorer (or another window) at its right, top edges aligned ---
QPixmap PictureWithWindowBeside(QWidget& window, QWidget& explorer) {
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
// The wire dialogs: the wire page with a wire chosen in its list (for the taper table the
// first wire whose radius names a taper set), then a click on the radius field or the
// Edit menu's taper table.
bool OpenWireDialogForPicture(QWidget& window, const QString& dialog) {
  auto* main = qobject_cast<TMainWnd*>(&window);
  if (main == nullptr) return false;
  ShowPage(window, "Wire");
  if (dialog == "taper") {
    const ANTDEF& model = main->AntDef();
    for (int i = 0; i < std::min(model.ElementCount, kElementCapacity); ++i) {
      const double radius = model.Elements[static_cast<std::size_t>(i)].F7;
      if (radius < 0.0 && model.FindTaperSet(radius) != nullptr) {
        if (auto* list = window.findChild<QListWidget*>("WrsLB")) list->setCurrentRow(i);
        break;
      }
    }
    main->K47Click();  // the Edit menu's handler (the item's state is taken as the menu opens)
    return true;
  }
  if (auto* radius = window.findChild<QWidget*>("RadEd")) {
    const QPointF centre = QRectF(radius->rect()).center();
    QMouseEvent release(QEvent::MouseButtonRelease, centre, radius->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(radius, &release);
  }
  return true;
}

// The dialog a picture is of, by its object name; empty: the first modal dialog that opens.
QString PicturedDialogName(const QString& dialog) {
  if (dialog == "radius") return "TWrRadiusForm";
  if (dialog == "shape") return "TGeoShapes";
  if (dialog == "taper") return "TWCombDspDlg";
  return {};
}

// On the way to a dialog opened from another: the shape dialog from the radius dialog's
// button, with a rectangle of 10 x 2 mm typed so that its result shows.
void StepTowardsPicturedDialog(QDialog& shown, const QString& dialog, bool& stepped) {
  if (dialog != "shape" || stepped || shown.objectName() != "TWrRadiusForm") return;
  stepped = true;
  QTimer::singleShot(0, &shown, [&shown] {
    if (auto* button = shown.findChild<QAbstractButton*>("Button1")) button->click();
  });
}

void FillPicturedDialog(QDialog& shown) {
  if (shown.objectName() != "TGeoShapes") return;
  if (auto* a = shown.findChild<QLineEdit*>("AEdit")) a->setText("10");
  if (auto* b = shown.findChild<QLineEdit*>("BEdit")) b->setText("2");
}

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
    // Choosing the user material opens its dialog while it has no values; with values, the
    // double click a user gives the box then does.
    if (auto* box = window.findChild<QComboBox*>("MaterialSel")) {
      box->setCurrentIndex(kUserMaterial);
      if (QApplication::activeModalWidget() == nullptr) {
        const QPointF centre = QRectF(box->rect()).center();
        QMouseEvent double_click(QEvent::MouseButtonDblClick, centre, box->mapToGlobal(centre), Qt::LeftButton,
                                 Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &double_click);
      }
    }
    return true;
  }
  if (dialog == "setup") {
    if (auto* main = qobject_cast<TMainWnd*>(&window)) main->Commands()[Command::OptionsAndSetup]->trigger();
    return true;
  }
  if (dialog == "stack") {
    if (auto* main = qobject_cast<TMainWnd*>(&window)) main->Commands()[Command::MakeStack]->trigger();
    return true;
  }
  if (dialog == "radius" || dialog == "shape" || dialog == "taper") return OpenWireDialogForPicture(window, dialog);
  // --- search and replace: the Edit menu's command (Ctrl+R); wire scale: the "Scale" tool button ---
  if (auto* main = qobject_cast<TMainWnd*>(&window); main != nullptr && (dialog == "search" || dialog == "scale")) {
    QAction* command = main->Commands()[dialog == "search" ? Command::SearchReplace : Command::WireScale];
    if (dialog == "search") {
      command->trigger();
    } else if (auto* tool_bar = main->findChild<QToolBar*>("ToolBar1")) {
      if (auto* button = qobject_cast<QAbstractButton*>(tool_bar->widgetForAction(command))) button->click();
    }
    return true;
  }
  return false;
}

// --- wire definition: the pages hidden from the view's pop-up, the first wire chosen, Ctrl+T;
// the picture shows the main window with the modeless dialog beside it ---
void ScheduleWireDefinitionScreenshot(QWidget& window, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
    auto* main = qobject_cast<TMainWnd*>(&window);
    if (main == nullptr) return;
    main->ViewMenuItem("AntEdit")->trigger();
    if (auto* list = window.findChild<CheckListBox*>("WrsLB"); list != nullptr && list->count() > 0) {
      list->SetItemIndex(0);
      main->WrsLBClick(true);
    }
    main->Commands()[Command::WireDefinition]->trigger();
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, main, file] {
      if (TWireEdForm* form = main->WireEdForm()) {
        SavePicture(PictureWithWindowBeside(window, *form), file);
        form->reject();
      } else {
        std::fprintf(stderr, "Vorlix: no wiredef picture: the dialog did not open (no straight wire?)\n");
      }
      CloseAfterPicture(window);
    });
  });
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
      CloseAfterPicture(window);
      return;
    }
    auto* angle = dialog->findChild<QLineEdit*>("EditAZ");
    angle->setText("30");
    emit angle->textEdited(angle->text());  // as typed
    dialog->findChild<UpDownPair*>("XUD")->UpButton()->click();
    QTimer::singleShot(kDialogSettleMs, &window, [&window, file] {
      auto* shown = qobject_cast<TMainWnd*>(&window)->MoveDialog();
      if (shown == nullptr) {
        std::fprintf(stderr, "Vorlix: could not write %s\n", qPrintable(file));
      } else {
        SavePicture(PictureWithWindowBeside(window, *shown), file);
        shown->reject();
      }
      CloseAfterPicture(window);
    });
  });
}

void ScheduleDialogScreenshot(QWidget& window, const QString& dialog, const QString& file) {
  if (dialog == kScreenshotWireDefinition) {
    ScheduleWireDefinitionScreenshot(window, file);
    return;
  }
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, dialog, file] {
    auto* poll = new QTimer(&window);
    const QString wanted = PicturedDialogName(dialog);
    auto stepped = std::make_shared<bool>(false);
    auto found = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, &window, [poll, file, dialog, wanted, stepped, found] {
      auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (shown == nullptr) return;
      if (!wanted.isEmpty() && shown->objectName() != wanted) {
        StepTowardsPicturedDialog(*shown, dialog, *stepped);
        return;
      }
      poll->stop();
      *found = true;
      FillPicturedDialog(*shown);
      QTimer::singleShot(kDialogSettleMs, shown, [file] {
        auto* pictured = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (pictured != nullptr) SavePicture(*pictured, file);
        // Every dialog on the way is cancelled too.
        while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
      });
    });
    poll->start(20);
    if (!OpenDialogForPicture(window, dialog))
      std::fprintf(stderr, "Vorlix: no %s picture: unknown dialog\n", qPrintable(dialog));
    else if (!*found)
      std::fprintf(stderr, "Vorlix: no %s picture: the dialog did not open\n", qPrintable(dialog));
    poll->stop();
    CloseAfterPicture(window);
  });
}

// Every picture's delays count from the end of the window's first showing: on a first start
// the splash holds it (with the model files named on the command line) for seconds.
void WhenFirstShown(QWidget& window, std::function<void()> action) {
  auto* main = qobject_cast<TMainWnd*>(&window);
  if (main == nullptr || main->FormShownFlag()) {
    action();
    return;
  }
  auto* poll = new QTimer(&window);
  QObject::connect(poll, &QTimer::timeout, &window, [main, poll, action = std::move(action)] {
    if (!main->FormShownFlag()) return;
    poll->stop();
    poll->deleteLater();
    action();
  });
  poll->start(20);
}

void ScheduleScreenshotOfShownWindow(QWidget& window, const QStringList& arguments, const QString& file,
                                     const QString& window_name, const std::function<void()>& press_start,
                                     const std::function<QWidget*(const QString&)>& open_window) {
  if (arguments.contains(kCurrentsAfterEditOption)) {
    ScheduleCurrentsAfterEditScreenshot(window, file);
    return;
  }
  for (const QString& argument : arguments) {
    if (argument == QString(kScreenshotWindowOption) + kScreenshotHelp) {
      ScheduleHelpScreenshot(window, file);
      return;
    }
    if (argument == QString(kScreenshotWindowOption) + kScreenshotNearFieldRun) {
      ScheduleNearFieldRunScreenshot(window, file, press_start, arguments.contains(kScreenOption));
      return;
    }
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
  if (arguments.contains(kRunProgressOption)) {
    ScheduleRunProgressScreenshot(window, file);
    return;
  }
  const bool run = arguments.contains(kRunOption);
  const bool currents = arguments.contains(kCurrentsOption);
  const bool explorer = arguments.contains(kExplorerOption);
  const bool whole_screen = arguments.contains(kScreenOption);
  QString page;
  QString run_frequency;
  QString stack;
  for (const QString& argument : arguments) {
    if (argument.startsWith(kPageOption)) page = argument.mid(static_cast<qsizetype>(qstrlen(kPageOption)));
    if (argument.startsWith(kRunFrequencyOption))
      run_frequency = argument.mid(static_cast<qsizetype>(qstrlen(kRunFrequencyOption)));
    if (argument.startsWith(kStackOption)) stack = argument.mid(static_cast<qsizetype>(qstrlen(kStackOption)));
  }
  QTimer::singleShot(
      kScreenshotDelayMs, &window,
      [&window, file, run, currents, press_start, window_name, open_window, explorer, whole_screen, page, run_frequency,
       stack] {
        if (!run_frequency.isEmpty()) TypeRunFrequency(window, run_frequency);
        if (!stack.isEmpty()) MakeVerticalStack(window, stack);
        if (currents) {
          if (auto* box = window.findChild<QAbstractButton*>("DspCur"); box != nullptr && !box->isChecked())
            box->click();
        }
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
        QTimer::singleShot(
            explorer_window ? kScreenshotDelayMs : 0, &window,
            [&window, pictured, file, explorer_window, whole_screen] {
              if (whole_screen) {
                SavePicture(ScreenPicture(), file);
              } else {
                SavePicture(explorer_window ? PictureWithWindowBeside(window, *explorer_window) : pictured->grab(),
                            file);
              }
              CloseAfterPicture(window);
            });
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
  WhenFirstShown(window, [&window, arguments, file, window_name, press_start = std::move(press_start),
                          open_window = std::move(open_window)] {
    ScheduleScreenshotOfShownWindow(window, arguments, file, window_name, press_start, open_window);
  });
}

}  // namespace vorlix
