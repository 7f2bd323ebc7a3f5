// Calculation control: Start/Stop, the window lock during a run, the engine switch, the
// model check that decides whether Start may be pressed, and the handlers of the
// calculation settings. The engines are reached only through CalculationEngine.
//
// Start runs the engine on a worker thread with its own copies of the model, the real
// wires and the results store; the window stays live, and the document takes the results
// over when the call has ended, stamped with the model revision the run began with. While
// any engine call runs the window is locked and the document refuses changes; Start then
// acts as Stop.
#include "app/calculation/calculation_control.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/calculation/calculation_host.h"
#include "app/shared/plain_number.h"
#include "app/shared/program_texts.h"
#include "app/shared/refill_scope.h"
#include "engine/ignored_settings.h"
#include "model/document/document.h"
#include "model/program/calculation_model.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/records/materials.h"
#include "model/records/segmentation_limits.h"
#include "model/results/result_history.h"
#include "model/text/text_table.h"
#include "model/wires/real_wires.h"
#include "model/wires/segment_places.h"
#include "model/wires/segmentation.h"
#include "model/wires/stack_plan.h"
#include "platform/core/command_scope.h"
#include "platform/core/number_text.h"
#include "platform/gui/engine_call_runner.h"
#include "platform/gui/memo_host.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/typed_keys.h"

