#include "app/dialogs/wire_scale_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "app/dialogs/dialog_fields.h"
#include "model/program/frequency_list.h"
#include "model/text/number_format.h"
#include "platform/gui/number_drop_down.h"

namespace vorlix {

namespace {
// Limits that keep the scaled coordinates and the new frequency meaningful numbers.
constexpr double kMinFrequency = 1e-3;  // MHz
constexpr double kMaxFrequency = 1e6;   // MHz
constexpr double kMinMultiplier = 1e-6;
constexpr double kMaxMultiplier = 1e6;

QString Text6(double value) { return QString::fromStdString(FloatToText6(value)); }

// A typed value that may take part: a valid expression above 0.
std::optional<double> PositiveValue(const QString& text, const DisplayUnit& unit) {
  const std::optional<double> value = ExpressionValue(text, unit);
  if (!value || !(*value > 0.0)) return std::nullopt;
  return value;
}
}  // namespace

TWireScaleDlg::TWireScaleDlg(QWidget* parent, const QString& font_family, int font_offset, const DisplayUnit& unit)
    : DialogBase(parent, "Wire scale", font_family, font_offset), unit_(unit) {
  setObjectName("TWireScaleDlg");
  // The values on the left, what is scaled on the right, the buttons below.
  auto* values = new QGridLayout;
  DFreq = new QLabel(this);
  DFreq->setObjectName("DFreq");
  values->addWidget(new QLabel("Old frequency", this), 0, 0);
  values->addWidget(DFreq, 0, 1, 1, 2);

  TFreq = new QComboBox(this);
  TFreq->setObjectName("TFreq");
  TFreq->setEditable(true);
  KeepTypedText(TFreq);
  for (const char* frequency : kFrequencyList) TFreq->addItem(frequency);
  TFreq->lineEdit()->setObjectName("TFreqEdit");
  CommaToPointWhileTyping(TFreq->lineEdit());
  values->addWidget(new QLabel("New freq", this), 1, 0);
  values->addWidget(TFreq, 1, 1);
  values->addWidget(new QLabel("MHz", this), 1, 2);

  TSC = new QLineEdit(this);
  TSC->setObjectName("TSC");
  CommaToPointWhileTyping(TSC);
  values->addWidget(new QLabel("Mult.", this), 2, 0);
  values->addWidget(TSC, 2, 1);
  values->setRowStretch(3, 1);

  auto* object = new QGroupBox("Object", this);
  auto* boxes = new QVBoxLayout(object);
  const auto make_box = [object, boxes](const char* name, const char* caption, bool ticked) {
    auto* box = new QCheckBox(caption, object);
    box->setObjectName(name);
    box->setChecked(ticked);
    boxes->addWidget(box);
    return box;
  };
  WireXSW = make_box("WireXSW", "X axis", true);
  WireYSW = make_box("WireYSW", "Y axis", true);
  WireZSW = make_box("WireZSW", "Z axis", true);
  WireRSW = make_box("WireRSW", "Wire radius(R)", false);
  boxes->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(values, 1);
  top->addWidget(object);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(Buttons());

  connect(TFreq, &QComboBox::editTextChanged, this, [this] { TFreqChange(); });
  connect(TSC, &QLineEdit::textChanged, this, [this] { TSCChange(); });
  ScaleToScreen();
}

std::optional<WireScaling> TWireScaleDlg::Execute(const ANTDEF& model) {
  old_frequency_ = model.DesignFrequency;
  new_frequency_ = old_frequency_;
  multiplier_ = 1.0;
  multiplier_typed_last_ = false;
  ShowValues(-1);
  if (exec() != QDialog::Accepted || multiplier_ == 1.0) return std::nullopt;
  WireScaling scaling;
  scaling.new_frequency = new_frequency_;
  scaling.multiplier = multiplier_;
  scaling.axes = WireAxes{WireXSW->isChecked(), WireYSW->isChecked(), WireZSW->isChecked()};
  scaling.radii = WireRSW->isChecked();
  if (!scaling.axes.x && !scaling.axes.y && !scaling.axes.z && !scaling.radii) return std::nullopt;
  return scaling;
}

void TWireScaleDlg::ShowValues(int which) {
  ready_ = false;
  DFreq->setText(Text6(old_frequency_) + " MHz");
  if (which != 0) TFreq->setEditText(Text6(new_frequency_));
  if (which != 1) TSC->setText(Text6(multiplier_));
  ready_ = true;
}

void TWireScaleDlg::TFreqChange() {
  if (!ready_) return;
  multiplier_typed_last_ = false;
  TakeTypedValue(TFreq->currentText(), new_frequency_, multiplier_, 0);
}

void TWireScaleDlg::TSCChange() {
  if (!ready_) return;
  multiplier_typed_last_ = true;
  TakeTypedValue(TSC->text(), multiplier_, new_frequency_, 1);
}

// Frequency and multiplier are each the old frequency divided by the other.
void TWireScaleDlg::TakeTypedValue(const QString& text, double& typed, double& other, int which) {
  const std::optional<double> value = PositiveValue(text, unit_);
  if (!value || *value == typed) return;
  typed = *value;
  other = old_frequency_ / *value;
  ShowValues(which);
}

bool TWireScaleDlg::StoreFields() {
  // A valid text above 0 has been taken by its handler, so the two boxes show what will be
  // applied once both pass. The box typed last is named first: a value out of range there
  // may also have pushed the other one out of its range.
  const auto frequency_ok = [this] {
    return CheckField(TFreq->lineEdit(), "New freq", ExpressionValue(TFreq->currentText(), unit_), kMinFrequency,
                      kMaxFrequency)
        .has_value();
  };
  const auto multiplier_ok = [this] {
    return CheckField(TSC, "Mult.", ExpressionValue(TSC->text(), unit_), kMinMultiplier, kMaxMultiplier).has_value();
  };
  return multiplier_typed_last_ ? multiplier_ok() && frequency_ok() : frequency_ok() && multiplier_ok();
}

}  // namespace vorlix
