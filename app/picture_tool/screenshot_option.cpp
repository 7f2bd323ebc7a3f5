#include "app/picture_tool/screenshot_option.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/window/help_window.h"
#include "model/records/materials.h"
#include "platform/gui/file_dialogs.h"
#include "platform/gui/shell_commands.h"
#include "platform/gui/up_down_pair.h"

namespace vorlix {
namespace {

// Long enough for the first showing and the relayout after the first resize.
constexpr int kScreenshotDelayMs = 1500;
// A dialog's first showing and layout.
constexpr int kDialogSettleMs = 500;
// The longest wait for the 3-D window's grid.
constexpr int kGridWaitMs = 30000;

// --- the window as a user finds its parts: by their names and captions ---

// The item of a main-window menu ("&File", "&Edit", "&Service", "&Help") by its caption.
QAction* MenuCommand(QWidget& window, const char* menu, const char* caption) {
  auto* bar = window.findChild<QMenuBar*>();
  if (bar == nullptr) return nullptr;
  for (QAction* heading : bar->actions()) {
    if (heading->text() != QLatin1String(menu) || heading->menu() == nullptr) continue;
    for (QAction* item : heading->menu()->actions())
      if (item->text() == QString::fromUtf8(caption)) return item;
  }
  return nullptr;
}

// A button of the window's tool bar by its hint.
QAbstractButton* ToolButton(QWidget& window, const char* hint) {
  auto* bar = window.findChild<QToolBar*>("ToolBar1");
  if (bar == nullptr) return nullptr;
  for (QAction* action : bar->actions())
    if (action->toolTip() == QString::fromUtf8(hint))
      return qobject_cast<QAbstractButton*>(bar->widgetForAction(action));
  return nullptr;
}

// The window of that name the main window has open, or null.
QWidget* ShownWindow(QWidget& window, const char* name) {
  for (QWidget* shown : window.findChildren<QWidget*>(name))
    if (shown->isWindow() && shown->isVisible()) return shown;
  return nullptr;
}

void Click(QWidget& window, const char* name) {
  if (auto* button = window.findChild<QAbstractButton*>(name)) button->click();
}

// A click on a row of a list, as the user gives it.
void ClickRow(QListWidget& list, int row) {
  QListWidgetItem* item = list.item(row);
  if (item == nullptr) return;
  list.scrollToItem(item);
  const QPointF at = QRectF(list.visualItemRect(item)).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &release);
}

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

// --- engine calls: the window is locked (its tool bar greyed) while one runs ---
bool EngineCallRuns(QWidget& window) {
  auto* bar = window.findChild<QToolBar*>("ToolBar1");
  return bar != nullptr && !bar->isEnabled();
}

// Engine calls run on a worker thread: the picture waits for the call's end.
void WaitForEngineCalls(QWidget& window) {
  while (EngineCallRuns(window)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Start, and the run's end. A greyed Start does nothing.
void PressStart(QWidget& window) {
  Click(window, "CalTrgBtn");
  WaitForEngineCalls(window);
}

// Edit > make Stack filled in as "--stack=" says and "Make stack" pressed, as a user does:
// "N" is N high at half a wavelength; "HxV[,SPACING[,POSITION]]" the counts, the spacing in
// wavelengths, or in metres with an "m" after it (both spacings; 0.5 wavelengths when not
// given) and the vertical position ("centre", "up", "down"; the dialog's when not given).
void MakeStack(QWidget& window, const QString& spec) {
  QAction* command = MenuCommand(window, "&Edit", "make &Stack");
  if (command == nullptr) return;
  const QStringList fields = spec.split(',');
  const QStringList counts = fields[0].split('x');
  const QString horizontal = counts.size() == 2 ? counts[0] : QString();
  const QString vertical = counts.size() == 2 ? counts[1] : counts[0];
  const QString given = fields.size() > 1 ? fields[1] : QString("0.5");
  const bool metres = given.endsWith('m');
  const QString spacing = metres ? given.chopped(1) : given;
  const int position = fields.size() > 2 ? QStringList{"centre", "up", "down"}.indexOf(fields[2]) : -1;
  QTimer::singleShot(kScreenshotDelayMs, &window, [horizontal, vertical, spacing, metres, position] {
    QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog->objectName() != "TStackDlgBox") return;
    if (auto* box = dialog->findChild<QComboBox*>("HC"); box != nullptr && !horizontal.isEmpty())
      box->setEditText(horizontal);
    if (auto* box = dialog->findChild<QComboBox*>("VC")) box->setEditText(vertical);
    // "On-in lambda, off - in meter": the unit the spacings are typed in.
    if (auto* unit = dialog->findChild<QCheckBox*>("CBRmdSel"); unit != nullptr && unit->isChecked() == metres)
      unit->click();
    if (auto* field = dialog->findChild<QLineEdit*>("HW")) field->setText(spacing);
    if (auto* field = dialog->findChild<QLineEdit*>("VW")) field->setText(spacing);
    if (auto* button = dialog->findChild<QAbstractButton*>(QString("VT%1").arg(position))) button->click();
    if (auto* make = dialog->findChild<QPushButton*>("OKBtn")) make->click();
  });
  command->trigger();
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

// Runs the action; the save question it asks is answered "No": what the tool changed on the
// way to a picture (a ground or material chosen, a wire edited, a stack made) was for the
// picture, not for the model file.
void AnsweringNoToSaving(const std::function<void()>& action) {
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (question == nullptr || question->button(QMessageBox::Cancel) == nullptr) return;
    if (QAbstractButton* no = question->button(QMessageBox::No)) no->click();
  });
  answer.start(20);
  action();
}

// The picture tool ends without saving anything.
void CloseAfterPicture(QWidget& window) {
  AnsweringNoToSaving([&window] { window.close(); });
}

// --- a run in progress: Start, the picture once the bar has moved, then Stop (or Stop, then
// the picture at once, before the call's end has reached the window) ---
void ScheduleRunProgressScreenshot(QWidget& window, const QString& file, bool after_stop) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file, after_stop] {
    auto* start = window.findChild<QAbstractButton*>("CalTrgBtn");
    const auto* bar = window.findChild<QProgressBar*>("CalcProgress");
    const auto* phase = window.findChild<QLabel*>("CalcPhase");
    if (start == nullptr || bar == nullptr || phase == nullptr || !start->isEnabled()) {
      std::fprintf(stderr, "Vorlix: no run-in-progress picture: no model to calculate\n");
      CloseAfterPicture(window);
      return;
    }
    start->click();
    auto* poll = new QTimer(&window);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, start, bar, phase, poll, file, after_stop] {
      // The bar has moved by 5 % of a stage that counts, or shows a stage without a count.
      const int span = bar->maximum() - bar->minimum();
      const bool moved = !phase->text().isEmpty() && (span == 0 || 20 * (bar->value() - bar->minimum()) >= span);
      const bool running = EngineCallRuns(window);
      if (running && !moved) return;
      poll->stop();
      if (running) {
        if (!after_stop) SavePicture(window, file);
        start->click();  // Stop
        if (after_stop) SavePicture(window, file);
      } else {
        std::fprintf(stderr, "Vorlix: no run-in-progress picture: the run ended first\n");
      }
      QTimer::singleShot(kScreenshotDelayMs, &window, [&window] { CloseAfterPicture(window); });
    });
    poll->start();
  });
}

