#pragma once
// The calculation control: the engines, Start/Stop and the run, the controls of the
// calculation page and the engine switch, and the engine-busy state. It works on the
// document it is given (a run's results go into it) and asks the window for the little
// rest through CalculationHost. The other parts reach it through its narrow interfaces (the
// engine choice, Start, the boxes the edit commands use, the busy state and the engine shelf);
// the dialogs its buttons open are the edit commands', asked for by its signals. Its
// implementation:
//   calculation_control.cpp  Start/Stop, the window lock, the model check, the settings handlers
//   calculation_page.cpp     the controls of the calculation page and the engine switch, and
//                            copying their values to and from the model
#include <QObject>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/calculation/calculation_boxes.h"
#include "app/calculation/engine_busy.h"
#include "app/calculation/engine_choice.h"
#include "app/calculation/engine_shelf.h"
#include "app/calculation/start_command.h"
#include "app/calculation/start_verdict.h"
#include "engine/calculation_engine.h"
#include "model/document/document.h"
#include "model/program/control_values.h"
#include "model/wires/own_segment_counts.h"
#include "platform/core/command_scope.h"
#include "platform/gui/one_shot_timer.h"
#include "platform/gui/typed_keys.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPoint;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vorlix {

class CalculationHost;
class EditEndWatch;
class EngineCallRunner;
struct ANTDEF;

class CalculationControl : public QObject, public EngineChoice, public StartCommand, public CalculationBoxes {
  Q_OBJECT
 public:
  // `refilling` is the window's flag set while its controls are filled from the model;
  // `make_engine` makes the engines the calls borrow. The control is a child of `window` on
  // its object tree, where it can be found by its name; its owner ends it before the window's
  // base class deletes its children.
  CalculationControl(Document& document, CalculationHost& host, QWidget& window, bool& refilling,
                     EngineMaker make_engine);
  ~CalculationControl() override;

  // --- construction, in the window's order ---
  void CreateCalculationPage(QWidget* page);
  // The panel of the Start button, which stays usable while the window is locked.
  QWidget* CreateStartPanel(QWidget* parent);
  // The calculation frequency, the engine switch and the added height on the bottom panel.
  void CreateEngineControls(QWidget* panel);
  void FillFrequencyLists();
  // The hidden log that the engines' model checks write into.
  void CreateMessageLog(QWidget* parent);
  void ConnectCalculationControls();
  // The run's progress is shown over `view`, in its lower left corner.
  void ConnectStartRunner(QWidget* view);
  // From now on the control follows the document's changes (its controls exist).
  void FollowDocument();

  // --- handlers ---
  void CalTrgBtnClick() override;
  void NECRBClick(int tag);
  // The model check after a model was opened: the chosen engine's preparation of a copy of
  // the model (its notices shown, its lines in the message log), then Start's state. True
  // when Start can be pressed.
  bool ValidateModel();
  void DoFreqChange(QObject* sender);
  void FreqChange();
  void EditDM1Change(int tag);
  void ZCBChange();
  void EtwkCBClick();

  // --- the engines and the run's state ---
  // The engine the user chose. The window reaches either only through CalculationEngine,
  // and only while it is idle: an engine call (Start, the 3-D grid, the near field) borrows
  // its engine from the shelf for as long as it runs.
  EngineKind ChosenEngine() const override { return NecEngineSelected ? EngineKind::Nec2 : EngineKind::Mininec; }
  EngineShelf& Engines() { return engines_; }
  // The engine of the kind, or the chosen one, while no call holds it; else null (busy).
  CalculationEngine* IdleEngine(EngineKind kind) { return engines_.IdleEngine(kind); }
  CalculationEngine* IdleEngine() { return IdleEngine(ChosenEngine()); }
  EngineBusyState& EngineBusy() { return engine_busy_; }
  bool RefuseWhileBusy() const { return engine_busy_.IsBusy(); }
  bool CalculationRunning() const { return CalcRunning; }
  // Ends a Start call whose runner was abandoned: its busy scope and copies go.
  void DropStartCall();

