/*
 * Holds the shared NearFieldViewData and shows it either as the 3-D view NFDraw or, in slice mode,
 * as a chart painted into Img. It computes fields on an engine, taken through a gate and run by a
 * background runner, and it opens field tables from files. ShowDisplayed sets the scale top, fits
 * the slice boxes and rebuilds the view's lists, which the view builds from SceneInput.
 * RedrawField then draws whichever of the two is visible. A calculation runs from CalcBtnClick
 * through CalculationRefusal to ComputeNearField, and NearFieldComputed takes the result. Settings
 * are loaded at creation and saved on close.
 */
#include "views/near_field_window.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <utility>

#include "model/results/near_field_data.h"
#include "platform/core/host.h"
#include "platform/core/text_lines.h"
#include "platform/gui/dialog_base.h"
#include "platform/gui/engine_call_runner.h"
#include "platform/gui/file_dialogs.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/numeric_edit.h"
#include "platform/gui/raise_window.h"
#include "platform/gui/track_bar2.h"
#include "views/near_field_draw.h"

namespace vorlix {
namespace {

constexpr int kDesignWidth = 512, kDesignHeight = 390;
constexpr int kMaximized = 2;
// Shown both when the gate is busy and when Enter hands back no engine.
constexpr const char* kBusyText = "Another calculation is running: wait until it has finished.";

}  // namespace

NearFieldPicture::NearFieldPicture(QWidget* parent) : QWidget(parent) {}

// Paints whatever RedrawField last drew into Picture.
void NearFieldPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Picture);
}

// The window deletes itself when closed, so data and gate must outlive it. The runner's range and
// position drive the progress bar. The controls are created before FormCreate because loading
// settings fills the boxes and the view.
TNrFieldForm::TNrFieldForm(const QString& settingsFolder, bool fresh, NearFieldViewData& data, EngineCallGate& gate,
                           EngineKind kind, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      settings_folder_(settingsFolder),
      fresh_(fresh),
      data_(data),
      gate_(gate),
      kind_(kind) {
  runner_ = new EngineCallRunner(this);
  connect(runner_, &EngineCallRunner::RangeChanged, this,
          [this](int minimum, int maximum) { PB->setRange(minimum, maximum); });
  connect(runner_, &EngineCallRunner::PositionChanged, this, [this](int position) { PB->setValue(position); });
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("TNrFieldForm");
  setWindowTitle(kNearFieldCaption);
  setMinimumSize(kDesignWidth, kDesignHeight);
  resize(kDesignWidth, kDesignHeight);
  QFont form_font("Microsoft Sans Serif");
  form_font.setPixelSize(11);
  setFont(form_font);
  CreateControls();
  CreateMenus();
  // Restarted on each resize, so only one extra redraw follows the last resize.
  DrawTimer.setSingleShot(true);
  DrawTimer.setInterval(100);
  connect(&DrawTimer, &QTimer::timeout, this, &TNrFieldForm::DrawTimerTimer);
  FormCreate();
}

void TNrFieldForm::FormCreate() {
  LoadSettings();
  zoom_ = 0.9;
  ShowGridInBoxes();
  CalcBtn->setEnabled(true);
  Set1->setEnabled(true);
}

void TNrFieldForm::LoadSettings() {
  NearFieldSettings defaults;
  // Nothing stored: the window opens beside the main window, not over its memo.
  const QPoint first = parentWidget() != nullptr ? PlaceBeside(*parentWidget(), size()) : pos();
  defaults.Top = first.y(), defaults.Left = first.x(), defaults.Width = width(), defaults.Height = height();
  settings_ = ReadNearFieldSettings(SettingsFilePath().toStdString(), defaults);
  // A stale or hand-edited file cannot put the window out of reach.
  const QRect bounds = FitOnScreen(QPoint(settings_.Left, settings_.Top), QSize(settings_.Width, settings_.Height),
                                   QSize(kDesignWidth, kDesignHeight));
  resize(bounds.size());
  move(bounds.topLeft());
  if (settings_.WState == kMaximized) setWindowState(Qt::WindowMaximized);
  PowerCB->setCurrentText(QString::fromStdString(settings_.Pow));
  // The file's grid replaces the data's stored grid; FormCreate then shows it in the boxes.
  data_.StoredGrid = settings_.Grid;
  (settings_.Field == 1 ? magnetic_button_ : electric_button_)->setChecked(true);
  Vg1->setChecked(settings_.Grid3D);
  ApplySettingsToView();
}

void TNrFieldForm::ApplySettingsToView() {
  NFDraw->Coordinates = settings_.Grid3D;
  NFDraw->BackgroundColour = settings_.BackGr;
  NFDraw->CoordinateColour = settings_.Cord3D;
  NFDraw->XSliceColour = settings_.XColor;
  NFDraw->YSliceColour = settings_.YColor;
}

// Bounds are taken from the window only when it is not maximized, so a maximized window keeps
// those read at load. A failed write is shown in an error box.
void TNrFieldForm::SaveSettings() {
  const bool maximized = isMaximized();
  settings_.WState = maximized ? kMaximized : 0;
  if (!maximized) {
    settings_.Top = y(), settings_.Left = x(), settings_.Width = width(), settings_.Height = height();
  }
  settings_.Pow = PowerCB->currentText().toStdString();
  settings_.Grid = data_.StoredGrid;
  settings_.Field = magnetic_button_->isChecked() ? 1 : 0;
  settings_.Grid3D = Vg1->isChecked();
  const std::string failed = WriteNearFieldSettings(SettingsFilePath().toStdString(), settings_);
  if (!failed.empty()) ShowErrorBox(this, QString::fromStdString(failed));
}

void TNrFieldForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Shows that come from the window system, such as a restore, do not run FormShow.
  if (!event->spontaneous()) FormShow();
}

