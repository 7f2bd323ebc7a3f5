#include "views/opengl_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cassert>

#include "platform/core/host.h"
#include "platform/gui/engine_call_runner.h"
#include "platform/gui/track_bar2.h"
#include "views/avez_form.h"
#include "views/pattern3d_view.h"

namespace vorlix {
namespace {

constexpr int kComputeDelayMs = 100;
constexpr int kDrawDelayMs = 50;

}  // namespace

TOpenGL_Form::TOpenGL_Form(Pattern3DOpening opening, Pattern3DViewData& grid, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      grid_(grid),
      source_(std::move(opening.Source)),
      antenna_(std::move(opening.Antenna)),
      run_number_(opening.RunNumber),
      settings_folder_(std::move(opening.SettingsFolder)),
      gate_(*opening.Gate) {
  setObjectName("TOpenGL_Form");
  setWindowTitle("3D Far field");
  setAttribute(Qt::WA_DeleteOnClose, false);  // deleted by the final close, never during a computation
  runner_ = new EngineCallRunner(this);
  connect(runner_, &EngineCallRunner::RangeChanged, this,
          [this](int minimum, int maximum) { D3PrB->setRange(minimum, maximum); });
  connect(runner_, &EngineCallRunner::PositionChanged, this, [this](int position) { D3PrB->setValue(position); });
  FormCreate();
}

TOpenGL_Form::~TOpenGL_Form() {
  runner_->Abandon();  // the call's grid and source go with this window
  // The view's lists are deleted through this window: it must go while the window is whole.
  delete view_;
  view_ = nullptr;
}

void TOpenGL_Form::FormCreate() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* middle = new QWidget(central);
  auto* middle_layout = new QHBoxLayout(middle);
  middle_layout->setContentsMargins(0, 0, 0, 0);
  middle_layout->setSpacing(0);
  view_ = new Pattern3DView(*this, middle);
  middle_layout->addWidget(view_, 1);
  layout->addWidget(middle, 1);
  setCentralWidget(central);
  connect(view_, &GlWidgetBase::ContextFailed, this, &TOpenGL_Form::ContextFailed);

  GradientColours_ = GradientColours();
  CreateBottomPanel();
  layout->addWidget(Panel1);
  CreateMinDbPanel();
  CreateSlicePanel();
  middle_layout->addWidget(SliceGB);
  CreateMenus();
  resize(504, 336 + menuBar()->sizeHint().height());
  setMinimumSize(512, 390);
  LoadSettings();
  ApplyMenuStates();
  // The form's size overrides the stored one, so size 9 is also the size written back;
  // the bottom panel takes the form's font.
  QFont form_font = font();
  form_font.setPointSize(9);
  setFont(form_font);

  // The first draw turns the view to a three-quarter look.
  PendingElevation = 70.0;
  PendingAzimuth = -60.0;
  ZoomBar->setValue(ZoomBar->maximum() / 2);
  FieldComponent = kFieldTotal;
  TRB->setChecked(true);
  CoordinateView = false;
  SliceMode = 0;
  setCursor(Qt::WaitCursor);

  // Key preview: the window sees the keys of its controls first.
  // Open menus keep their own arrow keys.
  for (QWidget* child : findChildren<QWidget*>()) {
    if (qobject_cast<QMenu*>(child) == nullptr && qobject_cast<QMenuBar*>(child) == nullptr)
      child->installEventFilter(this);
  }

  Timer1.setSingleShot(true);
  Timer1.setInterval(kComputeDelayMs);
  connect(&Timer1, &QTimer::timeout, this, &TOpenGL_Form::Timer2Timer);
  Timer2.setSingleShot(true);
  Timer2.setInterval(kDrawDelayMs);
  timer2_handler_ = connect(&Timer2, &QTimer::timeout, this, &TOpenGL_Form::Timer1Timer);
  Timer2.start();
}

void TOpenGL_Form::FollowRun(Pattern3DOpening opening) {
  assert(!Computing_);  // a run is taken only once every engine call has ended
  source_ = std::move(opening.Source);
  antenna_ = std::move(opening.Antenna);
  run_number_ = opening.RunNumber;
  grid_shown_ = false;
  setCursor(Qt::WaitCursor);
  RenderScene();
  Timer1.start();
}

bool TOpenGL_Form::GridOfTheRun() const { return Grid().GridReady && Grid().RunNumber == run_number_; }

void TOpenGL_Form::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TOpenGL_Form::FormShow() {
  MastTBChange();
  setCursor(Qt::WaitCursor);
  Timer1.start();
}

void TOpenGL_Form::ContextFailed() {
  // Without a context there is nothing to draw into: say so and close without a GL call.
  Timer1.stop();
  Timer2.stop();
  QMessageBox::critical(this, "Error", "ChoosePixelFormat failed");
  close();
}

void TOpenGL_Form::Timer1Timer() {
  Timer2.stop();
  RenderScene();
}

void TOpenGL_Form::Timer2Timer() {
  Timer1.stop();
  if (Closing || CloseRequested) return;
  if (!Pattern3DGridCurrent(Grid(), run_number_)) {
    // Another engine call is running: try once it has returned.
    if (gate_.Busy() || !ComputeGrid(false)) Timer1.start();
    return;
  }
  AfterGridReady();
}

bool TOpenGL_Form::ComputeGrid(bool newSteps) {
  if (!gate_.SolutionCurrent()) return false;  // the engine's solution belongs to another model
  EngineCall call =
      gate_.Enter(source_->IsNec() ? EngineKind::Nec2 : EngineKind::Mininec, [this] { runner_->RequestStop(); });
  if (call.engine == nullptr) return false;
  call_ = std::move(call);
  source_->UseLentEngine(call_.engine);
  D3PrB->setValue(0);
  D3PrB->show();
  Computing_ = true;
  ++engine_calls_;
  // The engine fills a grid of its own; the window takes it over when the call has ended.
  auto work = std::make_shared<Pattern3DViewData>();
  work->EvStep = Grid().EvStep;
  work->AzStep = Grid().AzStep;
  auto done = std::make_shared<bool>(false);
  disconnect(runner_, &EngineCallRunner::Finished, this, nullptr);
  connect(runner_, &EngineCallRunner::Finished, this, [this, work, done, newSteps] {
    Grid() = std::move(*work);
    GridComputed(*done, newSteps);
  });
  runner_->Start([source = source_.get(), work, done, run = run_number_](const EngineHost& host) {
    *done = ComputePattern3DGrid(*work, *source, run, host);
  });
  return true;
}

void TOpenGL_Form::GridComputed(bool done, bool newSteps) {
  Computing_ = false;
  // The call ends: the engine goes back before anything below is shown.
  source_->UseLentEngine(nullptr);
  call_ = {};
  D3PrB->hide();
  // A close during the computation carries on by itself once this has run.
  if (CloseRequested) return;
  if (!done) {
    unsetCursor();
    CloseAfterComputation();
    return;
  }
  if (newSteps) {
    SliceRow = 0;
    SliceColumn = 0;
  }
  AfterGridReady();
}

void TOpenGL_Form::AfterGridReady() {
  SetupSliceBars();
  RebuildAll();
  grid_shown_ = true;
  unsetCursor();
  RenderScene();
}

void TOpenGL_Form::closeEvent(QCloseEvent* event) {
  if (Computing_) {
    // Stop the engine call and wait for it; then the window closes for good.
    CloseRequested = true;
    runner_->StopAndWait();
  }
  if (Closing) {
    event->accept();
    return;
  }
  event->accept();
  FinalClose();
}

// A failed or stopped computation closes the window. A close that came meanwhile has hidden
// it already, and a hidden window gets no second close event: it is finished here.
void TOpenGL_Form::CloseAfterComputation() {
  if (isVisible())
    close();
  else if (!Closing)
    FinalClose();
}

void TOpenGL_Form::FinalClose() {
  Closing = true;
  Timer1.stop();
  Timer2.stop();
  view_->WithContext([this] { DeleteAllLists(); });
  SaveSettings();
  emit Closed();
  deleteLater();
}

void TOpenGL_Form::F3Click() { close(); }

void TOpenGL_Form::V3Click() {
  Panel1->setVisible(!Panel1->isVisible());
  FormResize();
}

bool TOpenGL_Form::EngineCommandRefused() { return Computing_ || gate_.Busy(); }

void TOpenGL_Form::M1Click() {
  if (EngineCommandRefused()) return;
  Pattern3DViewData& grid = Grid();
  const int ev_before = grid.EvStep;
  const int az_before = grid.AzStep;
  {
    TAVEZForm dialog(grid.EvStep, grid.AzStep, this);
    dialog.setFont(font());
    dialog.exec();
    grid.EvStep = dialog.EvStep();
    grid.AzStep = dialog.AzStep();
  }
  if (grid.EvStep != ev_before || grid.AzStep != az_before) {
    // Refused (a call began meanwhile): the compute handler takes the new steps once it has returned.
    if (!ComputeGrid(true)) Timer1.start();
    return;
  }
  RenderScene();
}

}  // namespace vorlix