  // --- Start's verdict ---
  // The one place that decides Start's verdict, now: Start can be pressed when the chosen
  // engine's check of the model passes (and always while a run goes on, as Stop). When it
  // cannot, the reason is Start's tool tip and the last line of the engine memo; both go when
  // the model is mended. Every change of the model that can move it is followed by it at once
  // (a command of several changes, once at its end), but for a value typed key by key: its
  // check waits for the edit's end (Enter, the focus leaving) or a pause of kStartCheckDelayMs
  // in the keys, and Start stays pressable meanwhile. A check runs only when something it reads
  // has changed since the verdict shown: the model as the engines take it, the chosen engine or
  // MININEC's pulse limit (the document's run settings).
  void UpdateStartState();
  const StartVerdict& Verdict() const { return verdict_; }
  // A check owed to the command under way is made first: the verdict asked for is the model's
  // as it is now.
  bool StartEnabled() override;
  // The model checks so far: engine preparations of the check's copy of the model. One per
  // command or typed value that can move the verdict, none for another; tests count them.
  int ModelChecks() const { return model_checks_; }
  // Longer than the pause between two keys of a value typed at a steady pace, short enough
  // that Start has followed by the time the pointer reaches it.
  static constexpr int kStartCheckDelayMs = 300;

  // --- the controls ---
  // A load chose the engine: the switch shows it and the engine follows (1 MININEC, 2 NEC-2).
  void SwitchEngine(int tag);
  // Only NEC-2 calculates lines and networks.
  void ChooseNecEngine();
  QComboBox* RunFrequencyBox() const { return DoFreq; }
  void SetRunFrequencyText(std::string_view text) override;
  // The model's values into the controls (the window holds the refilling flag).
  void ShowModelValues(const ANTDEF& model);
  void ShowKernel(std::int32_t kernel_flag);
  int MaterialIndex() const override;
  void ChooseMaterial(int material) override;
  // The summary of the calculation wires in the engine memo.
  void ShowWireSummary(const QString& text);
  void ShowNotes(const std::vector<std::string>& notes) override;
  // The values of the controls, with the model's name the window shows; nothing when a box
  // holds a value the model cannot take.
  std::optional<ControlValues> ControlValuesShown(std::string name);
  // An edit of a box under way ends first, as leaving the box ends it (a refused value gives
  // way to the one in use, with its note); then the values go into the model. False (and
  // nothing copied) when a box holds a value the model cannot take.
  bool ReadControlValues() override;
  QLabel* CalculationPhaseLabel() const { return CalcPhase; }
  QProgressBar* CalculationProgressBar() const { return CalcProgress; }
  // The run's phase and bar in the lower left corner of the antenna view, as it is now.
  void PlaceCalculationProgress();
  // The log follows the form's font size and sits over the antenna view.
  void PlaceMessageLog(int point_size, const QPoint& at);

 signals:
  // The user chose the other engine: what the window shows of the engine follows.
  void EngineSwitched();
  // The ground box's "Setup": the ground media dialog.
  void GroundSetupAsked();
  // The user material chosen without values: its dialog, at once (the box goes on from what
  // it left); and a double click on the material box: the edit command of the user material.
  void UserMaterialAsked();
  void UserMaterialCommandAsked();
  // Start commits a wire edit still pending on the wire page first, as its OK button does.
  void PendingWireEditAsked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The end of the user's edit of a number box: the box shows the value the model holds.
  void ShowHeldValue(QComboBox* box);
  // The model's value a number box of the calculation page shows.
  double HeldValue(const QComboBox* box) const;
  // Why the box does not take value; empty when it does.
  QString BoxRange(const QComboBox* box, double value) const;
  void ModelChanged(const DocumentChange& change);
  // The window's lock during every engine call: the engine switch with the rest of the window
  // (Start stays usable as Stop), and the message log black again after it.
  void UstForCalc(bool enable);
  void SetHeldText(QComboBox* box, double held);  // without a change handler
  // The material box's tool tip describes the material chosen.
  void ShowMaterialHint();
  void EnableGroundControls(int ground);
  void ShowDiagnostics(const std::vector<Diagnostic>& diagnostics);
  // The end of every Start call, on the window's thread: whatever the call came to, its
  // outcome is shown, the call ends (its engine goes back) and the window is unlocked.
  void StartFinished();
  void SetStartCaption(bool stop);
  // The chosen engine's preparation of the model as Start would hand it over, on the check's
  // own engine and copies: a check never touches the prepared or solved state of the engines
  // that run.
  PrepareOutcome CheckPreparation(const EngineHost& host, bool calc_log);
  // Why the chosen engine cannot calculate the model as Start would hand it over; empty when
  // it can.
  std::string StartRefusal();
  // The verdict of a check that ran now: shown, and standing until what it read changes.
  void ShowCheckedVerdict(const std::string& refusal);
  // Whether the verdict shown still holds: nothing it was taken from has changed since.
  bool VerdictHolds() const;
  // A typed value's check waits: Start can be pressed meanwhile, and its tool tip says so.
  void PutOffStartCheck();
  // A check put off for a typed value runs now: the edit has ended.
  void EndStartCheckWait();
  // The check, now, of the model as it is; the button shows Stop while a run goes on.
  void ShowStartState();
  void ShowStartVerdict(StartVerdict verdict);
  // A change of the run settings; `own` holds the model's own segment counts before it, which
  // a new frequency's segmentation may replace.