// --- view windows: Start, then the view's button; the view's picture is saved ---
void ScheduleViewScreenshot(QWidget& window, const QString& view, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, view, file] {
    PressStart(window);
    const QString name = view.section(':', 0, 0);
    const QString then = view.section(':', 1);
    const bool known = then.isEmpty() || then == kScreenshotAfterNew || then.startsWith(kScreenshotRerun);
    // The 2-D button is enabled once a run has finished.
    QAbstractButton* plot = ToolButton(window, "2-D Far field plot");
    if (name != kScreenshotFarField2D || !known || plot == nullptr || !plot->isEnabled()) {
      std::fprintf(stderr, "Vorlix: no %s picture: unknown window or no finished run\n", qPrintable(view));
      CloseAfterPicture(window);
      return;
    }
    if (then == kScreenshotAfterNew) {
      AnsweringNoToSaving([&window] {
        if (QAction* create = MenuCommand(window, "&File", "New")) create->trigger();
      });
    }
    plot->click();
    if (then.startsWith(kScreenshotRerun)) {
      TypeRunFrequency(window, then.mid(static_cast<qsizetype>(qstrlen(kScreenshotRerun))));
      PressStart(window);
    }
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
      if (QWidget* far_field = ShownWindow(window, "TFFmField")) {
        SavePicture(*far_field, file);
        far_field->close();
      }
      CloseAfterPicture(window);
    });
  });
}