void TNrFieldForm::FormShow() {
  // On the first show of a fresh window a computed field is no longer shown; a loaded table stays
  // shown.
  if (fresh_) {
    fresh_ = false;
    if (data_.Shown != NearFieldShown::Table) data_.Shown = NearFieldShown::None;
  }
  FielRGClick();
}

void TNrFieldForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TNrFieldForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormResize();
}

void TNrFieldForm::FormResize() {
  if (Img == nullptr) return;
  // Example: at width 768 the bar gets 105 × 768 / 512 = 157; it never goes below 105 or above
  // 210.
  MastTB->setFixedWidth(std::clamp(105 * width() / kDesignWidth, 105, 210));  // grows with the window
  RedrawField();
  if (!slice_mode_) DrawTimer.start();  // one more redraw 100 ms after the last resize
}

void TNrFieldForm::DrawTimerTimer() { RedrawField(); }

TNrFieldForm::~TNrFieldForm() { runner_->Abandon(); }

// During a computation the close waits for the engine call to stop. close_requested_ makes
// NearFieldComputed skip everything after resetting the controls. Settings are saved in either
// case.
void TNrFieldForm::closeEvent(QCloseEvent* event) {
  if (computing_) {
    // Stop the engine call and wait for it; then the window closes.
    close_requested_ = true;
    runner_->StopAndWait();
  }
  FormClose();
  QMainWindow::closeEvent(event);
}

void TNrFieldForm::FormClose() {
  DrawTimer.stop();
  SaveSettings();
}

// Only a mouse release on a start or stop box (tags 1 to 6) records a caret step; the event is
// always passed on.
bool TNrFieldForm::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<NumericEdit*>(watched);
  const auto found = std::find(grid_boxes_.begin(), grid_boxes_.end(), box);
  if (box != nullptr && found != grid_boxes_.end()) {
    const int tag = static_cast<int>(found - grid_boxes_.begin()) + 1;
    if (event->type() == QEvent::MouseButtonRelease && tag <= 6) StartBoxMouseDown(tag);  // the caret has moved
  }
  return QMainWindow::eventFilter(watched, event);
}

void TNrFieldForm::ShowDisplayed(SliceStart start) {
  const NearFieldArray* shown = data_.Displayed();
  // Without a displayed array the scale top is taken from a maximum of 0. The slice choice is
  // enabled only with data.
  scale_max_ = NiceScaleMax(shown != nullptr ? shown->Maximum : 0.0, normalized_);
  FitSliceBoxes(start);
  SliceCB->setEnabled(shown != nullptr);
  RebuildFieldLists();
}

