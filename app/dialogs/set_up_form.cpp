/*
 * Builds the options dialog and checks its fields. The constructor fills grouped controls from its
 * own copy of SetupValues. The handlers resize the dialog's font and propose a hairpin jX.
 * StoreFields reads and checks every field before it writes any of them back into that copy. Each
 * numeric field is read as an expression with the DisplayUnit fixed at construction. On the way
 * back, the two rear ranges are packed into one word, the impedance is narrowed to float, and the
 * font offset and pulse count are taken as whole numbers.
 */
#include "app/dialogs/set_up_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "app/dialogs/dialog_fields.h"
#include "model/records/calc_wire.h"
#include "model/records/envdef.h"
#include "model/text/number_format.h"
#include "platform/gui/font_dialog.h"
#include "platform/gui/input_query.h"
#include "platform/gui/number_drop_down.h"
#include "platform/gui/qt_text.h"

namespace vorlix {

namespace {
// The largest rear ranges, in degrees, that StoreFields keeps; a larger whole number is stored as
// 0.
constexpr int kAzimuthRangeLimit = 359;
constexpr int kVerticalRangeLimit = 179;
// The reference impedance is kept as a float; a million kilo-ohm is beyond any feed line.
constexpr double kMaxImpedance = 1e9;
// Below this reference resistance the hairpin calculation proposes this antenna resistance.
constexpr double kLowestProposedResistance = 50.0;

// Lets a whole-number reading pass through CheckField, which works on doubles; no value stays no
// value.
std::optional<double> AsNumber(std::optional<int> value) {
  if (!value) return std::nullopt;
  return static_cast<double>(*value);
}

// The list items are only suggestions: the edit text set last is what the field shows first, even
// when it is not among them.
QComboBox* EditableCombo(QWidget* parent, const char* name, const QStringList& items, const QString& text) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  KeepTypedText(combo);
  combo->addItems(items);
  combo->setEditText(text);
  return combo;
}

QLineEdit* Edit(QWidget* parent, const char* name, const QString& text) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

// The hairpin match of an antenna resistance r to the reference resistance r0 (r0 > 0):
// jX = -r0 sqrt(r / r0 - 1) for r above r0, 0 for r equal to r0, none below r0.
std::optional<double> HairpinReactance(double r0, double r) {
  // Example: r0 = 50 and r = 100 give sqrt(100 / 50 - 1) = 1, so jX = -50.
  if (r > r0) return -r0 * std::sqrt(r / r0 - 1.0);
  if (r == r0) return 0.0;
  return std::nullopt;
}
}  // namespace