// The near-field window's slice chart at its first setting ("Slice" ticked, the row as the
// window chose it), saved once it has been drawn.
void SaveFirstSliceChart(QWidget& window, QWidget& near_field, const QString& file) {
  near_field.findChild<QCheckBox*>("SliceCB")->click();
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
    if (QWidget* shown = ShownWindow(window, "TNrFieldForm")) {
      SavePicture(*shown, file);
      shown->close();
    }
    CloseAfterPicture(window);
  });
}

// --- near-field window after a NEC-2 run: the window's stored grid calculated; or the whole
// screen with the window at its place ---
void ScheduleNearFieldRunScreenshot(QWidget& window, const QString& file, bool whole_screen) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file, whole_screen] {
    Click(window, "NcRB");
    PressStart(window);
    if (QAbstractButton* near_field_button = ToolButton(window, "Near field"))
      near_field_button->click();  // greyed without a NEC-2 run of the model
    QWidget* near_field = ShownWindow(window, "TNrFieldForm");
    // Its grid computed: the window shows the field and "Calculate" is greyed.
    auto* calculate = near_field != nullptr ? near_field->findChild<QPushButton*>("CalcBtn") : nullptr;
    if (calculate != nullptr) {
      calculate->click();
      WaitForEngineCalls(window);
    }
    if (calculate == nullptr || calculate->isEnabled()) {
      std::fprintf(stderr, "Vorlix: no near-field picture: no NEC-2 run or no near field of it\n");
      if (near_field != nullptr) near_field->close();
      CloseAfterPicture(window);
      return;
    }
    if (!whole_screen) {
      SaveFirstSliceChart(window, *near_field, file);
      return;
    }
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
      SavePicture(ScreenPicture(), file);
      if (QWidget* shown = ShownWindow(window, "TNrFieldForm")) shown->close();
      CloseAfterPicture(window);
    });
  });
}

// --- NEC-2 currents after a wire edit on the wire page ---
void ScheduleCurrentsAfterEditScreenshot(QWidget& window, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
    auto* wires = window.findChild<QListWidget*>("WrsLB");
    if (wires == nullptr || wires->count() == 0) {
      std::fprintf(stderr, "Vorlix: no currents picture: the model has no wire\n");
      CloseAfterPicture(window);
      return;
    }
    Click(window, "NcRB");
    Click(window, "DspCur");
    PressStart(window);
    ShowPage(window, "Wire");
    ClickRow(*wires, 0);
    window.findChild<UpDownPair*>("LengUD")->UpButton()->click();
    Click(window, "OKEdBtn");
    PressStart(window);
    QTimer::singleShot(kDialogSettleMs, &window, [&window, file] {
      SavePicture(window, file);
      CloseAfterPicture(window);
    });
  });
}

// The near-field window opens from its tool button after a NEC-2 run; a table is read
// without one, so the tool opens the window through the command of the view windows, found
// by its name, which the button would run.
QWidget* OpenNearFieldWindowForTable(QWidget& window) {
  QObject* view_windows = window.findChild<QObject*>("ViewWindows");
  if (view_windows == nullptr || !QMetaObject::invokeMethod(view_windows, "OpenPlotWindow", Q_ARG(int, 3)))
    return nullptr;
  return ShownWindow(window, "TNrFieldForm");
}

// The open dialog answered with the table's name, as the user types it.
class TableName final : public FileDialogs {
 public:
  explicit TableName(QString path) : path_(std::move(path)) {}
  QString GetOpenFileName(QWidget*, const FileDialogRequest&) override { return path_; }
  QString GetSaveFileName(QWidget*, const FileDialogRequest&) override { return {}; }

 private:
  QString path_;
};

// The near-field window's File > Open with the table's name; true when the window shows it.
bool OpenTable(QWidget& near_field, const QString& path) {
  auto* bar = near_field.findChild<QMenuBar*>();
  QAction* open = nullptr;
  for (QAction* heading : bar != nullptr ? bar->actions() : QList<QAction*>{})
    if (heading->text() == "File" && heading->menu() != nullptr)
      for (QAction* item : heading->menu()->actions())
        if (item->text() == "Open") open = item;
  if (open == nullptr) return false;
  TableName answer(path);
  InstallFileDialogs(&answer);
  // The reader's message about a table it cannot read is closed as the user closes it.
  QTimer dismiss;
  QObject::connect(&dismiss, &QTimer::timeout, [] {
    if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) message->reject();
  });
  dismiss.start(20);
  open->trigger();
  InstallFileDialogs(nullptr);
  return near_field.windowTitle().endsWith(path);
}