namespace vorlix {
namespace {

constexpr int kMaxMininecGround = GroundType::Mininec;

// Changes that leave the model as the engines take it, so they cannot move Start's verdict:
// the results, a save, the comment and name, the job settings and the display unit, the SWR's
// reference, and the user material's values while the model is not made of it (a model made
// of it is told a change of its run settings with them).
constexpr ModelChangeKinds kBesideTheVerdict = ModelChange::kResults | ModelChange::kSaved | ModelChange::kComment |
                                               ModelChange::kName | ModelChange::kJobSettings | ModelChange::kUnit |
                                               ModelChange::kReference | ModelChange::kLoaded |
                                               ModelChange::kUserMaterial;

// Why a check's preparation refuses Start; empty when Start runs the model.
std::string RefusalOf(const PrepareOutcome& prepared) {
  return prepared.Ok && !prepared.AntennaUnderGround ? std::string() : prepared.Refusal;
}

// The first ticked transmission line or network, -1 when none.
int EnabledTwoPort(const ANTDEF& model) {
  for (int i = 0; i < std::clamp(model.LineCount, 0, kLineCapacity); ++i) {
    if (model.Lines[static_cast<std::size_t>(i)].Flag != 0) return i;
  }
  return -1;
}

// Why MININEC cannot take the model: it names the record as the list of lines does ("TL0").
QString TwoPortNeedsNec2(const ANTDEF& model, int index) {
  const bool network = model.Lines[static_cast<std::size_t>(index)].Kind == CardKind::NT;
  return QString("Transmission lines and networks need the NEC-2 engine: %1%2 is ticked.")
      .arg(network ? "NT" : "TL")
      .arg(index);
}

QString GroundName(int ground) { return ground == GroundType::RealFast ? "Real fast" : "Real S/N"; }

// Why NEC-2 takes the "Mininec" ground in place of the real ground clicked.
QString RealGroundRefused(int ground) {
  return QString(
             "A wire touches the ground (z = 0): NEC-2 calculates such an antenna over the \"Mininec\" ground, "
             "not over \"%1\". Raise the antenna (Add Height) to use \"%1\".")
      .arg(GroundName(ground));
}

// Why MININEC takes the "Mininec" ground in place of the real ground clicked.
QString MininecGroundRefused(int ground) {
  return QString(
             "\"%1\" needs the NEC-2 engine: MININEC calculates in free space, over perfect ground and over "
             "the \"Mininec\" ground.")
      .arg(GroundName(ground));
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

CalculationControl::CalculationControl(Document& document, CalculationHost& host, QWidget& window, bool& refilling,
                                       EngineMaker make_engine)
    : QObject(&window),
      document_(document),
      host_(host),
      window_(window),
      Refilling(refilling),
      engines_(std::move(make_engine)),
      // Deferred actions run from the window's event loop, after the call has fully returned.
      engine_busy_([&window](std::function<void()> action) { QTimer::singleShot(0, &window, std::move(action)); }),
      start_check_wait_(kStartCheckDelayMs, [this] { UpdateStartState(); }) {
  setObjectName("CalculationControl");
  // The end of an edit anywhere (the model's boxes, the wire dialog's) decides a check that
  // waits for it.
  edit_end_watch_ = std::make_unique<EditEndWatch>([this] { EndStartCheckWait(); });
  // Every engine call (Start, the 3-D grid, the near field) locks the controls and leaves the
  // model as the call found it.
  engine_busy_.AddBusyListener([this](bool busy) { UstForCalc(!busy); });
  document_.RefuseChangesWhile([this] { return engine_busy_.IsBusy(); });
}

CalculationControl::~CalculationControl() = default;

// What one Start call works on and gives back. The worker reads the copies and writes the
// outcomes; the window reads the outcomes only after the call has ended. The call ends when
// this goes: the engine first, then its place in the busy state.
struct CalculationControl::StartCall {
  std::uint64_t revision = 0;  // of the document's model when the call began
  std::unique_ptr<ANTDEF> model;
  std::unique_ptr<CRealWires> real_wires;
  std::unique_ptr<CResult> results;
  bool calc_log = true;
  UserMaterial material;
  std::string ignored;  // what the run leaves out of the model, for the memo
  int max_pulses = kMaxPulseSetting;
  PrepareOutcome prepared;
  RunOutcome run;
  std::optional<EngineBusyState::Scope> busy;
  EngineShelf::Loan engine;
};

void CalculationControl::SetStartCaption(bool stop) {
  const std::string_view caption = StartStopCaption(ProgramTextTable(), stop);
  CalTrgBtn->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void CalculationControl::CalTrgBtnClick() {
  if (CalcRunning || RefuseWhileBusy()) {
    // Pressed while an engine call runs: it only asks the call to stop. The button says "Stop"
    // until the call has ended; the end of the call gives "Start" back.
    engine_busy_.RequestStop();
    return;
  }
  // The edits end first: a wire edit pending on the wire page, as its OK button ends it; the
  // boxes' edits, as a click that takes the focus ends them (the value a box takes at the end
  // is taken, a refused text gives way to the value in use), and the calculation page's values
  // go into the model. Then the model as it now is gets its verdict, one check for them all
  // when a change or a typed value's check waits, before the click ends: a refused model is
  // not run.
  emit PendingWireEditAsked();
  CalTrgBtn->setFocus(Qt::OtherFocusReason);
  ReadControlValues();
  EndStartCheckWait();
  document_.TellCommandEndNow();
  if (!verdict_.Pressable()) return;
  // The run borrows the chosen engine for as long as it goes on; none is idle while a view's
  // call holds it.
  EngineShelf::Loan engine = engines_.Lend(ChosenEngine());
  if (!engine) return;
  // The engine is prepared anew: the solution the 3-D and near-field views computed from goes
  // (and the 3-D window that showed it).
  document_.DropSolution();
  document_.LogTheRun();
  SetStartCaption(true);
  AntMemo->clear();
  // The counts a new frequency replaced, said once more where the run's results stand.
  if (const std::string replaced = ReplacedCountsLine(document_.ReplacedCounts(), document_.TheAntDef());
      !replaced.empty())
    AntMemo->appendPlainText(QString::fromStdString(replaced));
  document_.ForgetReplacedCounts();
  if (!document_.MovedLoadRanges().Empty())
    AntMemo->appendPlainText(QString::fromStdString(document_.MovedLoadRanges().Line()));
  document_.ForgetMovedRanges();

  // The call works on copies of the model as it is now, readied for the calculation.
  auto call = std::make_shared<StartCall>();
  call->revision = document_.Revision();
  call->engine = std::move(engine);
  call->model = std::make_unique<ANTDEF>(document_.TheAntDef());
  call->real_wires = std::make_unique<CRealWires>(document_.TheRealWires());
  if (const std::string refusal = ReadyModelForRun(*call->model, *call->real_wires, RealWiresForRun::AsBuilt);
      !refusal.empty()) {
    AntMemo->appendPlainText(QString::fromStdString(refusal));
    SetStartCaption(false);
    return;
  }
  call->ignored = IgnoredSettingsLine(ChosenEngine(), *call->model, document_.User());
  if (const std::string stack = StackLabel(document_.TheAntDef()); !stack.empty())
    AntMemo->appendPlainText(QString::fromStdString(stack));
  call->results = std::make_unique<CResult>(document_.TheResult());
  call->calc_log = document_.JobSettings().CalcLog != 0;
  call->material = document_.User();
  CalcRunning = true;
  call->max_pulses = document_.RunSettings().MaxPulses;
  call->busy.emplace(engine_busy_.BeginEngineCall([this] { start_runner_->RequestStop(); }));
  start_call_ = std::move(call);
  UpdateStartState();  // Start is Stop now
  CalcPhase->clear();
  CalcProgress->setRange(0, 1);
  CalcProgress->setValue(0);
  PlaceCalculationProgress();
  CalcProgressPan->show();
  CalcProgressPan->raise();

  StartCall* work = start_call_.get();
  start_runner_->Start([work, engine = work->engine.get()](const EngineHost& host) {
    work->prepared = engine->Prepare({work->model.get(), work->real_wires.get(), work->calc_log, work->results.get(),
                                      work->material, work->max_pulses},
                                     host);
    if (work->prepared.Ok && !work->prepared.AntennaUnderGround) work->run = engine->Run(host);
  });
}

void CalculationControl::ConnectStartRunner(QWidget* view) {
  // The progress of a run, in the lower left corner of the antenna view.
  CalcProgressPan = new QWidget(view);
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

  // The window's child: the window abandons every engine call of its own before it goes.
  start_runner_ = new EngineCallRunner(&window_);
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

void CalculationControl::PlaceCalculationProgress() {
  if (CalcProgressPan == nullptr) return;
  CalcProgressPan->move(8, std::max(0, CalcProgressPan->parentWidget()->height() - CalcProgressPan->height() - 8));
}

void CalculationControl::DropStartCall() { start_call_.reset(); }

// The end of a Start call, on the window's thread, whatever it came to: a refused
// preparation, an antenna under the ground, a stopped or failed run, or a successful one.
// The results store, the history and the views take over what the call returned; then the
// call ends and the window is unlocked, in the same order after every run.
void CalculationControl::StartFinished() {
  std::shared_ptr<StartCall> call = std::move(start_call_);
  if (!call) return;
  CalcProgressPan->hide();
  const PrepareOutcome& prepared = call->prepared;
  const RunOutcome& run = call->run;
  ShowDiagnostics(prepared.Diagnostics);
  if (prepared.Ok && prepared.AntennaUnderGround) {
    QMessageBox::warning(&window_, kQuestionCaption, QString::fromStdString(host_.TextsShown().prompts[0]));
  } else if (prepared.Ok && !run.Ok) {
    // Stopped by the user or failed: the engine has logged why and says what the message log
    // gets. Nothing enters the history.
    ShowDiagnostics(run.Diagnostics);
  }
  // The call ends before the document takes its results: the engine goes back, the window is
  // unlocked, and the document takes changes again.
  CalcRunning = false;
  call->engine = {};
  call->busy.reset();
  SetStartCaption(false);
  if (prepared.Ok && !prepared.AntennaUnderGround && run.Ok) {
    // The memo says what the run left out of the model.
    if (!call->ignored.empty()) AntMemo->appendPlainText(QString::fromStdString(call->ignored));
    // Stamped with the revision the run began with: the window, the view and the view windows
    // follow the document's results.
    document_.TakeRun(FinishedRun{call->revision, run.Cuts, run.Summary, run.SegmentCurrents, run.Results});
  } else if (const std::shared_ptr<const CResult>& store = run.Results ? run.Results : prepared.Results) {
    document_.TakeResultsStore(*store);  // the rows the call stepped back
  }
  UpdateStartState();
}

// Where the diagnostics of a Start call go: each notice in an information box, the lines of a
// call that did not complete in the message log, which turns red for an error. The log lines
// reached the engine memo as they were written.
void CalculationControl::ShowDiagnostics(const std::vector<Diagnostic>& diagnostics) {
  for (const Diagnostic& diagnostic : diagnostics) {
    const QString text = QString::fromStdString(diagnostic.Text);
    switch (diagnostic.Severity) {
      case DiagnosticSeverity::Log:
        break;
      case DiagnosticSeverity::Notice:
        ShowInfoBox(nullptr, text);  // owned by the active window, as the program's other boxes
        break;
      case DiagnosticSeverity::Error: {
        QPalette red = MessageLog->palette();
        red.setColor(QPalette::Text, Qt::red);
        MessageLog->setPalette(red);
        MessageLog->appendPlainText(text);
        break;
      }
      case DiagnosticSeverity::Warning:
        MessageLog->appendPlainText(text);
        break;
    }
  }
}

void CalculationControl::UstForCalc(bool enable) {
  // The engine switch is locked with the rest of the window; Start stays usable as Stop.
  for (QWidget* widget : std::initializer_list<QWidget*>{MinNRB, NcRB}) widget->setEnabled(enable);
  QPalette black = MessageLog->palette();
  black.setColor(QPalette::Text, Qt::black);
  MessageLog->setPalette(black);
}

void CalculationControl::NECRBClick(int tag) {
  const auto show_choice = [this] {
    const QSignalBlocker quiet_min(MinNRB), quiet_nec(NcRB);
    (NecEngineSelected ? NcRB : MinNRB)->setChecked(true);
  };
  if (const int line = EnabledTwoPort(document_.TheAntDef()); tag == 1 && NecEngineSelected && line >= 0) {
    show_choice();  // MININEC has no transmission lines or networks
    ShowInfoBox(&window_, TwoPortNeedsNec2(document_.TheAntDef(), line));
    return;
  }
  if ((tag == 2) == NecEngineSelected) {
    show_choice();
    return;
  }
  // The engine left frees what it holds: its solution, with the segment currents of NEC-2.
  if (CalculationEngine* left = IdleEngine()) left->Release();
  document_.DropSolution();
  NecEngineSelected = tag == 2;
  for (QWidget* box : std::initializer_list<QWidget*>{EditDM1, EditSC, EditEC}) box->setEnabled(!NecEngineSelected);
  show_choice();
  // The model keeps its ground: MININEC calculates a real ground as its "Mininec" ground and
  // its run says so; NEC-2 calculates the model's ground again.
  UpdateStartState();  // the other engine checks the model by its own rules
  emit EngineSwitched();
}

// Free space has no height; only a real ground has media to set up.
void CalculationControl::EnableGroundControls(int ground) {
  AntHeight->setEnabled(ground != GroundType::FreeSpace);
  AntHeightLabel->setEnabled(ground != GroundType::FreeSpace);
  GndSetBtn->setEnabled(ground >= GroundType::Mininec);
}

bool CalculationControl::ValidateModel() {
  // A model whose run is current was checked by that run.
  const ANTDEF& model = document_.TheAntDef();
  const int line = EnabledTwoPort(model);
  if (document_.ResultsAreCurrent() || (line >= 0 && !NecEngineSelected)) {
    if (!document_.ResultsAreCurrent()) MessageLog->appendPlainText(TwoPortNeedsNec2(model, line));
    UpdateStartState();
    return StartEnabled();
  }
  // The check with its log gives Start its verdict: the log lines went to the message log as
  // they were written; a refusal is Start's to show, the notices follow it.
  MemoLog memo(MessageLog);
  const PrepareOutcome prepared =
      CheckPreparation(EngineHost{&memo, nullptr, nullptr}, document_.JobSettings().CalcLog != 0);
  start_check_wait_.Stop();
  check_owed_ = false;
  ShowNotes(prepared.Notes);  // before the verdict, whose reason stays the memo's last line
  ShowCheckedVerdict(RefusalOf(prepared));
  for (const std::string& notice : DiagnosticTexts(prepared.Diagnostics, DiagnosticSeverity::Notice))
    ShowInfoBox(nullptr, QString::fromStdString(notice));
  return StartEnabled();
}

PrepareOutcome CalculationControl::CheckPreparation(const EngineHost& host, bool calc_log) {
  // The model as Start hands it to the engine, readied as Start readies it. The copies and the
  // engine are kept for the next check, which then allocates nothing.
  if (!check_model_) check_model_ = std::make_unique<ANTDEF>();
  if (!check_wires_) check_wires_ = std::make_unique<CRealWires>();
  // A record no segment number places (its wire not calculated) is named before anything runs.
  if (const std::vector<ParkedRecord>& unplaced = document_.UnplacedRecords(); !unplaced.empty()) {
    PrepareOutcome refused;
    refused.Refusal = unplaced.front().text;
    return refused;
  }
  *check_model_ = document_.TheAntDef();
  *check_wires_ = document_.TheRealWires();
  const EngineKind kind = ChosenEngine();
  if (std::string refusal = ReadyModelForRun(*check_model_, *check_wires_, RealWiresForRun::AsBuilt);
      !refusal.empty()) {
    PrepareOutcome refused;
    refused.Refusal = std::move(refusal);
    return refused;
  }
  if (!check_engine_ || check_engine_->Kind() != kind) check_engine_ = MakeCalculationEngine(kind);
  // On the window's thread: a preparation is quick (no matrix).
  ++model_checks_;
  return check_engine_->Prepare(
      {check_model_.get(), check_wires_.get(), calc_log, nullptr, document_.User(), document_.RunSettings().MaxPulses},
      host);
}

std::string CalculationControl::StartRefusal() {
  const ANTDEF& model = document_.TheAntDef();
  if (const int line = EnabledTwoPort(model); line >= 0 && !NecEngineSelected)
    return TwoPortNeedsNec2(model, line).toStdString();
  // Without a log: the check writes nowhere.
  return RefusalOf(CheckPreparation(EngineHost{}, false));
}

void CalculationControl::ShowNotes(const std::vector<std::string>& notes) {
  for (const std::string& note : notes) AntMemo->appendPlainText(QString::fromStdString(note));
}

void CalculationControl::UpdateStartState() {
  if (!CalcRunning) document_.JoinCommand();
  if (!CalcRunning && document_.AwaitsCommandEnd()) {
    start_check_wait_.Stop();
    check_owed_ = true;  // checked when the user's command ends
    return;
  }
  ShowStartState();
}

void CalculationControl::ShowStartState() {
  start_check_wait_.Stop();
  if (CalcRunning) {
    CalTrgBtn->setEnabled(true);  // Start is Stop
    CalTrgBtn->setToolTip({});
    return;
  }
  check_owed_ = false;
  if (VerdictHolds()) {
    ShowStartVerdict(verdict_);  // again after a run, which showed Stop
    return;
  }
  ShowCheckedVerdict(StartRefusal());
}

bool CalculationControl::StartEnabled() {
  if (check_owed_) ShowStartState();
  return CalcRunning || verdict_.Pressable();
}

void CalculationControl::ShowCheckedVerdict(const std::string& refusal) {
  ShowStartVerdict(refusal.empty() ? StartVerdict{StartVerdict::Kind::Runs, {}}
                                   : StartVerdict{StartVerdict::Kind::Refused, QString::fromStdString(refusal)});
  checked_with_ = CheckedWith{ChosenEngine(), document_.RunSettings().MaxPulses};
}

bool CalculationControl::VerdictHolds() const {
  return checked_with_ && verdict_.kind != StartVerdict::Kind::Pending && checked_with_->engine == ChosenEngine() &&
         checked_with_->max_pulses == document_.RunSettings().MaxPulses;
}

void CalculationControl::PutOffStartCheck() {
  start_check_wait_.Start();  // each key puts it off again
  if (!CalcRunning) ShowStartVerdict({StartVerdict::Kind::Pending, {}});
}

void CalculationControl::EndStartCheckWait() {
  if (start_check_wait_.IsActive()) UpdateStartState();
}

void CalculationControl::ShowStartVerdict(StartVerdict verdict) {
  CalTrgBtn->setEnabled(verdict.Pressable());
  CalTrgBtn->setToolTip(verdict.kind == StartVerdict::Kind::Pending ? QString(kStartCheckPendingHint) : verdict.reason);
  // A check that waits leaves the memo as the last verdict left it.
  if (verdict.kind != StartVerdict::Kind::Pending && verdict.reason != memo_reason_) {
    // The reason shown so far goes, when it is still the memo's last line (a run or a new
    // wire summary has replaced it otherwise).
    const QTextBlock last = AntMemo->document()->lastBlock();
    if (!memo_reason_.isEmpty() && last.text() == memo_reason_) {
      QTextCursor cursor(last);
      cursor.select(QTextCursor::BlockUnderCursor);
      cursor.removeSelectedText();
    }
    memo_reason_ = verdict.reason;
    if (!memo_reason_.isEmpty()) AntMemo->appendPlainText(memo_reason_);
  }
  verdict_ = std::move(verdict);
}

void CalculationControl::DoFreqChange(QObject* sender) {
  if (!host_.FormShownFlag() || Refilling) return;
  const ANTDEF& model = document_.TheAntDef();
  // A ground the user clicked and the box does not keep is explained once the change is made.
  QString refused;
  if (sender == CalcSel && !NecEngineSelected && CalcSel->checkedId() > kMaxMininecGround) {
    refused = MininecGroundRefused(CalcSel->checkedId());
    CalcSel->button(kMaxMininecGround)->setChecked(true);
  }
  const std::optional<double> height =
      sender == AntHeight ? std::optional<double>(PlainNumber(AntHeight->currentText()).value_or(0.0)) : std::nullopt;
  int ground = std::max(CalcSel->checkedId(), 0);
  // NEC-2 calculates a wire on the ground plane only over the ground kind of the MININEC kind:
  // a real ground clicked for such an antenna is refused, and says why. A ground the model
  // holds stays through a new height or frequency; the run over the "Mininec" kind says so.
  if (sender == CalcSel && NecEngineSelected && (ground == GroundType::RealFast || ground == GroundType::RealSN) &&
      model.GroundedWire != 0) {
    const QSignalBlocker quiet(CalcSel);
    CalcSel->button(GroundType::Mininec)->setChecked(true);
    refused = RealGroundRefused(ground);
    ground = GroundType::Mininec;
  }
  const int material = MaterialSel->currentIndex();
  if (sender == MaterialSel && material == kUserMaterial && !UserMaterialGiven(document_.User())) {
    // A user material without values is asked for first; Cancel puts the box back to the
    // material chosen before, which then stays the model's.
    emit UserMaterialAsked();
    if (!UserMaterialGiven(document_.User()) || MaterialSel->currentIndex() != kUserMaterial) return;
  }
  const std::optional<double> frequency =
      sender == DoFreq ? PlainNumber(DoFreq->currentText()) : std::optional<double>();
  // The placement on the ground follows every change. The real wires are built again for a new
  // frequency only, whose summary names it: as geometry when it changed their segmentation.
  // A value typed key by key is one edit for the places of the records (ModelChange::kKeyed).
  const ModelChangeKinds keyed = KeyedKinds();
  document_.Change(ModelChange::kRunSettings | keyed, [&](ANTDEF& edited) -> ModelChangeKinds {
    if (height) edited.Env.AntHeight = *height;
    edited.Env.GroundType = ground;
    if (sender == MaterialSel) edited.Env.Material = material;
    if (!frequency || !(*frequency > 0.0)) return 0;
    const bool new_frequency = edited.CalcFrequency != *frequency;
    edited.CalcFrequency = *frequency;
    const std::vector<std::int32_t> before = SegmentationOf(edited);
    edited.AutoSegment();
    if (SegmentationOf(edited) != before) return ModelChange::kGeometry;
    return new_frequency ? ModelChange::kRealWiresShown : 0;
  });
  EnableGroundControls(ground);
  if (!refused.isEmpty()) ShowInfoBox(&window_, refused);
  // An antenna below the ground can be calculated only in free space: the check that follows
  // the change decides that again.
}

void CalculationControl::FreqChange() {
  if (Refilling) return;
  const std::optional<double> frequency = PlainNumber(Freq->currentText());
  if (!frequency || !(*frequency > 0.0) || *frequency == document_.TheAntDef().DesignFrequency) return;
  const ModelChangeKinds keyed = KeyedKinds();
  document_.Change(ModelChange::kRunSettings | keyed, [&](ANTDEF& model) {
    model.SetDesignFrequency(*frequency);
    if (model.HorizontalStackCount == 1 && model.VerticalStackCount == 1)
      model.HorizontalStackSpacing = model.VerticalStackSpacing = model.Wavelength;
  });
  {
    const RefillScope refill(Refilling);
    DoFreq->setEditText(Freq->currentText());
  }
  if (host_.FormShownFlag()) DoFreqChange(DoFreq);
}

void CalculationControl::EditDM1Change(int tag) {
  if (Refilling) return;
  QComboBox* const boxes[] = {EditDM1, EditDM2, EditSC, EditEC};
  if (tag < 1 || tag > 4) return;
  const std::optional<double> value = PlainNumber(boxes[tag - 1]->currentText());
  if (!value || !(*value > -1e9 && *value < 1e9)) return;
  const ANTDEF& model = document_.TheAntDef();
  const int whole = static_cast<int>(*value);
  // A value outside the model's range changes nothing; the box shows the value held when
  // the edit ends.
  switch (tag) {
    case 1:
      if (DM1Allowed(whole) && whole != model.DM1)
        document_.Change(ModelChange::kRunSettings, [whole](ANTDEF& edited) { edited.DM1 = whole; });
      break;
    case 2:
      if (DM2Allowed(whole) && whole != model.DM2) {
        const ModelChangeKinds keyed = KeyedKinds();
        document_.Change(ModelChange::kRunSettings | ModelChange::kGeometry | keyed, [this, whole](ANTDEF& edited) {
          edited.DM2 = whole;
          edited.AutoSegment();
        });
      }
      break;
    case 3:
      if (SCAllowed(*value) && *value != model.SC)
        document_.Change(ModelChange::kRunSettings, [&value](ANTDEF& edited) { edited.SC = *value; });
      break;
    case 4:
      if (ECAllowed(whole) && whole != model.EC)
        document_.Change(ModelChange::kRunSettings, [whole](ANTDEF& edited) { edited.EC = whole; });
      break;
  }
}

void CalculationControl::ZCBChange() {
  if (Refilling) return;
  const std::optional<double> value = PlainNumber(ZCB->currentText());
  if (!value || !(*value > 0.0) || static_cast<float>(*value) == document_.TheAntDef().Env.Z0R) return;
  // The reference of the SWR is kept with the model; the run computes the SWR with it.
  document_.Change(ModelChange::kReference, [&value](ANTDEF& model) { model.Env.Z0R = static_cast<float>(*value); });
}

void CalculationControl::EtwkCBClick() {
  const std::int32_t kernel = EtwkCB->isChecked() ? kExtendedKernel : kThinWireKernel;
  if (kernel == document_.TheAntDef().Env.KernelFlag) return;
  // The flag is stored with the model, and earlier results were computed with the other kernel.
  // The kernel changes how a segment is calculated, not how many a wire has: a deck's own
  // segment counts stay.
  document_.Change(ModelChange::kRunSettings, [kernel](ANTDEF& model) { model.Env.KernelFlag = kernel; });
}

void CalculationControl::FollowDocument() {
  document_subscription_ = document_.Observe([this](const DocumentChange& change) { ModelChanged(change); });
}

// The control's side of a change of the model: the summary of the wires when they were built
// again for the memo, and Start's verdict on the model as it now is: at once, or for a value
// typed key by key when its edit ends or the keys pause.
void CalculationControl::ModelChanged(const DocumentChange& change) {
  if (change.Has(ModelChange::kCommandEnded)) {  // the command's one check, when a change asked for it
    if (check_owed_) ShowStartState();
    return;
  }
  ShowMaterialHint();                        // the user material's values may have changed
  if (change.Has(ModelChange::kReplaced)) {  // what was typed and replaced belonged to another model
    edit_starts_.clear();
  }
  if (change.Has(ModelChange::kGeometry | ModelChange::kRealWiresShown | ModelChange::kReplaced))
    ShowWireSummary(QString::fromStdString(document_.WireSummary().Text(LineBreak::Lf)).trimmed());
  ShowNotes(change.notes);  // records on tag 0 that went with their wires
  if ((change.kinds & ~kBesideTheVerdict) == 0) return;
  checked_with_.reset();  // the verdict shown was taken from the model before
  if (CommandScope::TypedKeyUnderWay())
    PutOffStartCheck();
  else
    UpdateStartState();
}

}  // namespace vorlix
