// The controls of the calculation page (engine memo, design frequency, reference
// impedance, material, segmentation, ground, kernel), the Start button's panel, the engine
// switch with the calculation frequency and the added height on the bottom panel, with their
// items, texts and hints, and the numeric key filter; the copying between them and the model.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/calculation/calculation_control.h"
#include "app/calculation/calculation_host.h"
#include "app/shared/plain_number.h"
#include "app/shared/refill_scope.h"
#include "model/document/document.h"
#include "model/program/frequency_list.h"
#include "model/records/antdef.h"
#include "model/records/materials.h"
#include "model/records/run_frequency.h"
#include "model/records/segmentation_limits.h"
#include "model/text/text_table.h"
#include "platform/core/number_text.h"
#include "platform/gui/box_note.h"
#include "platform/gui/drop_down_double_click.h"
#include "platform/gui/number_drop_down.h"
#include "platform/gui/typed_keys.h"

namespace vorlix {
namespace {

QComboBox* MakeListBox(QWidget* parent, const char* name, std::initializer_list<const char*> items, const char* text,
                       const char* hint) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  for (const char* item : items) box->addItem(item);
  box->setEditText(text);
  if (*hint) box->setToolTip(hint);
  return box;
}

// A caption above a box with its unit on the right.
QWidget* LabelledColumn(QWidget* parent, const char* caption, QComboBox* box, const char* unit) {
  auto* column = new QWidget(parent);
  auto* grid = new QGridLayout(column);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(1);
  auto* label = new QLabel(caption, column);
  label->setObjectName("label");
  grid->addWidget(label, 0, 0, 1, 2);
  box->setParent(column);
  grid->addWidget(box, 1, 0);
  grid->addWidget(new QLabel(unit, column), 1, 1);
  return column;
}

QComboBox* MakeNumberBox(QWidget* parent, const char* text, const char* hint) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setEditText(text);
  box->setToolTip(hint);
  box->setMinimumContentsLength(7);
  return box;
}

std::optional<double> BoxNumber(const QComboBox* box) { return PlainNumber(box->currentText()); }

// The segmentation boxes take whole numbers; a fraction is cut off (800.9 is 800).
std::optional<int> BoxWholeNumber(const QComboBox* box) {
  const std::optional<double> value = BoxNumber(box);
  if (!value || !(*value > -1e9 && *value < 1e9)) return std::nullopt;
  return static_cast<int>(*value);
}

QString NumberText(double value) { return QString::fromStdString(FormatText("%.15g", value)); }

constexpr const char* kGroundItems[] = {"Free space", "Perfect", "Mininec", "Real fast", "Real S/N"};

}  // namespace

QWidget* CalculationControl::CreateStartPanel(QWidget* parent) {
  StCalcPan = new QWidget(parent);
  auto* start_layout = new QHBoxLayout(StCalcPan);
  // Its two captions are the halves of the text table's "Start/Stop".
  const std::string_view start_caption = StartStopCaption(ProgramTextTable(), false);
  CalTrgBtn =
      new QPushButton(QString::fromUtf8(start_caption.data(), static_cast<qsizetype>(start_caption.size())), StCalcPan);
  CalTrgBtn->setObjectName("CalTrgBtn");
  CalTrgBtn->setEnabled(false);
  start_layout->addWidget(CalTrgBtn);
  return StCalcPan;
}