// --- near-field window: opened with a table read through its File menu, shown as the slice
// chart at its first setting unless "3d" follows the file name ---
void ScheduleNearFieldScreenshot(QWidget& window, const QString& view, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, view, file] {
    const QStringList parts = view.mid(static_cast<qsizetype>(qstrlen(kScreenshotNearField))).split(',');
    QWidget* near_field = OpenNearFieldWindowForTable(window);
    if (near_field == nullptr || parts.value(0).isEmpty() || !OpenTable(*near_field, parts.value(0))) {
      std::fprintf(stderr, "Vorlix: no near-field picture: the window or its table could not be opened\n");
      CloseAfterPicture(window);
      return;
    }
    if (parts.value(1) != "3d") {
      SaveFirstSliceChart(window, *near_field, file);
      return;
    }
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
      if (QWidget* shown = ShownWindow(window, "TNrFieldForm")) {
        SavePicture(*shown, file);
        shown->close();
      }
      CloseAfterPicture(window);
    });
  });
}

// --- help page: the Help menu's command where the desktop starts no browser (a virtual
// display has none), so the program's own help window shows it; the picture is of the page's
// first screen ---
void ScheduleHelpScreenshot(QWidget& window, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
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
    if (QAction* help = MenuCommand(window, "&Help", "Vorlix help")) help->trigger();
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
  if (QAction* explorer = MenuCommand(window, "&Service", "Explorer")) explorer->trigger();
  return ShownWindow(window, "TExplForm");
}

// --- the 3-D far-field window: opened from its tool button once the run has ended, and
// returned once its grid is shown (the hourglass goes); null when it did not open or closed ---
QWidget* Open3DWindowForPicture(QWidget& window) {
  QAbstractButton* button = ToolButton(window, "3-D Far field plot");
  if (button == nullptr || !button->isEnabled()) return nullptr;
  button->click();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kGridWaitMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QWidget* form = ShownWindow(window, "TOpenGL_Form");
    if (form == nullptr) return nullptr;  // closed: the grid could not be computed
    if (form->cursor().shape() != Qt::WaitCursor) {
      // One more round for the drawing the grid asked for.
      QElapsedTimer settle;
      settle.start();
      while (settle.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      return form;
    }
  }
  return nullptr;
}

