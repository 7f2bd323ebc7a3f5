// Construction of the main window in its fixed order, the first showing and the splash, the
// program texts, the orderly close, and the window's run of the whole program.
#include "app/window/main_wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>

#include "app/antenna_view/antenna_view_controller.h"
#include "app/antenna_view/antenna_view_image.h"
#include "app/calculation/calculation_control.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "app/view_windows/view_windows.h"
#include "app/window/about_box.h"
#include "app/window/main_window_run.h"
#include "app/window/window_start_defaults.h"
#include "model/program/program_model_defaults.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/results/near_field_data.h"
#include "model/results/pattern3d_grid.h"
#include "model/results/result_records.h"
#include "model/text/text_table.h"
#include "model/wires/real_wires.h"
#include "platform/core/command_scope.h"
#include "platform/core/system_memory.h"
#include "platform/gui/busy_cursor.h"
#include "platform/gui/engine_call_runner.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/typed_keys.h"
#include "views/far_field_2d_window.h"
#include "views/near_field_window.h"
#include "views/opengl_form.h"

namespace vorlix {

namespace {

constexpr int kCloseWindowAction = 1;  // the deferred close, queued once however often asked

}  // namespace

TMainWnd::TMainWnd(StartOptions options, EngineMaker make_engine, QWidget* parent)
    : QMainWindow(parent),
      options_(std::move(options)),
      calculation_(std::make_unique<CalculationControl>(document_, static_cast<CalculationHost&>(*this), *this,
                                                        Refilling, std::move(make_engine))),
      Timer1(kRelayoutDelayMs, [this] { Timer1Timer(); }) {
  setWindowTitle("Vorlix");
  resize(1024, 700);
  // 1. the form and its controls, with the parts made on them
  CreateMenusAndToolBar();
  CreateFrameControls();
  WireParts();
  // 2.-3. the zoom bars
  view_->CreateZoomBars();
  view_->CreateViewControls();
  edit_commands_->CreateWireCommands();
  edit_commands_->CreateAntEditCommand();
  edit_commands_->CreateEditDispatchCommands();
  // 4. first showing still to come
  FirstShow = true;
  // 5. the recent-file items
  CreateRecentFileItems();
  // 6. the view's off-screen picture (the document made the model)
  view_->CreateOffScreenPicture();
  // 7. the frequency lists
  calculation_->FillFrequencyLists();
  // 8. folders
  DetermineStartFolder();
  // 9. built-in defaults
  SetStartDefaults();
  // 10. a window that fits the screen
  FitToScreen();
  // 11. the settings file; bounds read from it are fitted again so the window is reachable
  SettingsFileMissing = ReadMainSettings() == 1;
  if (!FitsOnScreen()) FitToScreen();
  // 12. the window state read from the settings is applied when the window is shown. A
  // minimised state is not: a window started minimised can be out of reach on desktops
  // without a task bar, and the state is stored again at the next close.
  if (document_.JobSettings().WindowState == 2) setWindowState(windowState() | Qt::WindowMaximized);
  // 13. an empty model without a file
  ResetModel();
  UpdateCommandStates();

  FormCreate();
  calculation_->ConnectCalculationControls();
  // A name typed is reported key by key.
  connect(AntName, &QLineEdit::textChanged, this, [this] { ReportBoxValue(*AntName, [this] { AntNameChange(); }); });
  connect(UnitCB, &QComboBox::currentIndexChanged, this, [this] { UnitCBChange(); });
  calculation_->ConnectStartRunner(view_->Image());
  // Every part that shows the model follows its changes from now on: the calculation control
  // (the wire summary, Start's state) and the window with its pages (the controls and lists,
  // the commands), then, at the drawing stage, the view, which draws what the pages chose,
  // and the view windows. A failing part is told to the user; the others are told all the same.
  document_.ReportObserverFailures(
      [this](const std::string& text) { ShowErrorBox(this, QString::fromStdString(text)); });
  calculation_->FollowDocument();
  document_subscription_ = document_.Observe([this](const DocumentChange& change) { ModelChanged(change); });
  view_->FollowDocument();
  view_windows_->FollowDocument();
  // Every engine call locks the window and its commands. Its end only unlocks: what a call
  // changed reaches the commands and the view as the document's change (a run's results, drawn
  // once).
  calculation_->EngineBusy().AddBusyListener([this](bool busy) {
    LockWindowForCalc(!busy);
    ApplyCommandLock();
  });
  connect(calculation_.get(), &CalculationControl::EngineSwitched, this, [this] {
    UpdateCommandStates();
    view_->DrawAntenna();
  });
}

TMainWnd::~TMainWnd() {
  // Engine calls still running (of this window or of its view windows) use the engines and
  // copies this window owns: they are stopped and waited for before anything goes.
  for (EngineCallRunner* runner : findChildren<EngineCallRunner*>()) runner->Abandon();
  // What still marks an abandoned call busy leaves the busy state while it exists: the view
  // windows (children, which the base class would delete after the members) and the Start call.
  view_windows_.reset();
  calculation_->DropStartCall();
  // A splash still open must not resume the first showing of a window being destroyed.
  if (splash_ != nullptr) {
    disconnect(splash_, nullptr, this, nullptr);
    delete splash_;
  }
  // The controls outlive this body (the base class deletes them): no signal they send while
  // they go may reach a handler of a window whose members are already gone.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TMainWnd::DetermineStartFolder() {
  // Started without arguments, the program works in its own folder; with arguments, relative
  // file names are taken from where it was started.
  StartFolder = options_.program_folder;
  if (options_.arguments.isEmpty() && !StartFolder.isEmpty()) QDir::setCurrent(StartFolder);
  command_line_files_ = ModelFileArguments(options_.arguments);
  ModelFolder = StartFolder;
  ResultFolder = StartFolder;
}

void TMainWnd::SetStartDefaults() {
  document_.Change(ModelChange::kRunSettings, [](ANTDEF& model) { ApplyStartupEnvironmentDefaults(model.Env); });
  document_.ChangeRunSettings({.MaxPulses = MaxPulsesForMemory(InstalledMemoryBytes())});
  // The job settings start as the document makes them: the window's defaults.
  DialogFontOffset = kDefaultDialogFontOffset;
  view_->SetStartColours();
  QFont form_font = font();
  form_font.setFamily("Microsoft San Serif");
  setFont(form_font);
}

void TMainWnd::FormCreate() {
  LanguageIndex = -1;
  calculation_->CreateMessageLog(centralWidget());
  view_->SetStartPictures();
}

void TMainWnd::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the program's own showing runs FormShow, not a restore from the task bar; it runs
  // once the window is on the screen so that the splash can sit above it.
  if (!event->spontaneous() && !FormShown) QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TMainWnd::FormShow() {
  if (FormShown) return;
  if (SettingsFileMissing) {
    SettingsFileMissing = false;
    K10Click(nullptr);  // the rest of the first showing runs when the splash has closed
    return;
  }

  const QString language_file = options_.program_folder + "Language/pznlanguage.txt";
  if (QFileInfo::exists(language_file)) {
    LanguageIndex = std::max(LanguageIndex, 0);
    LoadLanguage(LanguageIndex);
  } else {
    LanguageIndex = -1;
  }
  ApplyLanguageTexts();

  FormShown = true;
  ResizeBound = true;
  // The window is laid out now: the view's pictures and fit take its size, as after a relayout.
  SizeViewPictures();
  view_->FitViewScale();
  view_->CentreZoom();
  if (FirstShow) {
    FirstShow = false;
    if (const QScreen* shown_on = screen()) {
      const QSize area = shown_on->size();
      view_->ViewState().ScreenAspect = static_cast<double>(area.height()) / area.width() * 4.0 / 3.0;
    }
    // Model files named on the command line, in order; one that fails has said why. A model
    // opened takes its calculation settings from its file (a deck its own segment counts);
    // the start-up model takes those of the boxes.
    // The command line is the user's first command: Start's verdict follows its end.
    CommandScope command;
    bool opened = false;
    for (const QString& file : command_line_files_) opened = OpenModelFile(file) || opened;
    if (!opened) calculation_->DoFreqChange(calculation_->RunFrequencyBox());
    ContrPageC->setCurrentIndex(0);
    command.End();
  }
  RestoreDefaultCursor();
}

void TMainWnd::K10Click(QObject* sender) {
  if (sender != nullptr) {
    TVerDspDlg about(this, options_.splash_ms);
    about.exec();
    return;
  }
  // The first-start splash: modal to the window, it closes itself; the first showing goes
  // on once it has closed.
  auto* about = new TVerDspDlg(this, options_.splash_ms);
  about->setAttribute(Qt::WA_DeleteOnClose);
  splash_ = about;
  connect(about, &QDialog::finished, this, [this] {
    splash_ = nullptr;
    FormShow();
  });
  about->StartSplashTimer();
  about->open();
}

bool TMainWnd::LoadLanguage(int) { return true; }

void TMainWnd::ApplyLanguageTexts() {
  LanguageIndex = -1;
  Texts = CopyProgramTexts(ProgramTextTable());
}

// The orderly close. The save question comes first, also while an engine call runs on its
// worker thread: a Cancel leaves the call running. A confirmed close during a call becomes a
// stop request and is carried out, without asking again, once the call has ended, so nothing
// the engine uses is freed under it.
void TMainWnd::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (!CloseConfirmed) {
    if (!FormCloseQuery()) return;
    CloseConfirmed = true;
  }
  if (calculation_->EngineBusy().IsBusy()) {
    calculation_->EngineBusy().RunWhenIdle(kCloseWindowAction, [this] { close(); });
    return;
  }
  WriteMainSettings();  // a failed write has been shown to the user; the window closes all the same
  FormClose();
  event->accept();
}

// A changed model is offered for saving first; cancelling that (or a save that failed)
// keeps the window open with nothing written.
bool TMainWnd::FormCloseQuery() { return ConfirmSaveChanges() == 1; }

void TMainWnd::FormClose() {
  ResizeBound = false;
  WindowClosing = true;
  CloseExplorerWithoutChoice();  // nothing may load into a window that is going away
  Timer1.Stop();
  // The near-field arrays outlive their window but not the program.
  view_windows_->CloseNearFieldWindow();
  view_windows_->CloseFarField3D();  // writes its settings
  document_.FreeFieldArrays();
}

int RunMainWindow(StartOptions options, const std::function<void(QWidget&)>& client) {
  TMainWnd window(options);
  window.show();
  if (client) client(window);
  return QApplication::exec();
}

}  // namespace vorlix