void CalculationControl::CreateCalculationPage(QWidget* page) {
  auto* layout = new QGridLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);

  AntMemo = new QPlainTextEdit(page);
  AntMemo->setObjectName("AntMemo");
  AntMemo->setReadOnly(true);
  AntMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // a warning or an error reads whole
  layout->addWidget(AntMemo, 0, 0, 1, 4);

  layout->addWidget(new QLabel("Design F", page), 1, 0);
  Freq = MakeListBox(page, "Freq", {}, "14.15", "Default frequency");
  layout->addWidget(Freq, 1, 1);
  layout->addWidget(new QLabel("Z (SWR)", page), 1, 2);
  ZCB = MakeListBox(page, "ZCB", {"28", "50", "75", "112", "200", "300", "400", "600"}, "50", "Standard SWR");
  layout->addWidget(ZCB, 1, 3);

  layout->addWidget(new QLabel("Material", page), 2, 0);
  MaterialSel = new QComboBox(page);
  MaterialSel->setObjectName("MaterialSel");
  for (const char* item :
       {"No loss", "Copper", "Aluminium", "Alu-T832", "Alu-T6", "Brass", "P-bronze", "St-Steel", "User material"})
    MaterialSel->addItem(item);
  layout->addWidget(MaterialSel, 2, 1, 1, 3);

  EditDM1 = MakeListBox(page, "EditDM1", {"100", "200", "400", "600", "800", "1500", "3000"}, "800",
                        "DM1: the interval of tapering start (= lambda/DM1)");
  // The lists offer only values the model keeps (DM2 from 40, EC from 2).
  EditDM2 = MakeListBox(page, "EditDM2", {"40", "60", "80", "120", "200", "300", "400", "600"}, "80",
                        "DM2: the interval of tapering end (=lambda/DM2)");
  EditSC = MakeListBox(page, "EditSC", {"1.01", "1.1", "1.3", "1.6", "2.0", "2.5", "3.0"}, "2.0",
                       "SC: the easing parameter (multiplier), 1 < SC <= 3");
  EditEC =
      MakeListBox(page, "EditEC", {"2", "3", "4", "8", "16"}, "2", "EC: the number of segments at tapering-end point");
  layout->addWidget(new QLabel("DM1", page), 3, 0);
  layout->addWidget(EditDM1, 3, 1);
  layout->addWidget(new QLabel("DM2", page), 3, 2);
  layout->addWidget(EditDM2, 3, 3);
  layout->addWidget(new QLabel("SC", page), 4, 0);
  layout->addWidget(EditSC, 4, 1);
  layout->addWidget(new QLabel("EC", page), 4, 2);
  layout->addWidget(EditEC, 4, 3);

  auto* ground = new QGroupBox("Ground", page);
  CalcSelBox = ground;
  auto* ground_layout = new QGridLayout(ground);
  CalcSel = new QButtonGroup(ground);
  for (int i = 0; i < 5; ++i) {
    auto* item = new QRadioButton(kGroundItems[i], ground);
    item->setObjectName(QString("CalcSel%1").arg(i));
    CalcSel->addButton(item, i);
    ground_layout->addWidget(item, i % 3, i / 3);
  }
  CalcSel->button(0)->setChecked(true);
  GndSetBtn = new QPushButton("Setup", ground);
  GndSetBtn->setObjectName("GndSetBtn");
  ground_layout->addWidget(GndSetBtn, 2, 1);
  layout->addWidget(ground, 5, 0, 1, 4);

  EtwkCB = new QCheckBox("ETWK", page);
  EtwkCB->setObjectName("EtwkCB");
  EtwkCB->setToolTip("Extended thin wire kernel (only NEC)");
  AutosegCB = new QCheckBox("Autoseg.", page);
  AutosegCB->setObjectName("AutosegCB");
  AutosegCB->setToolTip("Autosegmentation");
  AutosegCB->setChecked(true);
  layout->addWidget(EtwkCB, 6, 0, 1, 2);
  layout->addWidget(AutosegCB, 6, 2, 1, 2);
  layout->setRowStretch(0, 1);
}

// The bottom panel, left of the zoom bars: the calculation frequency, the engine switch
// and the added height, each a narrow column so the window still fits small screens.
void CalculationControl::CreateEngineControls(QWidget* panel) {
  DoFreq = MakeNumberBox(panel, "14.15", "Current frequency");
  DoFreq->setObjectName("DoFreq");
  auto* layout = qobject_cast<QHBoxLayout*>(panel->layout());
  layout->addWidget(LabelledColumn(panel, "F of calculation", DoFreq, "MHz"));

  auto* engines = new QWidget(panel);
  auto* engine_column = new QVBoxLayout(engines);
  engine_column->setContentsMargins(0, 0, 0, 0);
  engine_column->setSpacing(0);
  MinNRB = new QRadioButton("MININEC", engines);
  MinNRB->setObjectName("MinNRB");
  MinNRB->setChecked(true);
  NcRB = new QRadioButton("NEC-2", engines);
  NcRB->setObjectName("NcRB");
  Nec4RB = new QRadioButton("NEC-4", engines);
  Nec4RB->setEnabled(false);
  auto* group = new QButtonGroup(engines);
  for (QRadioButton* button : {MinNRB, NcRB, Nec4RB}) {
    group->addButton(button);
    engine_column->addWidget(button);
  }
  layout->addWidget(engines);

  AntHeight = MakeListBox(panel, "AntHeight",
                          {"0",  "3",  "5",  "7",  "10", "12", "15", "16", "17", "18", "19", "20", "21", "22",
                           "23", "24", "25", "28", "30", "35", "40", "45", "50", "60", "70", "80", "90", "100"},
                          "0", "This value add automaticaly to all Z-coordinate");
  AntHeight->setMinimumContentsLength(4);
  QWidget* height = LabelledColumn(panel, "Add Height", AntHeight, "m");
  AntHeightLabel = height->findChild<QLabel*>("label");
  layout->addWidget(height);
}