void TNrFieldForm::FitSliceBoxes(SliceStart start) {
  const NearFieldArray* shown = data_.Displayed();
  // The X slice is a row (a Y index), the Y slice a column (an X index).
  const std::pair<QSpinBox*, int> boxes[] = {{SliceXEd, shown != nullptr ? std::max(shown->Grid.YCount, 1) : 0},
                                             {SliceYEd, shown != nullptr ? std::max(shown->Grid.XCount, 1) : 0}};
  for (const auto& [box, lines] : boxes) {
    // In slice mode the boxes run 1 to the line count, and a fresh start takes the middle line (5
    // lines give 3, 4 give 2). Otherwise, or without data, the range starts at 0 and a fresh value
    // is 0, which SceneInput turns into -1, no slice. A kept value survives only while it is still
    // in range.
    const int first = slice_mode_ && lines > 0 ? 1 : 0;
    const bool kept = start == SliceStart::Kept && box->value() >= first && box->value() <= lines;
    const int value = kept ? box->value() : first == 1 ? (lines + 1) / 2 : 0;
    const QSignalBlocker quiet(box);  // the caller redraws once
    box->setRange(first, lines);
    box->setValue(value);
  }
}

// The slice boxes count from 1, and the scene input counts from 0 with -1 for none. Without shown
// points the window's stored grid is used.
NearFieldSceneInput TNrFieldForm::SceneInput() const {
  const NearFieldViewData& data = data_;
  NearFieldSceneInput input;
  input.Shown = data.Displayed();
  input.Grid = input.Shown != nullptr ? input.Shown->Grid : data.StoredGrid;
  input.ScaleMax = scale_max_;
  input.XSlice = SliceXEd->value() - 1;
  input.YSlice = SliceYEd->value() - 1;
  return input;
}

void TNrFieldForm::RebuildFieldLists() { NFDraw->RebuildLists(); }

void TNrFieldForm::ContextFailed() {
  // The charts still work without the 3-D view.
  QMessageBox::critical(this, "Error", "ChoosePixelFormat failed");
}

void TNrFieldForm::RedrawField() {
  if (Img == nullptr) return;
  Img->setVisible(slice_mode_);
  NFDraw->setVisible(!slice_mode_);
  if (!slice_mode_) {
    NFDraw->Render(0.0, 0.0, zoom_);
    return;
  }
  const qreal ratio = Img->devicePixelRatioF();
  // The chart image is reallocated only when the widget's size in device pixels changes.
  if (Img->Picture.size() != Img->size() * ratio) {
    Img->Picture = QImage(Img->size() * ratio, QImage::Format_RGB32);
  }
  NearFieldChart chart;
  chart.Axis = SliceXRB->isChecked() ? NearFieldSliceAxis::AlongX : NearFieldSliceAxis::AlongY;
  chart.Index = (SliceXRB->isChecked() ? SliceXEd : SliceYEd)->value() - 1;
  chart.ScaleMax = scale_max_;
  chart.Normalized = normalized_;
  DrawNearFieldChart(Img->Picture, font(), data_.Displayed(), chart);
  Img->update();
}

// While computing, the button acts as Stop. Otherwise OkSetBtnClick applies the panel first. If it
// leaves Calculate disabled, nothing is computed, and the panel is shown unless both fields are
// already held.
void TNrFieldForm::CalcBtnClick() {
  if (computing_) {
    CalcBtnClick1();
    return;
  }
  if (gate_.Busy()) {
    ShowInfoBox(this, kBusyText);
    return;
  }
  OkSetBtnClick();
  const NearFieldViewData& data = data_;
  if (!CalcBtn->isEnabled()) {
    if (!(data.Electric && data.Magnetic)) {
      SetCoordPan->show();
      SetCoordPan->raise();
    }
    return;
  }
  NearFieldRequest request = data.StoredGrid;
  EngineCall call = gate_.Enter(kind_, [this] { runner_->RequestStop(); });
  if (const std::optional<Refusal> refused = CalculationRefusal(call.engine, request)) {
    call = {};  // the engine goes back before the box holds the window
    if (refused->busy) {
      ShowInfoBox(this, refused->text);
    } else {
      ShowErrorBox(this, refused->text);
    }
    return;
  }
  ComputeNearField(request, std::move(call));
}

// Fills in the request's power and field kind, so the caller computes with them. busy picks an
// information box over an error box.
std::optional<TNrFieldForm::Refusal> TNrFieldForm::CalculationRefusal(const CalculationEngine* engine,
                                                                      NearFieldRequest& request) const {
  if (engine == nullptr) return Refusal{true, kBusyText};
  // A solution of an earlier model is no result of the current run either.
  if (!engine->Solved() || !gate_.SolutionCurrent())
    return Refusal{false, "There are no NEC-2 results of the current run: choose NEC-2 and press Start first."};
  const std::optional<double> power = PowerInBox();
  if (!power) return Refusal{false, PowerRefusal()};
  request.Power = *power;
  request.Kind = magnetic_button_->isChecked() ? kNearFieldMagnetic : kNearFieldElectric;
  if (const std::optional<std::string> refused = CheckNearFieldGrid(request))
    return Refusal{false, QString::fromStdString(*refused)};
  return std::nullopt;
}

