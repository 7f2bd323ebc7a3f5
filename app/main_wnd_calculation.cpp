// Calculation control: Start/Stop, the window lock during a run, the engine switch, the
// model check that decides whether Start may be pressed, and the handlers of the
// calculation settings. The engines are reached only through CalculationEngine.
//
// Start runs the engine on a worker thread with its own copies of the model, the real
// wires and the results store; the window stays live and takes the results over when the
// call has ended. While the call runs the engine-busy state refuses or defers every command
// that would change what the engine uses; Start then acts as Stop.
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <optional>

#include "app/antenna_view_image.h"
#include "app/expl_form.h"
#include "app/main_wnd.h"
#include "app/plain_number.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/records/materials.h"
#include "model/results/result_history.h"
#include "model/text/message_helpers.h"
#include "model/text/text_table.h"
#include "model/wires/real_wires.h"
#include "platform/core/number_text.h"
#include "platform/gui/engine_call_runner.h"
#include "platform/gui/memo_host.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/track_bar2.h"

namespace vorlix {
namespace {

constexpr int kMaxMininecGround = GroundType::Mininec;
constexpr int kMaxNecGround = GroundType::RealSN;

bool HasEnabledTwoPort(const ANTDEF& model) {
  for (int i = 0; i < std::clamp(model.LineCount, 0, kLineCapacity); ++i) {
    if (model.Lines[static_cast<std::size_t>(i)].Flag != 0) return true;
  }
  return false;
}

QString PhaseText(ProgressPhase phase) {
  switch (phase) {
    case ProgressPhase::Fill:
      return "Matrix fill";
    case ProgressPhase::Factorisation:
      return "Factorisation";
    case ProgressPhase::Pattern:
      return "Pattern";
  }
  return {};
}

}  // namespace

// What one Start call works on and gives back. The worker reads the copies and writes the
// outcomes; the window reads the outcomes only after the call has ended.
struct TMainWnd::StartCall {
  CalculationEngine* engine = nullptr;
  std::unique_ptr<ANTDEF> model;
  std::unique_ptr<CRealWires> real_wires;
  std::unique_ptr<CResult> results;
  bool calc_log = true;
  UserMaterial material;
  PrepareOutcome prepared;
  RunOutcome run;
  std::optional<EngineBusyState::Scope> busy;
};

CalculationEngine& TMainWnd::Engine() {
  std::unique_ptr<CalculationEngine>& engine = NecEngineSelected ? nec2_engine_ : mininec_engine_;
  if (!engine) engine = MakeCalculationEngine(NecEngineSelected ? kEngineNec2 : kEngineMininec);
  return *engine;
}

void TMainWnd::SetStartCaption(bool stop) {
  const std::string_view caption = StartStopCaption(*ProgramTextTable(), stop);
  CalTrgBtn->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TMainWnd::UpdateStoredLowestZ() {
  document_.TheAntDef.LowestZ = document_.TheRealWires.LowestZ + document_.TheAntDef.Env.AntHeight;
}

void TMainWnd::CalTrgBtnClick() {
  if (CalcRunning || RefuseWhileBusy()) {
    // Pressed while an engine call runs: it only asks the call to stop.
    engine_busy_.RequestStop();
    SetStartCaption(false);
    return;
  }
  CloseFarField3D();  // it would show the solution the run replaces

  ANTDEF& model = document_.TheAntDef;
  ClearRunFlags();
  LastRunOk = false;
  SetPlotButtons();  // a new preparation drops the solution the 3-D and near-field views use
  ReadControlValues(model);
  // The open wire definition dialog shows its unconfirmed copy in the real wires, which the
  // MININEC engine builds its wires from: the run takes the model's geometry.
  if (WireEdForm() != nullptr) RebuildGeometry();
  UpdateStoredLowestZ();
  // NEC-2 takes a wire on the ground plane with the ground kind that allows the contact.
  model.GroundedWire = model.LowestZ == 0.0 ? 1 : 0;
  if (model.CalcFrequency == 0.0) model.CalcFrequency = model.DesignFrequency;
  model.Recalculate = 0;
  document_.JobSettings.CalcLog = 1;
  SetStartCaption(true);
  AntMemo->clear();
  nec_currents_.Valid = 0;

  auto call = std::make_shared<StartCall>();
  call->engine = &Engine();
  call->model = std::make_unique<ANTDEF>(model);
  call->real_wires = std::make_unique<CRealWires>(document_.TheRealWires);
  call->results = std::make_unique<CResult>(*TheResult);
  call->calc_log = document_.JobSettings.CalcLog != 0;
  call->material = document_.User;
  call->busy.emplace(engine_busy_.BeginEngineCall([this] { start_runner_->RequestStop(); }));
  start_call_ = std::move(call);
  CalcRunning = true;
  UstForCalc(false);
  CalcPhase->clear();
  CalcProgress->setRange(0, 1);
  CalcProgress->setValue(0);
  PlaceCalculationProgress();
  CalcProgressPan->show();
  CalcProgressPan->raise();

  StartCall* work = start_call_.get();
  start_runner_->Start([work](const EngineHost& host) {
    work->prepared = work->engine->Prepare(
        {work->model.get(), work->real_wires.get(), work->calc_log, work->results.get(), work->material}, host);
    if (work->prepared.Ok && !work->prepared.AntennaUnderGround) work->run = work->engine->Run(host);
  });
}

void TMainWnd::ConnectStartRunner() {
  // The progress of a run, in the lower left corner of the antenna view.
  CalcProgressPan = new QWidget(view_->Image());
  CalcProgressPan->setObjectName("CalcProgressPan");
  CalcProgressPan->setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(CalcProgressPan);
  layout->setContentsMargins(4, 2, 4, 2);
  CalcPhase = new QLabel(CalcProgressPan);
  CalcPhase->setObjectName("CalcPhase");
  CalcPhase->setMinimumWidth(90);
  CalcProgress = new QProgressBar(CalcProgressPan);
  CalcProgress->setObjectName("CalcProgress");
  CalcProgress->setFixedWidth(160);
  layout->addWidget(CalcPhase);
  layout->addWidget(CalcProgress);
  CalcProgressPan->adjustSize();
  CalcProgressPan->hide();

  start_runner_ = new EngineCallRunner(this);
  connect(start_runner_, &EngineCallRunner::LineAdded, this,
          [this](const QString& line) { AntMemo->appendPlainText(line); });
  connect(start_runner_, &EngineCallRunner::PhaseChanged, this,
          [this](ProgressPhase phase) { CalcPhase->setText(PhaseText(phase)); });
  connect(start_runner_, &EngineCallRunner::RangeChanged, this,
          // A stage without a count (0 .. 0) shows the bar's busy indicator.
          [this](int minimum, int maximum) { CalcProgress->setRange(minimum, std::max(minimum, maximum)); });
  connect(start_runner_, &EngineCallRunner::PositionChanged, this,
          [this](int position) { CalcProgress->setValue(position); });
  connect(start_runner_, &EngineCallRunner::Finished, this, [this] { StartFinished(); });
}

void TMainWnd::PlaceCalculationProgress() {
  CalcProgressPan->move(8, std::max(0, view_->Image()->height() - CalcProgressPan->height() - 8));
}

// The end of a Start call, on the window's thread: the results store, the history and the
// views take the results over.
void TMainWnd::StartFinished() {
  std::shared_ptr<StartCall> call = std::move(start_call_);
  if (!call) return;
  CalcProgressPan->hide();
  for (const std::string& notice : call->prepared.Notices) InfoBox("%s", notice.c_str());
  if (call->prepared.Results) *TheResult = *call->prepared.Results;
  if (!call->prepared.Ok) {
    for (const std::string& line : call->prepared.MessageLogLines)
      MessageLog->appendPlainText(QString::fromStdString(line));
    UstForCalc(true);
    CalcRunning = false;
    call->busy.reset();
    SetStartCaption(false);
    UpdateCommandStates();
    DrawAntenna();
    return;
  }
  if (call->prepared.AntennaUnderGround) {
    QMessageBox::warning(this, kQuestionCaption, QString::fromStdString(Texts.prompts[0]));
  } else {
    const RunOutcome& run = call->run;
    if (run.Results) *TheResult = *run.Results;
    CalcSucceeded = LastRunOk = run.Ok;
    if (!run.Ok) {
      call->busy.reset();
      FinishInterrupted(run);
      return;
    }
    document_.ResultHistory.Add(run.Cuts, run.Summary);
    LastRunFreeSpace = run.Summary.GroundType == GroundType::FreeSpace;
    if (run.SegmentCurrents.Valid) {
      nec_currents_ = run.SegmentCurrents;
      AttachSegmentCurrents(&nec_currents_);
    }
    view_->EnableCurrentZoom();
    CurrentsFresh = Pattern3DFresh = NearFieldFresh = true;
    DrawResultPicture();
    ++RunCount;
  }
  call->busy.reset();
  UstForCalc(true);
  SetStartCaption(false);
  SetPlotButtons();
  UpdateCommandStates();
  CalcRunning = false;
  DrawAntenna();
}

// A run that returned without results: stopped by the user or failed (the engine has
// logged why, and says what the message log gets). Nothing enters the history, and the view
// drops the currents it showed.
void TMainWnd::FinishInterrupted(const RunOutcome& run) {
  SetStartCaption(false);
  if (run.MessageLogAlert) {
    QPalette red = MessageLog->palette();
    red.setColor(QPalette::Text, Qt::red);
    MessageLog->setPalette(red);
  }
  for (const std::string& line : run.MessageLogLines) MessageLog->appendPlainText(QString::fromStdString(line));
  UstForCalc(true);
  CalcRunning = false;
  UpdateCommandStates();
  DrawAntenna();
}

// The 2-D view shows the history; the 3-D and near-field views need the solution of the
// last run, so they follow its success.
void TMainWnd::SetPlotButtons() {
  commands_[Command::PlotFarField2D]->setEnabled(LastRunOk || document_.ResultHistory.Count() > 0);
  commands_[Command::PlotFarField3D]->setEnabled(LastRunOk);
  commands_[Command::PlotNearField]->setEnabled(LastRunOk && NecEngineSelected);
}

void TMainWnd::UstForCalc(bool enable) {
  // The antenna view and the message log stay live: the view turns and the log scrolls
  // during a run, and their commands that would change the model refuse while busy.
  for (QWidget* widget : std::initializer_list<QWidget*>{ToolBar1, BttmPan, ContrPageC, MinNRB, NcRB})
    widget->setEnabled(enable);
  for (QMenu* menu :
       {commands_.file_menu, commands_.edit_menu, commands_.service_menu, commands_.tools_menu, commands_.help_menu})
    menu->menuAction()->setEnabled(enable && (!explorer_ || menu == commands_.help_menu));  // the explorer locks them
  if (enable) {
    unsetCursor();
  } else {
    setCursor(Qt::WaitCursor);
  }
  QPalette black = MessageLog->palette();
  black.setColor(QPalette::Text, Qt::black);
  MessageLog->setPalette(black);
  LockMoveDlgForCalc(enable);
  update();
}

void TMainWnd::NECRBClick(int tag) {
  const auto show_choice = [this] {
    const QSignalBlocker quiet_min(MinNRB), quiet_nec(NcRB);
    (NecEngineSelected ? NcRB : MinNRB)->setChecked(true);
  };
  if (RefuseWhileBusy()) {
    show_choice();
    return;
  }
  ANTDEF& model = document_.TheAntDef;
  if (tag == 1 && NecEngineSelected && HasEnabledTwoPort(model)) {
    show_choice();  // MININEC has no transmission lines or networks
    return;
  }
  if ((tag == 2) == NecEngineSelected) {
    show_choice();
    return;
  }
  // The engine left frees what it holds; the segment currents of NEC-2 go with it.
  Engine().Release();
  nec_currents_.Valid = 0;
  NecEngineSelected = tag == 2;
  for (QWidget* box : std::initializer_list<QWidget*>{EditDM1, EditSC, EditEC}) box->setEnabled(!NecEngineSelected);
  show_choice();
  SetGroundLimit();
  LastRunOk = false;
  commands_[Command::PlotFarField3D]->setEnabled(false);
  commands_[Command::PlotNearField]->setEnabled(false);
  ClearRunFlags();
  DrawAntenna();
}

// Free space has no height; only a real ground has media to set up.
void TMainWnd::EnableGroundControls(int ground) {
  AntHeight->setEnabled(ground != GroundType::FreeSpace);
  AntHeightLabel->setEnabled(ground != GroundType::FreeSpace);
  GndSetBtn->setEnabled(ground >= GroundType::Mininec);
}

void TMainWnd::SetGroundLimit() {
  const int limit = NecEngineSelected ? kMaxNecGround : kMaxMininecGround;
  if (CalcSel->checkedId() > limit) CalcSel->button(limit)->setChecked(true);
}

bool TMainWnd::ValidateModel() {
  bool passed = CalcSucceeded;
  if (!passed && !RefuseWhileBusy()) {
    ANTDEF& model = document_.TheAntDef;
    LastRunOk = false;
    SetPlotButtons();
    if (HasEnabledTwoPort(model) && !NecEngineSelected) {
      MessageLog->appendPlainText("Transmission lines and networks need the NEC-2 engine.");
    } else {
      MemoLog memo(MessageLog);
      const EngineHost host{&memo, nullptr, nullptr};
      model.GroundedWire = model.LowestZ == 0.0 ? 1 : 0;
      // A short call on the window's thread: no engine call of a view runs now (busy).
      const PrepareOutcome prepared = Engine().Prepare(
          {&model, &document_.TheRealWires, document_.JobSettings.CalcLog != 0, TheResult.get(), document_.User}, host);
      for (const std::string& notice : prepared.Notices) InfoBox("%s", notice.c_str());
      if (prepared.Results) *TheResult = *prepared.Results;
      passed = prepared.Ok;
    }
  }
  CalTrgBtn->setEnabled(passed && document_.TheAntDef.SourceCount > 0);
  return passed;
}

void TMainWnd::DoFreqChange(QObject* sender) {
  if (!FormShown || Refilling || RefuseWhileBusy()) return;
  ANTDEF& model = document_.TheAntDef;
  model.Recalculate = 1;
  ClearResultExtras(*TheResult);
  SetGroundLimit();
  if (sender == AntHeight) {
    model.Env.AntHeight = PlainNumber(AntHeight->currentText()).value_or(0.0);
    UpdateStoredLowestZ();
  }
  int ground = std::max(CalcSel->checkedId(), 0);
  // NEC-2 computes a wire on the ground plane only with the ground kind of the MININEC
  // kind: a real ground chosen for such an antenna becomes "Mininec".
  if (NecEngineSelected && model.LowestZ == 0.0 && (ground == GroundType::RealFast || ground == GroundType::RealSN)) {
    const QSignalBlocker quiet(CalcSel);
    CalcSel->button(GroundType::Mininec)->setChecked(true);
    ground = GroundType::Mininec;
  }
  model.Env.GroundType = ground;
  // An antenna below the ground can be calculated only in free space; a new height or a
  // new ground decides that again.
  if ((sender == AntHeight || sender == CalcSel) && model.ElementCount > 0 && model.SourceCount > 0)
    CalTrgBtn->setEnabled(ground == GroundType::FreeSpace || model.LowestZ >= 0.0);
  EnableGroundControls(ground);
  if (sender == MaterialSel) {
    model.Env.Material = MaterialSel->currentIndex();
    if (model.Env.Material != 0 && MaterialHint(model.Env.Material, document_.User).empty()) ShowUserMaterDlg();
  }
  if (sender == DoFreq) {
    const std::optional<double> frequency = PlainNumber(DoFreq->currentText());
    if (frequency && *frequency > 0.0) {
      model.CalcFrequency = *frequency;
      model.AutoSegment();
    }
  }
  ClearRunFlags();
  RebuildGeometry();
  DrawAntenna();
}

void TMainWnd::FreqChange() {
  if (Refilling || RefuseWhileBusy()) return;
  const std::optional<double> frequency = PlainNumber(Freq->currentText());
  ANTDEF& model = document_.TheAntDef;
  if (!frequency || !(*frequency > 0.0) || *frequency == model.DesignFrequency) return;
  model.DesignFrequency = *frequency;
  model.Wavelength = kSpeedOfLight / *frequency;
  model.Modified = model.Recalculate = 1;
  {
    const bool was_refilling = std::exchange(Refilling, true);
    DoFreq->setEditText(Freq->currentText());
    Refilling = was_refilling;
  }
  document_.JobSettings.RValue = kSpeedOfLight / *frequency;
  if (model.HorizontalStackCount == 1 && model.VerticalStackCount == 1)
    model.HorizontalStackSpacing = model.VerticalStackSpacing = document_.JobSettings.RValue;
  DoFreqChange(DoFreq);
}

void TMainWnd::EditDM1Change(int tag) {
  if (Refilling || RefuseWhileBusy()) return;
  QComboBox* const boxes[] = {EditDM1, EditDM2, EditSC, EditEC};
  if (tag < 1 || tag > 4) return;
  const std::optional<double> value = PlainNumber(boxes[tag - 1]->currentText());
  if (!value || !(*value > -1e9 && *value < 1e9)) return;
  ANTDEF& model = document_.TheAntDef;
  const auto mark_changed = [this, &model] {
    model.Modified = model.Recalculate = 1;
    ClearRunFlags();  // earlier results no longer belong to the model
  };
  const int whole = static_cast<int>(*value);
  switch (tag) {
    case 1:
      if (whole >= 1 && whole != model.DM1) {
        model.DM1 = whole;
        if (model.ElementCount > 0) mark_changed();
      }
      break;
    case 2:
      if (whole >= 1 && whole != model.DM2) {
        model.DM2 = whole;
        model.AutoSegment();
        mark_changed();
        RebuildGeometry();
      }
      break;
    case 3:
      if (*value > 1.0 && *value != model.SC) {
        model.SC = *value;
        mark_changed();
      }
      break;
    case 4:
      if (std::max(whole, 1) != model.EC) {
        model.EC = std::max(whole, 1);
        mark_changed();
      }
      break;
  }
  DrawAntenna();
}

void TMainWnd::ZCBChange() {
  if (Refilling || RefuseWhileBusy()) return;
  const std::optional<double> value = PlainNumber(ZCB->currentText());
  if (value && *value > 0.0) document_.TheAntDef.Env.Z0R = static_cast<float>(*value);
}

void TMainWnd::EtwkCBClick() {
  if (RefuseWhileBusy()) {
    EtwkCB->setChecked(document_.TheAntDef.Env.KernelFlag == kExtendedKernel);
    return;
  }
  ANTDEF& model = document_.TheAntDef;
  const std::int32_t kernel = EtwkCB->isChecked() ? kExtendedKernel : kThinWireKernel;
  if (kernel == model.Env.KernelFlag) return;
  model.Env.KernelFlag = kernel;
  // The flag is stored with the model, and earlier results were computed with the other kernel.
  model.Modified = model.Recalculate = 1;
  ClearRunFlags();
  if (NecEngineSelected) model.AutoSegment();
  DrawAntenna();
}

}  // namespace vorlix