void CalculationControl::ConnectCalculationControls() {
  connect(CalTrgBtn, &QPushButton::clicked, this, [this] { CalTrgBtnClick(); });
  connect(MinNRB, &QRadioButton::clicked, this, [this] { NECRBClick(1); });
  connect(NcRB, &QRadioButton::clicked, this, [this] { NECRBClick(2); });
  // A value typed into a box (the line edit modified by the user) is reported key by key; one
  // chosen from its list at once. An edit with a key the rule refused reports nothing: its text
  // is not what was typed, and its end puts back the value in use.
  const auto report = [](const QComboBox* box, const std::function<void()>& change) {
    if (KeysRefusedNote(box->lineEdit()).isEmpty()) ReportBoxValue(*box->lineEdit(), change);
  };
  connect(DoFreq, &QComboBox::editTextChanged, this,
          [this, report] { report(DoFreq, [this] { DoFreqChange(DoFreq); }); });
  connect(AntHeight, &QComboBox::editTextChanged, this,
          [this, report] { report(AntHeight, [this] { DoFreqChange(AntHeight); }); });
  connect(MaterialSel, &QComboBox::currentIndexChanged, this, [this] {
    ShowMaterialHint();
    DoFreqChange(MaterialSel);
  });
  connect(CalcSel, &QButtonGroup::idClicked, this, [this] { DoFreqChange(CalcSel); });
  connect(Freq, &QComboBox::editTextChanged, this, [this, report] { report(Freq, [this] { FreqChange(); }); });
  const std::pair<QComboBox*, int> segmentation[] = {{EditDM1, 1}, {EditDM2, 2}, {EditSC, 3}, {EditEC, 4}};
  for (const auto& [box, tag] : segmentation) {
    connect(box, &QComboBox::editTextChanged, this,
            [this, report, box, tag] { report(box, [this, tag] { EditDM1Change(tag); }); });
  }
  connect(ZCB, &QComboBox::editTextChanged, this, [this, report] { report(ZCB, [this] { ZCBChange(); }); });
  connect(EtwkCB, &QCheckBox::clicked, this, [this] { EtwkCBClick(); });
  connect(GndSetBtn, &QPushButton::clicked, this, &CalculationControl::GroundSetupAsked);
  MaterialSel->installEventFilter(this);
  OnDropDownDoubleClick(MaterialSel, [this] { emit UserMaterialCommandAsked(); });
  // Digits and one decimal point, however they come (typed, pasted, dropped); a minus sign
  // only for the added height, which may lower an antenna as well as lift it.
  for (QComboBox* box : {DoFreq, AntHeight, EditSC, Freq, EditDM2, EditDM1, EditEC, ZCB}) {
    MakeNumberDropDown(box, box == AntHeight ? NumericEdit::Keys::Signed : NumericEdit::Keys::Unsigned);
    // The value in use as the user begins to type: a value refused when the edit ends puts it
    // back (the key raises this before the box's change takes the text).
    connect(box->lineEdit(), &QLineEdit::textEdited, this,
            [this, box] { edit_starts_.try_emplace(box, HeldValue(box)); });
    OnEditEnded(box, this, [this, box] { ShowHeldValue(box); });
  }
}

bool CalculationControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MaterialSel) {
    // Typed characters are refused (keys without text still move the focus and the list).
    if (event->type() == QEvent::KeyPress) return !static_cast<QKeyEvent*>(event)->text().isEmpty();
  }
  return QObject::eventFilter(watched, event);
}

