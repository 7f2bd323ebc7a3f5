#include "app/dialogs/wr_radius_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <limits>

#include "app/dialogs/geo_shapes.h"
#include "model/records/antdef.h"
#include "platform/gui/numeric_edit.h"

namespace vorlix {

namespace {
constexpr double kMillimetresPerMetre = 1000.0;
// Far beyond any wire; keeps a typed radius finite and sane.
constexpr double kMaxRadiusMm = 1e5;

// The number as its shortest decimal text of 15 significant digits ("0.815", "2", "-1").
QString DecimalText(double value) { return QString::number(value, 'g', 15); }
}  // namespace

TWrRadiusForm::TWrRadiusForm(QWidget* parent, const QString& font_family, int font_offset, const ANTDEF& model,
                             int element_index, QPointer<TGeoShapes>& kept_shapes)
    : DialogBase(parent, "WrRadiusForm", font_family, font_offset),
      Model(&model),
      ElementIndex(element_index),
      kept_shapes_(kept_shapes),
      font_family_(font_family),
      font_offset_(font_offset) {
  setObjectName("TWrRadiusForm");
  auto* layout = new QGridLayout(this);
  CheckBox1 = new QCheckBox("AWG", this);
  CheckBox1->setObjectName("CheckBox1");
  AWGCB = new QComboBox(this);
  AWGCB->setObjectName("AWGCB");
  for (int gauge = 0; gauge < static_cast<int>(std::size(kAwgDiametersMm)); ++gauge)
    AWGCB->addItem(QString("#%1").arg(gauge));
  AWGCB->setCurrentIndex(kAwgFirstChosen);
  AWGCB->setEnabled(false);
  // Attached only now, so that filling the list changes no field.
  connect(AWGCB, &QComboBox::currentIndexChanged, this, [this] { AWGCBChange(); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool checked) { CheckBox1Click(checked); });
  layout->addWidget(CheckBox1, 0, 0);
  layout->addWidget(AWGCB, 0, 1);

  DEdit = new NumericEdit(NumericEdit::Keys::Unsigned, this);
  DEdit->setObjectName("DEdit");
  REdit = new NumericEdit(NumericEdit::Keys::Signed, this);  // a taper-set id is negative
  REdit->setObjectName("REdit");
  // The user's edits only: a field written by the other's handler does not answer back.
  for (NumericEdit* edit : {DEdit, REdit})
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { DEditChange(edit); });
  layout->addWidget(new QLabel("Diameter", this), 1, 0);
  layout->addWidget(DEdit, 1, 1);
  layout->addWidget(new QLabel("mm", this), 1, 2);
  layout->addWidget(new QLabel("Radius", this), 2, 0);
  layout->addWidget(REdit, 2, 1);
  layout->addWidget(new QLabel("mm", this), 2, 2);

  Button1 = new QPushButton("Conductor geometrical shape", this);
  Button1->setObjectName("Button1");
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // Taper wire sets are given with the model's text; this dialog only shows a wire's set id.
  auto* taper = new QPushButton("Taper wire set", this);
  taper->setObjectName("Button2");
  taper->setEnabled(false);
  taper->setToolTip("Taper wire sets are given in the model's text");
  layout->addWidget(Button1, 3, 0, 1, 2);
  layout->addWidget(taper, 3, 2);
  layout->addWidget(Buttons(), 4, 0, 1, 3);
  FormShow();
  ScaleToScreen();
}

double TWrRadiusForm::WireRadius() const {
  return ElementIndex >= 0 && ElementIndex < kElementCapacity
             ? Model->Elements[static_cast<std::size_t>(ElementIndex)].F7
             : 0.0;
}

void TWrRadiusForm::FormShow() {
  const double radius = WireRadius();
  DEdit->SetValueText(DecimalText(2.0 * kMillimetresPerMetre * radius));
  REdit->SetValueText(DecimalText(kMillimetresPerMetre * radius));
  shown_radius_ = radius < 0.0 ? REdit->text() : QString();
}

void TWrRadiusForm::AWGCBChange() {
  const int gauge = AWGCB->currentIndex();
  if (gauge < 0) return;
  const double diameter = kAwgDiametersMm[gauge];
  DEdit->SetValueText(DecimalText(diameter));
  REdit->SetValueText(DecimalText(diameter / 2.0));
  RadiusMm = REdit->Value().value_or(0.0);
}

void TWrRadiusForm::CheckBox1Click(bool checked) {
  AWGCB->setEnabled(checked);
  if (checked) AWGCBChange();
}

void TWrRadiusForm::DEditChange(NumericEdit* edited) {
  const std::optional<double> value = edited->Value();  // none for an empty text, finite otherwise
  if (!value) return;                                   // OK names the field
  if (edited == DEdit)
    REdit->SetValueText(DecimalText(*value / 2.0));
  else
    DEdit->SetValueText(DecimalText(*value * 2.0));
}

void TWrRadiusForm::Button1Click() {
  CheckBox1->setChecked(false);
  if (kept_shapes_.isNull()) {
    QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
    kept_shapes_ = new TGeoShapes(owner, font_family_, font_offset_);
  }
  Button1->setEnabled(false);
  if (kept_shapes_->exec() == QDialog::Accepted) {
    RadiusMm = kept_shapes_->EquivalentDiameter / 2.0;
    DEdit->SetValueText(DecimalText(kept_shapes_->EquivalentDiameter));
    REdit->SetValueText(DecimalText(RadiusMm));
  }
  Button1->setEnabled(true);
}

bool TWrRadiusForm::StoreFields() {
  radius_.reset();
  if (REdit->text().isEmpty()) return true;  // the wire keeps its radius
  if (!shown_radius_.isEmpty() && REdit->text() == shown_radius_) {
    radius_ = WireRadius();  // the taper-set id stays exactly as it is
    return true;
  }
  // The radius is read; a diameter that is no number must not seem to have given it.
  if (!DEdit->text().isEmpty() &&
      !ReadPlainNumber(DEdit, "Diameter", -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()))
    return false;
  const std::optional<double> radius = ReadPlainNumber(REdit, "Radius", 0.0, kMaxRadiusMm);
  if (!radius) return false;
  radius_ = *radius / kMillimetresPerMetre;
  return true;
}

}  // namespace vorlix