  Document& document_;
  CalculationHost& host_;
  QWidget& window_;
  bool& Refilling;

  // calculation state
  bool NecEngineSelected = false;
  bool CalcRunning = false;
  EngineShelf engines_;  // MININEC and NEC-2, each made on its first use
  // Start's engine call on its worker thread, and what it works on and returns; the
  // control takes the results over when it has ended.
  struct StartCall;
  EngineCallRunner* start_runner_ = nullptr;
  std::shared_ptr<StartCall> start_call_;  // shared: the type is complete only in calculation_control.cpp
  EngineBusyState engine_busy_;
  // The model check's own engine and copies of the model and its real wires.
  std::unique_ptr<CalculationEngine> check_engine_;
  std::unique_ptr<ANTDEF> check_model_;
  std::unique_ptr<CRealWires> check_wires_;
  StartVerdict verdict_;  // as shown: the button, its tool tip and the memo's last line
  // What the verdict shown was checked with; none once the model changed since.
  struct CheckedWith {
    EngineKind engine;
    int max_pulses;
  };
  std::optional<CheckedWith> checked_with_;
  bool check_owed_ = false;  // a check asked for during a user's command
  QString memo_reason_;      // the refusal the memo shows as its last line
  // The model's own segment counts a new frequency replaced: the memo names them below the
  // wire summary, and the next run's memo at its head, once.
  // The value a box held when the user began to type into it, until the edit ends.
  std::map<QComboBox*, double> edit_starts_;
  // A value typed key by key, or taken back at its edit's end, is one edit for the places of
  // the records (ModelChange::kKeyed).
  bool TakingBack = false;
  ModelChangeKinds KeyedKinds() const {
    return CommandScope::TypedKeyUnderWay() || TakingBack ? ModelChange::kKeyed : 0;
  }
  OneShotTimer start_check_wait_;                 // running while a typed value's check waits for a pause
  std::unique_ptr<EditEndWatch> edit_end_watch_;  // goes before what it calls
  int model_checks_ = 0;
  Document::Subscription document_subscription_;

  // controls
  QWidget* StCalcPan = nullptr;
  QPushButton* CalTrgBtn = nullptr;
  QComboBox* Freq = nullptr;
  QComboBox* DoFreq = nullptr;
  QPlainTextEdit* MessageLog = nullptr;
  QPlainTextEdit* AntMemo = nullptr;
  QWidget* CalcProgressPan = nullptr;  // over the antenna view during a Start run
  QLabel* CalcPhase = nullptr;
  QProgressBar* CalcProgress = nullptr;
  QComboBox* ZCB = nullptr;
  QComboBox* MaterialSel = nullptr;
  QComboBox* EditDM1 = nullptr;
  QComboBox* EditDM2 = nullptr;
  QComboBox* EditSC = nullptr;
  QComboBox* EditEC = nullptr;
  QComboBox* AntHeight = nullptr;
  QLabel* AntHeightLabel = nullptr;
  QButtonGroup* CalcSel = nullptr;
  QWidget* CalcSelBox = nullptr;
  QPushButton* GndSetBtn = nullptr;
  QCheckBox* EtwkCB = nullptr;
  QCheckBox* AutosegCB = nullptr;
  QRadioButton* MinNRB = nullptr;
  QRadioButton* NcRB = nullptr;
  QRadioButton* Nec4RB = nullptr;
};

}  // namespace vorlix