void CalculationControl::FillFrequencyLists() {
  for (const char* frequency : kFrequencyList) {
    Freq->addItem(frequency);
    DoFreq->addItem(frequency);
  }
  Freq->setEditText("14.15");
  DoFreq->setEditText("14.15");
}

void CalculationControl::CreateMessageLog(QWidget* parent) {
  MessageLog = new QPlainTextEdit(parent);
  MessageLog->setObjectName("MessageLog");
  MessageLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  MessageLog->setReadOnly(true);
  MessageLog->setGeometry(181, 52, 520, 200);
  MessageLog->hide();
}

void CalculationControl::PlaceMessageLog(int point_size, const QPoint& at) {
  QFont log_font = MessageLog->font();
  if (point_size > 0) log_font.setPointSize(point_size);
  MessageLog->setFont(log_font);
  MessageLog->move(at);
}

void CalculationControl::SwitchEngine(int tag) {
  (tag == 2 ? NcRB : MinNRB)->setChecked(true);
  NECRBClick(tag);
}

void CalculationControl::ChooseNecEngine() {
  if (!NcRB->isChecked()) NcRB->click();
}

void CalculationControl::SetRunFrequencyText(std::string_view text) {
  const RefillScope refill(Refilling);
  DoFreq->setEditText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void CalculationControl::ShowModelValues(const ANTDEF& model) {
  Freq->setEditText(NumberText(model.DesignFrequency));
  // The frequency typed for the run stays through edits of the wires.
  DoFreq->setEditText(NumberText(RunFrequency(model)));
  EditDM1->setEditText(QString::number(model.DM1));
  EditDM2->setEditText(QString::number(model.DM2));
  EditEC->setEditText(QString::number(model.EC));
  EditSC->setEditText(NumberText(model.SC));
  ZCB->setEditText(NumberText(model.Env.Z0R));
  const int ground = std::clamp(model.Env.GroundType, 0, 4);
  CalcSel->button(ground)->setChecked(true);
  EnableGroundControls(ground);
  AntHeight->setEditText(NumberText(model.Env.AntHeight));
  MaterialSel->setCurrentIndex(std::clamp(model.Env.Material, 0, MaterialSel->count() - 1));
}

double CalculationControl::HeldValue(const QComboBox* box) const {
  const ANTDEF& model = document_.TheAntDef();
  if (box == ZCB) return model.Env.Z0R;
  if (box == Freq) return model.DesignFrequency;
  if (box == DoFreq) return RunFrequency(model);
  if (box == AntHeight) return model.Env.AntHeight;
  if (box == EditDM1) return model.DM1;
  if (box == EditDM2) return model.DM2;
  if (box == EditSC) return model.SC;
  return model.EC;
}

// What a box takes, in the words of its refusal note; empty when it takes every number (the
// added height).
QString CalculationControl::BoxRange(const QComboBox* box, double value) const {
  const auto whole = [value] { return static_cast<double>(static_cast<int>(value)); };
  const bool in_range = std::fabs(value) < 1e9;
  if ((box == Freq || box == DoFreq) && !(value > 0.0)) return "a frequency is above 0 MHz";
  if (box == ZCB && !(value > 0.0)) return "the impedance of the SWR is above 0 Ohm";
  if (box == EditDM1 && !(in_range && DM1Allowed(whole()))) return QString("DM1 is %1 or more").arg(kMinDM1);
  if (box == EditDM2 && !(in_range && DM2Allowed(whole()))) return QString("DM2 is %1 or more").arg(kMinDM2);
  if (box == EditEC && !(in_range && ECAllowed(whole()))) return QString("EC is %1 to %2").arg(kMinEC).arg(kMaxEC);
  if (box == EditSC && !SCAllowed(value)) return QString("SC is above 1 and at most %1").arg(kMaxSC);
  return {};
}

// The end of the user's edit of a box. A number the model takes shows as the model holds it
// (a whole number cut, a float rounded). A text the model refuses (no number, out of the
// model's range, or not what was typed: a key the box refused, "e" of "1e30") gives way to
// the value in use when the edit began, which the model keeps (or takes back from the
// shorter numbers typed on the way: "999" of "99999"), and a note says why.
void CalculationControl::ShowHeldValue(QComboBox* box) {
  const auto start = edit_starts_.find(box);
  const std::optional<double> begun =
      start != edit_starts_.end() ? std::optional<double>(start->second) : std::optional<double>();
  if (start != edit_starts_.end()) edit_starts_.erase(start);
  const QString typed = box->currentText();
  const std::optional<double> shown = BoxNumber(box);
  QString refusal = shown ? BoxRange(box, *shown) : QString("the box takes a number");
  if (box == AntHeight) refusal.clear();  // a height that is no number is 0
  if (const QString keys = KeysRefusedNote(box->lineEdit()); !keys.isEmpty()) refusal = keys;
  if (!refusal.isEmpty() && begun && *begun != HeldValue(box)) {
    const RefillScope keys(TakingBack);  // the end of the typed edit, whose places it keeps
    box->setEditText(NumberText(*begun));
  }
  const double held = HeldValue(box);
  // The reference impedance is kept as a float.
  const bool same = box == ZCB ? shown && static_cast<float>(*shown) == static_cast<float>(held) : shown == held;
  if (!same) SetHeldText(box, held);
  if (!refusal.isEmpty())
    ShowBoxNote(box, QString("\"%1\" was not taken: %2; the model keeps %3.").arg(typed, refusal, box->currentText()));
  document_.EndTypedEdit();  // the next value typed is an edit of its own
}

void CalculationControl::SetHeldText(QComboBox* box, double held) {
  const RefillScope refill(Refilling);
  box->setEditText(NumberText(held));
}

void CalculationControl::ShowKernel(std::int32_t kernel_flag) { EtwkCB->setChecked(kernel_flag == kExtendedKernel); }

int CalculationControl::MaterialIndex() const { return MaterialSel->currentIndex(); }

void CalculationControl::ChooseMaterial(int material) { MaterialSel->setCurrentIndex(material); }

void CalculationControl::ShowMaterialHint() {
  MaterialSel->setToolTip(QString::fromStdString(MaterialHint(MaterialSel->currentIndex(), document_.User())));
}

void CalculationControl::ShowWireSummary(const QString& text) {
  AntMemo->setPlainText(text);
  if (const std::string replaced = ReplacedCountsLine(document_.ReplacedCounts(), document_.TheAntDef());
      !replaced.empty())
    AntMemo->appendPlainText(QString::fromStdString(replaced));
  if (!document_.MovedLoadRanges().Empty())
    AntMemo->appendPlainText(QString::fromStdString(document_.MovedLoadRanges().Line()));
  if (!memo_reason_.isEmpty()) AntMemo->appendPlainText(memo_reason_);  // it stays the last line
}

bool CalculationControl::ReadControlValues() {
  while (!edit_starts_.empty()) ShowHeldValue(edit_starts_.begin()->first);
  const std::optional<ControlValues> values = ControlValuesShown(host_.ModelNameShown());
  if (!values) return false;
  document_.Change(ModelChange::kRunSettings | ModelChange::kName,
                   [&values](ANTDEF& model) { return ApplyControlValues(model, *values); });
  return true;
}

std::optional<ControlValues> CalculationControl::ControlValuesShown(std::string name) {
  const std::optional<double> design = BoxNumber(Freq);
  const std::optional<double> run = BoxNumber(DoFreq);
  const std::optional<int> dm1 = BoxWholeNumber(EditDM1);
  const std::optional<int> dm2 = BoxWholeNumber(EditDM2);
  const std::optional<int> ec = BoxWholeNumber(EditEC);
  const std::optional<double> sc = BoxNumber(EditSC);
  if (!design || *design < 0.0 || !run || !(*run > 0.0) || !dm1 || !DM1Allowed(*dm1) || !dm2 || !DM2Allowed(*dm2) ||
      !ec || !ECAllowed(*ec) || !sc || !SCAllowed(*sc))
    return std::nullopt;

  std::optional<double> height = BoxNumber(AntHeight);
  if (!height) {
    // The one fallback: a height that is no number is 0, and the box says so.
    height = 0.0;
    const QSignalBlocker quiet(AntHeight);
    AntHeight->setEditText("0");
  }
  return ControlValues{std::move(name),
                       *design,
                       *run,
                       *dm1,
                       *dm2,
                       *ec,
                       *sc,
                       std::max(CalcSel->checkedId(), 0),
                       *height,
                       MaterialSel->currentIndex()};
}

}  // namespace vorlix