TSetUpForm::TSetUpForm(QWidget* parent, const QString& font_family, const SetupValues& values, const DisplayUnit& unit)
    : DialogBase(parent, "SetUpForm", font_family, values.FontOffset), values_(values), unit_(unit) {
  setObjectName("TSetUpForm");

  auto* ranges = new QGroupBox("F/B ratio", this);
  auto* ranges_layout = new QGridLayout(ranges);
  // The packed word is split into its two ranges here and rebuilt by PackFrontBackRanges in
  // StoreFields.
  EEditFBR = Edit(ranges, "EEditFBR", QString::number(FrontBackAzimuthRange(values.FrontBackRanges)));
  EEditFBRV = Edit(ranges, "EEditFBRV", QString::number(FrontBackVerticalRange(values.FrontBackRanges)));
  ranges_layout->addWidget(new QLabel("Azimuth", ranges), 0, 0);
  ranges_layout->addWidget(EEditFBR, 0, 1);
  ranges_layout->addWidget(new QLabel("deg", ranges), 0, 2);
  ranges_layout->addWidget(new QLabel("Vertical", ranges), 1, 0);
  ranges_layout->addWidget(EEditFBRV, 1, 1);
  ranges_layout->addWidget(new QLabel("deg", ranges), 1, 2);

  auto* impedance = new QGroupBox("Z0", this);
  auto* impedance_layout = new QGridLayout(impedance);
  EEditRO = EditableCombo(impedance, "EEditRO", {"28", "50", "75", "112", "200", "300", "400", "600"},
                          Text(FloatToText6(values.Z0R)));
  EditJXO = Edit(impedance, "EditJXO", Text(FloatToText6(values.Z0jX)));
  CommaToPointWhileTyping(EEditRO->lineEdit());
  CommaToPointWhileTyping(EditJXO);
  AutojX = new QPushButton("Hairpin match", impedance);
  AutojX->setObjectName("AutojX");
  // Not an auto-default button, so Enter in a field still goes to the dialog's default button
  // instead of starting the hairpin calculation.
  AutojX->setAutoDefault(false);
  impedance_layout->addWidget(new QLabel("R", impedance), 0, 0);
  impedance_layout->addWidget(EEditRO, 0, 1);
  impedance_layout->addWidget(new QLabel("Ohm", impedance), 0, 2);
  impedance_layout->addWidget(new QLabel("jX", impedance), 1, 0);
  impedance_layout->addWidget(EditJXO, 1, 1);
  impedance_layout->addWidget(new QLabel("Ohm", impedance), 1, 2);
  impedance_layout->addWidget(AutojX, 2, 0, 1, 3);

  auto* current = new QGroupBox("Current display", this);
  CurDirCB = new QCheckBox("Specify direction", current);
  CurDirCB->setObjectName("CurDirCB");
  CurDirCB->setChecked(values.CurDir != 0);
  (new QVBoxLayout(current))->addWidget(CurDirCB);

  auto* elevation = new QGroupBox("Elevation angle on far field by free space", this);
  auto* elevation_layout = new QVBoxLayout(elevation);
  // Button ids 0 and 1 are the FixFreeAngle values, so the stored value picks its button directly
  // and checkedId gives it back.
  FreeAngleRG = new QButtonGroup(this);
  int id = 0;
  for (const char* caption : {"auto - maximal radiation", "fixed = 0 deg"}) {
    auto* button = new QRadioButton(caption, elevation);
    FreeAngleRG->addButton(button, id++);
    elevation_layout->addWidget(button);
  }
  // A stored value other than 0 or 1 finds no button and leaves both unchecked.
  if (QAbstractButton* chosen = FreeAngleRG->button(values.FixFreeAngle)) chosen->setChecked(true);

  auto* pulses = new QGroupBox("Maximum pulses", this);
  EditPls = EditableCombo(pulses, "EditPls", {"512", "1024", "2048", "3072", "4096", "8192"},
                          QString::number(values.MaxPulses));
  (new QVBoxLayout(pulses))->addWidget(EditPls);

  auto* fonts = new QGroupBox("Font setup", this);
  auto* fonts_layout = new QGridLayout(fonts);
  EditFont =
      EditableCombo(fonts, "EditFont", {"-3", "-2", "-1", "0", "+1", "+2", "+3"}, QString::number(values.FontOffset));
  FntSpBt = new QPushButton("Font", fonts);
  FntSpBt->setObjectName("FntSpBt");
  FntSpBt->setAutoDefault(false);
  fonts_layout->addWidget(new QLabel("Size", fonts), 0, 0);
  fonts_layout->addWidget(EditFont, 0, 1);
  fonts_layout->addWidget(FntSpBt, 1, 0, 1, 2);

  auto* layout = new QGridLayout(this);
  layout->addWidget(ranges, 0, 0);
  layout->addWidget(impedance, 0, 1);
  layout->addWidget(current, 1, 0);
  layout->addWidget(elevation, 1, 1);
  layout->addWidget(pulses, 2, 0);
  layout->addWidget(fonts, 2, 1);
  layout->addWidget(Buttons(), 3, 0, 1, 2);

  connect(AutojX, &QPushButton::clicked, this, &TSetUpForm::AutojXClick);
  connect(FntSpBt, &QPushButton::clicked, this, &TSetUpForm::FntSpBtClick);
  // The font follows the Size box as it is typed, so the user sees the new size before pressing
  // OK.
  connect(EditFont, &QComboBox::currentTextChanged, this, &TSetUpForm::EditFontChange);
  ScaleToScreen();
}

bool TSetUpForm::Execute() { return exec() == QDialog::Accepted; }

// Example: 2.7 reads as 2. A text that is not a number, or whose whole part lies outside
// kMinDialogFontOffset..kMaxDialogFontOffset, gives the offset the dialog opened with.
int TSetUpForm::ChosenFontOffset() const {
  const std::optional<double> offset = ExpressionValue(EditFont->currentText(), unit_);
  if (!offset) return values_.FontOffset;
  const double whole = std::trunc(*offset);
  if (whole < kMinDialogFontOffset || whole > kMaxDialogFontOffset) return values_.FontOffset;
  return static_cast<int>(whole);
}

// The dialog shows the size its font offset gives to the dialogs that follow.
void TSetUpForm::EditFontChange() {
  QFont sized = font();
  sized.setPointSize(kDialogFontSize + ChosenFontOffset());
  // Typing that leaves the offset unchanged, such as going from "2" to "2.5", returns here, so the
  // layout is not scaled again for every keystroke.
  if (sized.pointSize() == font().pointSize()) return;
  setFont(sized);
  ScaleToScreen();
}

void TSetUpForm::FntSpBtClick() {
  // The chosen face is kept, but its size is replaced by the one from the Size box, so the Font
  // button changes family and style but not size.
  const std::optional<QFont> chosen = ChooseFont(this, font());
  if (!chosen) return;
  QFont sized = *chosen;
  sized.setPointSize(kDialogFontSize + ChosenFontOffset());
  setFont(sized);
  ScaleToScreen();
}