void TNrFieldForm::CalcBtnClick1() { runner_->RequestStop(); }

// The previous Finished connection is removed first, so each run's result is handled once. The
// outcome is shared by the job and the handler, and each gets its own copy of the request.
void TNrFieldForm::ComputeNearField(const NearFieldRequest& request, EngineCall call) {
  CalcBtn->setText("Stop");
  BedinPan->setEnabled(false);
  PB->setValue(0);
  PB->show();
  computing_ = true;
  call_ = std::move(call);
  // The engine computes into an outcome of its own; the window takes it over at the end.
  auto outcome = std::make_shared<NearFieldOutcome>();
  disconnect(runner_, &EngineCallRunner::Finished, this, nullptr);
  connect(runner_, &EngineCallRunner::Finished, this,
          [this, outcome, request] { NearFieldComputed(request, std::move(*outcome)); });
  runner_->Start([engine = call_.engine, outcome, request](const EngineHost& host) {
    *outcome = engine->NearField(request, host);
  });
}

// Whatever the outcome, the engine call is dropped and the controls are reset. A refused result
// keeps Calculate enabled; an accepted one is shown with the slices placed afresh and disables
// Calculate. A failed outcome only redraws.
void TNrFieldForm::NearFieldComputed(const NearFieldRequest& request, NearFieldOutcome outcome) {
  computing_ = false;
  call_ = {};  // the engine goes back before any box is shown
  PB->hide();
  CalcBtn->setText("Calculate");
  BedinPan->setEnabled(true);
  if (close_requested_) return;  // the close goes on by itself
  if (outcome.Ok) {
    NearFieldArray computed;
    computed.Grid = request;
    computed.Points = std::move(outcome.Points);
    NearFieldViewData& data = data_;
    data.Request = request;
    if (const std::optional<std::string> refused =
            AcceptNearFieldResult(data, std::move(computed), request.Power, outcome.InputPower)) {
      ShowErrorBox(this, QString::fromStdString(*refused));
    } else {
      ShowDisplayed(SliceStart::Afresh);
      CalcBtn->setEnabled(false);
    }
  }
  RedrawField();
}

void TNrFieldForm::Open1Click() {
  const QString path = InstalledFileDialogs().GetOpenFileName(this, {});
  if (!path.isEmpty()) OpenTable(path);
}

// A load or parse failure shows its message and returns false with the data unchanged. On success
// the table replaces any earlier one and becomes the shown data, and the title gets the path.
bool TNrFieldForm::OpenTable(const QString& path) {
  TextLines lines;
  const FileResult loaded = lines.LoadFromFile(path.toStdString());
  if (!loaded.ok) {
    ShowErrorBox(this, QString::fromStdString(loaded.message));
    return false;
  }
  NearFieldTableResult read = ParseFieldTable(lines, path.toStdString());
  if (!read.Table) {
    ShowErrorBox(this, QString::fromStdString(read.Message));
    return false;
  }
  NearFieldViewData& data = data_;
  data.Table = std::move(*read.Table);
  data.Shown = NearFieldShown::Table;
  ShowDisplayed(SliceStart::Afresh);
  setWindowTitle("Near field  " + path);
  RedrawField();
  return true;
}

// A deleted window (the QPointer turns null) or a hidden one counts as not open.
TNrFieldForm* NearFieldWindow(const QPointer<TNrFieldForm>& form) {
  return form != nullptr && form->isVisible() ? form.data() : nullptr;
}

// A fresh window frees the computed arrays before it is made. An already open window is only
// raised, and fresh is then ignored.
TNrFieldForm* OpenNearFieldWindow(QPointer<TNrFieldForm>& form, QWidget* owner, const QString& settingsFolder,
                                  bool fresh, NearFieldViewData& data, EngineCallGate& gate, EngineKind kind) {
  if (NearFieldWindow(form) == nullptr) {
    if (fresh) FreeNearFieldArrays(data);
    form = new TNrFieldForm(settingsFolder, fresh, data, gate, kind, owner);
    form->show();
  } else {
    RaiseWindow(*form);
  }
  return form.data();
}

// Closing runs closeEvent, which saves the settings, and the window then deletes itself.
void CloseNearFieldWindow(const QPointer<TNrFieldForm>& form) {
  if (TNrFieldForm* open = NearFieldWindow(form)) open->close();
}

}  // namespace vorlix