// --- dialogs: opened from their controls; the modal dialog's picture is saved ---
// The wire dialogs: the wire page with a wire chosen in its list (for the taper table the
// first wire whose radius names a taper set: the Edit menu's table is offered for it), then
// a click on the radius field or the Edit menu's taper table.
void OpenWireDialogForPicture(QWidget& window, const QString& dialog) {
  ShowPage(window, "Wire");
  if (dialog == "taper") {
    QAction* table = MenuCommand(window, "&Edit", "Table of real Length/rR for tapering wire");
    auto* list = window.findChild<QListWidget*>("WrsLB");
    if (table == nullptr || list == nullptr) return;
    for (int i = 0; i < list->count() && !table->isEnabled(); ++i) ClickRow(*list, i);
    table->trigger();
    return;
  }
  if (auto* radius = window.findChild<QWidget*>("RadEd")) {
    const QPointF centre = QRectF(radius->rect()).center();
    QMouseEvent release(QEvent::MouseButtonRelease, centre, radius->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(radius, &release);
  }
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
  auto trigger = [&window](const char* menu, const char* caption) {
    if (QAction* command = MenuCommand(window, menu, caption)) command->trigger();
  };
  if (dialog == "ground") {
    Click(window, "CalcSel2");
    Click(window, "GndSetBtn");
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
    if (QAbstractButton* setup = ToolButton(window, "Options and setup")) setup->click();
    return true;
  }
  if (dialog == "stack") {
    trigger("&Edit", "make &Stack");
    return true;
  }
  if (dialog == "radius" || dialog == "shape" || dialog == "taper") {
    OpenWireDialogForPicture(window, dialog);
    return true;
  }
  // --- search and replace: the Edit menu's command (Ctrl+R); wire scale: the "Scale" tool button ---
  if (dialog == "search") {
    trigger("&Edit", "search and replace");
    return true;
  }
  if (dialog == "scale") {
    if (QAbstractButton* scale = ToolButton(window, "Scale")) scale->click();
    return true;
  }
  return false;
}

// --- wire definition: the first wire chosen, the pages hidden from the view's pop-up, Ctrl+T;
// the picture shows the main window with the modeless dialog beside it ---
void ScheduleWireDefinitionScreenshot(QWidget& window, const QString& file) {
  QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
    ShowPage(window, "Wire");
    if (auto* list = window.findChild<QListWidget*>("WrsLB"); list != nullptr && list->count() > 0) ClickRow(*list, 0);
    if (auto* pages_switch = window.findChild<QAction*>("AntEdit")) pages_switch->trigger();
    if (QAction* definition = MenuCommand(window, "&Edit", "wire definition")) definition->trigger();
    QTimer::singleShot(kScreenshotDelayMs, &window, [&window, file] {
      if (auto* form = qobject_cast<QDialog*>(ShownWindow(window, "TWireEdForm"))) {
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
    if (QAction* move = MenuCommand(window, "&Edit", "MoveRotate")) move->trigger();
    QWidget* dialog = ShownWindow(window, "TMoveDlgBox");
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
      auto* shown = qobject_cast<QDialog*>(ShownWindow(window, "TMoveDlgBox"));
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

// Every picture's delays count from the end of the window's first showing, which runs once
// the window is shown: on a first start the splash holds it (with the model files named on
// the command line) for seconds, a dialog the user must answer as long as it is open.
void WhenFirstShown(QWidget& window, std::function<void()> action) {
  auto* poll = new QTimer(&window);
  QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, action = std::move(action)] {
    if (!window.isVisible() || QApplication::activeModalWidget() != nullptr) return;
    poll->stop();
    poll->deleteLater();
    action();
  });
  poll->start(20);
}

void ScheduleScreenshotOfShownWindow(QWidget& window, const QStringList& arguments, const QString& file,
                                     const QString& window_name) {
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
      ScheduleNearFieldRunScreenshot(window, file, arguments.contains(kScreenOption));
      return;
    }
    if (argument.startsWith(QString(kScreenshotWindowOption) + kScreenshotNearField)) {
      ScheduleNearFieldScreenshot(window, argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotWindowOption))), file);
      return;
    }
    if (argument.startsWith(kScreenshotWindowOption)) {
      ScheduleViewScreenshot(window, argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotWindowOption))), file);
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
  if (arguments.contains(kRunProgressOption) || arguments.contains(kRunStoppedOption)) {
    ScheduleRunProgressScreenshot(window, file, arguments.contains(kRunStoppedOption));
    return;
  }
  const bool run = arguments.contains(kRunOption);
  const bool currents = arguments.contains(kCurrentsOption);
  const bool nec2 = arguments.contains(kNec2Option);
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
      [&window, file, run, currents, nec2, window_name, explorer, whole_screen, page, run_frequency, stack] {
        if (nec2) Click(window, "NcRB");
        if (!run_frequency.isEmpty()) TypeRunFrequency(window, run_frequency);
        if (!stack.isEmpty()) MakeStack(window, stack);
        if (currents) {
          if (auto* box = window.findChild<QAbstractButton*>("DspCur"); box != nullptr && !box->isChecked())
            box->click();
        }
        if (run) PressStart(window);
        if (!page.isEmpty()) ShowPage(window, page);
        QWidget* pictured = &window;
        if (!window_name.isEmpty()) {
          pictured = window_name == "3d" ? Open3DWindowForPicture(window) : nullptr;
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

void ScheduleScreenshot(QWidget& window, const QStringList& arguments) {
  QString file;
  QString window_name;
  for (const QString& argument : arguments) {
    if (argument.startsWith(kScreenshotOption)) file = argument.mid(static_cast<qsizetype>(qstrlen(kScreenshotOption)));
    if (argument.startsWith(kWindowOption)) window_name = argument.mid(static_cast<qsizetype>(qstrlen(kWindowOption)));
  }
  if (file.isEmpty()) return;
  WhenFirstShown(window, [&window, arguments, file, window_name] {
    ScheduleScreenshotOfShownWindow(window, arguments, file, window_name);
  });
}

}  // namespace vorlix