void TSetUpForm::AutojXClick() {
  // Without a positive R0 there is nothing to match against, and the click does nothing.
  const std::optional<double> r0 = ExpressionValue(EEditRO->currentText(), unit_);
  if (!r0 || *r0 <= 0.0) return;
  // The proposal is twice R0, or 50 when R0 is below 50. With R0 = 50 the proposal of 100 gives
  // -50; with R0 = 28 the proposal of 50 gives -28 sqrt(50 / 28 - 1) ≈ -24.82.
  QString answer = *r0 >= kLowestProposedResistance ? Text(FloatToText6(2.0 * *r0)) : "50";
  // If the user cancels the query, jX keeps its text.
  if (!InputQuery(this, "Pellido-Zorva", "", answer)) return;
  const std::optional<double> r = ExpressionValue(answer, unit_);
  const std::optional<double> reactance = r ? HairpinReactance(*r0, *r) : std::nullopt;
  // An unreadable answer, or one below R0, clears jX; an answer equal to R0 writes a plain "0".
  if (!reactance)
    EditJXO->clear();
  else if (*reactance == 0.0)
    EditJXO->setText("0");
  else
    EditJXO->setText(Text(FloatToText6(*reactance)));
}

// Every field is checked before anything is kept. The two ranges keep their own rule: a
// whole number outside 0..359 (0..179) gives 0, as the stored word has always read it.
bool TSetUpForm::StoreFields() {
  // Bounds of plus and minus kAny let CheckField refuse only texts that are not numbers; the real
  // ranges are checked afterwards with their own messages.
  constexpr double kAny = std::numeric_limits<double>::max();
  const std::optional<double> azimuth =
      CheckField(EEditFBR, "Azimuth", AsNumber(WholeExpressionValue(EEditFBR->text(), unit_)), -kAny, kAny);
  if (!azimuth) return false;
  const std::optional<double> vertical =
      CheckField(EEditFBRV, "Vertical", AsNumber(WholeExpressionValue(EEditFBRV->text(), unit_)), -kAny, kAny);
  if (!vertical) return false;
  // R is checked against its range separately so that the message can give the open lower bound.
  const std::optional<double> r =
      CheckField(EEditRO->lineEdit(), "Z0 R", ExpressionValue(EEditRO->currentText(), unit_), -kAny, kAny);
  if (!r) return false;
  if (static_cast<float>(*r) <= 0.0f || *r > kMaxImpedance) {  // also no float left
    RefuseField(EEditRO, QString("Z0 R: %1 is out of range (above 0 to %2).")
                             .arg(EEditRO->currentText(), QString::number(kMaxImpedance)));
    return false;
  }
  const std::optional<double> jx =
      CheckField(EditJXO, "Z0 jX", ExpressionValue(EditJXO->text(), unit_), -kMaxImpedance, kMaxImpedance);
  if (!jx) return false;
  const std::optional<double> offset = ExpressionValue(EditFont->currentText(), unit_);
  // The offset is truncated before its range is checked, so 3.9 counts as 3.
  const std::optional<double> whole_offset =
      CheckField(EditFont->lineEdit(), "Font size", offset ? std::optional(std::trunc(*offset)) : std::nullopt,
                 kMinDialogFontOffset, kMaxDialogFontOffset);
  if (!whole_offset) return false;
  const std::optional<double> pulses =
      CheckField(EditPls->lineEdit(), "Maximum pulses", AsNumber(WholeExpressionValue(EditPls->currentText(), unit_)),
                 1, kMaxPulseSetting);
  if (!pulses) return false;

  // From here on, every field has passed its check, so writing into values_ cannot leave it half
  // updated.
  values_.CurDir = CurDirCB->isChecked() ? 1 : 0;
  // checkedId is -1 only when no button was ever checked; the value the dialog opened with is then
  // kept.
  if (FreeAngleRG->checkedId() >= 0) values_.FixFreeAngle = FreeAngleRG->checkedId();
  // Example: an azimuth of 400 is above 359 and is stored as 0, while 180 is kept as it is.
  const int azimuth_range = *azimuth <= kAzimuthRangeLimit ? static_cast<int>(*azimuth) : 0;
  const int vertical_range = *vertical <= kVerticalRangeLimit ? static_cast<int>(*vertical) : 0;
  values_.FrontBackRanges = PackFrontBackRanges(azimuth_range, vertical_range);
  // Narrowed to float, as SetupValues holds it; the range check above was made on that float.
  values_.Z0R = static_cast<float>(*r);
  values_.Z0jX = static_cast<float>(*jx);
  values_.FontOffset = static_cast<int>(*whole_offset);
  values_.MaxPulses = static_cast<int>(*pulses);
  return true;
}

}  // namespace vorlix
