/*
 * Runs the stack dialog. It reads the horizontal and vertical copy counts, the spacing between
 * copies and the vertical position mode, and Store hands them to a model. The spacings live in
 * metres in horizontal_spacing_ and vertical_spacing_. The two edits show them in metres or
 * wavelengths, and the text handlers convert them back as the user types, but only while ready_ is
 * set. Execute returns what StoreFields decided on accept: kMakeStack, kNewDescription or
 * kCancelled. Before it keeps anything, StoreFields checks the counts, the stack limits, the
 * spacings against the antenna's extent and the ground.
 */
#include "app/dialogs/stack_dlg_box.h"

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
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "app/dialogs/dialog_fields.h"
#include "model/records/antdef.h"
#include "model/text/number_format.h"
#include "model/text/number_input.h"
#include "model/wires/real_wires.h"
#include "model/wires/stack_plan.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/number_drop_down.h"

namespace vorlix {

namespace {
// The largest coordinate the settings reader keeps; a spacing beyond it is a typing slip.
constexpr double kMaxSpacing = 1e6;
constexpr int kFormWidth = 669;

QString CountText(int count) { return QString::number(count); }

// The system's words for the limit a stack passes, then what it asks for and the limit.
QString StackLimitMessage(const StackLimitExcess& excess) {
  // The remaining kinds add no words, so their message is only the limit text and a full stop.
  const char* words = "";
  switch (excess.Kind) {
    case StackLimitKind::Wires:
      words = "It's too much wires! ";
      break;
    case StackLimitKind::Sources:
      words = "It's too much sources! ";
      break;
    case StackLimitKind::Loads:
      words = "It's to much loads! ";
      break;
    case StackLimitKind::Lines:
    case StackLimitKind::Tags:
    case StackLimitKind::AbsoluteSegments:
    case StackLimitKind::EveryWireTable:
      break;
  }
  return words + QString::fromStdString(StackLimitText(excess)) + ".";
}

QComboBox* CountBox(QWidget* parent, const char* name, int count) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  KeepTypedText(box);
  box->addItems({"1", "2", "4", "8"});
  box->setEditText(CountText(count));
  return box;
}

// The product of the two counts as read so far (an unfinished text counts as what it reads).
std::int64_t CountProduct(const QComboBox* a, const QComboBox* b, const DisplayUnit& unit) {
  int first = 0;
  int second = 0;
  ParseIntExpr(first, a->currentText().toStdString(), unit);
  ParseIntExpr(second, b->currentText().toStdString(), unit);
  // Multiplied in 64 bits so that two large typed counts cannot overflow an int.
  return static_cast<std::int64_t>(first) * second;
}
}  // namespace

TStackDlgBox::TStackDlgBox(QWidget* parent, const QString& font_family, int font_offset, const ANTDEF& model,
                           const CRealWires& real_wires, const DisplayUnit& unit, GroundCheck ground_check)
    : DialogBase(parent, "Stack", font_family, font_offset),
      model_(model),
      real_wires_(real_wires),
      unit_(unit),
      ground_check_(std::move(ground_check)) {
  setObjectName("TStackDlgBox");
  // The spacings are taken in metres from the model; the edits are filled from these members by
  // WriteSpacings.
  horizontal_spacing_ = model.HorizontalStackSpacing;
  vertical_spacing_ = model.VerticalStackSpacing;
  // Without a positive design frequency, wavelength_ keeps its initial value.
  if (model.DesignFrequency > 0.0) wavelength_ = kSpeedOfLight / model.DesignFrequency;

  auto* layout = new QGridLayout(this);
  HC = CountBox(this, "HC", model.HorizontalStackCount);
  VC = CountBox(this, "VC", model.VerticalStackCount);
  HW = new QLineEdit(this);
  HW->setObjectName("HW");
  VW = new QLineEdit(this);
  VW->setObjectName("VW");
  CommaToPointWhileTyping(HW);
  CommaToPointWhileTyping(VW);
  LHW = new QLabel(this);
  LHW->setObjectName("LHW");
  LVW = new QLabel(this);
  LVW->setObjectName("LVW");
  layout->addWidget(new QLabel("Num of horiz.", this), 0, 0);
  layout->addWidget(HC, 0, 1);
  layout->addWidget(new QLabel("Hor. space", this), 0, 2);
  layout->addWidget(HW, 0, 3);
  layout->addWidget(LHW, 0, 4);
  layout->addWidget(new QLabel("Num of vert.", this), 1, 0);
  layout->addWidget(VC, 1, 1);
  layout->addWidget(new QLabel("Vert. space", this), 1, 2);
  layout->addWidget(VW, 1, 3);
  layout->addWidget(LVW, 1, 4);

  CBSame = new QCheckBox("Hor space = vert space", this);
  CBSame->setObjectName("CBSame");
  CBSame->setChecked(true);
  CBRmdSel = new QCheckBox("On-in lambda, off - in meter", this);
  CBRmdSel->setObjectName("CBRmdSel");
  CBRmdSel->setChecked(true);
  layout->addWidget(CBSame, 2, 0, 1, 2);
  layout->addWidget(CBRmdSel, 2, 2, 1, 3);

  auto* position = new QGroupBox("Vertical position", this);
  position->setObjectName("VT");
  auto* position_layout = new QVBoxLayout(position);
  VT = new QButtonGroup(this);
  const char* positions[] = {"Center of basic el=center of stack", "Basic el-fixed, stack up",
                             "Basic el-fixed stack down"};
  for (int i = 0; i < 3; ++i) {
    auto* button = new QRadioButton(positions[i], position);
    button->setObjectName(QString("VT%1").arg(i));
    VT->addButton(button, i);
    position_layout->addWidget(button);
  }
  // A stored StackMode that matches none of the three buttons falls back to the first position, so
  // one button is always checked.
  QAbstractButton* mode = VT->button(model.StackMode);
  (mode != nullptr ? mode : VT->button(0))->setChecked(true);
  layout->addWidget(position, 3, 0, 1, 5);

  QPushButton* ok = Buttons()->button(QDialogButtonBox::Ok);
  ok->setText("Make stack");
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  Buttons()->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
  // An action-role button does not close the dialog itself; its click handler below calls accept.
  AntNewBtn = Buttons()->addButton("Make new description as new antenna", QDialogButtonBox::ActionRole);
  AntNewBtn->setObjectName("AntNewBtn");
  AntNewBtn->setAutoDefault(false);
  layout->setRowStretch(4, 1);  // the height the screen scaling adds stays above the buttons
  layout->addWidget(Buttons(), 5, 0, 1, 5);

  // ready_ is still false here, so filling the edits does not run the typing handlers or change
  // the metre values.
  WriteSpacings();
  ShowSpacingUnits();

  connect(HW, &QLineEdit::textChanged, this, [this] { HWChange(); });
  connect(VW, &QLineEdit::textChanged, this, [this] { VWChange(); });
  connect(CBSame, &QCheckBox::toggled, this, [this] { CBSameClick(); });
  connect(CBRmdSel, &QCheckBox::toggled, this, [this] { CBRmdSelClick(); });
  connect(HC, &QComboBox::currentTextChanged, this, [this] { UpdateNewButton(); });
  connect(VC, &QComboBox::currentTextChanged, this, [this] { UpdateNewButton(); });
  connect(AntNewBtn, &QPushButton::clicked, this, [this] {
    // StoreFields reads this flag; it is true only for the span of accept(), so OK never sees it.
    new_description_ = true;
    accept();
    new_description_ = false;
  });

  // The form's width; its height follows the controls.
  setMinimumWidth(kFormWidth);
  ScaleToScreen();
}

int TStackDlgBox::Execute() {
  // The typing handlers act only while this is set, that is, for the length of exec().
  ready_ = true;
  const bool confirmed = exec() == QDialog::Accepted;
  ready_ = false;
  // result_ was set by the StoreFields run that accepted the dialog.
  return confirmed ? result_ : kCancelled;
}

// Uses the counts that the last accepted StoreFields kept.
void TStackDlgBox::Store(ANTDEF& model) const { StoreCounts(model, horizontal_count_, vertical_count_); }

void TStackDlgBox::StoreCounts(ANTDEF& model, int horizontal, int vertical) const {
  model.HorizontalStackCount = horizontal;
  model.VerticalStackCount = vertical;
  model.HorizontalStackSpacing = horizontal_spacing_;
  model.VerticalStackSpacing = vertical_spacing_;
  // The constructor always checks one button, so this is 0, 1 or 2.
  model.StackMode = VT->checkedId();
}

QString TStackDlgBox::BelowGround(int horizontal, int vertical) const {
  // The trial counts go into a copy, so model_ stays untouched; an empty text from ground_check_
  // means the stack is allowed.
  auto stacked = std::make_unique<ANTDEF>(model_);
  StoreCounts(*stacked, horizontal, vertical);
  return ground_check_(*stacked);
}

TStackDlgBox::Extent TStackDlgBox::AntennaExtent() const {
  // The real wires of one copy are the antenna as built, also from arcs, helices and copied
  // groups; the stack's copies follow them.
  const int count = std::clamp(real_wires_.AntennaCount, 0, static_cast<int>(real_wires_.Wires.size()));
  // With no wires, both spans are 0, and any positive spacing passes the overlap check.
  if (count == 0) return {};
  double low_z = HUGE_VAL;
  double high_z = -HUGE_VAL;
  double low_y = HUGE_VAL;
  double high_y = -HUGE_VAL;
  for (int i = 0; i < count; ++i) {
    const REALWIRE& wire = real_wires_.Wires[static_cast<std::size_t>(i)];
    low_z = std::min({low_z, wire.Z1, wire.Z2});
    high_z = std::max({high_z, wire.Z1, wire.Z2});
    low_y = std::min({low_y, wire.Y1, wire.Y2});
    high_y = std::max({high_y, wire.Y1, wire.Y2});
  }
  // The Z span comes first, then the Y span, in the order of Extent's members. Example: wires from
  // z 10 to 12 and y -3 to 3 give 2 and 6.
  return {high_z - low_z, high_y - low_y};
}

bool TStackDlgBox::StoreFields() {
  const Extent extent = AntennaExtent();
  const std::optional<int> horizontal = ReadCount(HC, "Num of horiz.");
  if (!horizontal) return false;
  const std::optional<int> vertical = ReadCount(VC, "Num of vert.");
  if (!vertical) return false;
  // The limits are checked before the spacings, so an oversized stack is refused whatever spacing
  // is typed.
  if (const std::optional<StackLimitExcess> excess =
          StackLimitExceeded(*horizontal, *vertical, StackContentsOf(model_, real_wires_))) {
    ShowErrorBox(this, StackLimitMessage(*excess));
    return false;
  }
  // The field text must still read as a number, but the value checked is the metre value the
  // typing handlers stored.
  if (!CheckSpacing(HW, "Hor. space", horizontal_spacing_) || !CheckSpacing(VW, "Vert. space", vertical_spacing_))
    return false;
  // A spacing equal to the antenna's span also counts as overlap: with a vertical span of 2 m,
  // three floors 2 m apart are refused. A single copy in a direction needs no spacing check there.
  if ((*vertical > 1 && vertical_spacing_ <= extent.vertical) ||
      (*horizontal > 1 && horizontal_spacing_ <= extent.horizontal)) {
    ShowErrorBox(this, "Too small distance! Floors are overlap");
    return false;
  }
  if (const QString below = BelowGround(*horizontal, *vertical); !below.isEmpty()) {
    ShowErrorBox(this, below);
    return false;
  }
  int result = kMakeStack;
  // With a product of 1 there is nothing to copy, so even the new-description button makes an
  // ordinary stack without asking.
  if (new_description_ && static_cast<std::int64_t>(*horizontal) * *vertical > 1) {
    // Answering No keeps the dialog open with nothing stored.
    if (AskYesNoBox(this, "Creat new description of the antenna with all wires? Make it?") != DialogAnswer::Yes)
      return false;
    result = kNewDescription;
  }
  // The counts and result are kept only after every check has passed.
  horizontal_count_ = *horizontal;
  vertical_count_ = *vertical;
  result_ = result;
  return true;
}

std::optional<int> TStackDlgBox::ReadCount(QComboBox* box, const QString& name) {
  const QString text = box->currentText();
  const std::optional<int> count = WholeExpressionValue(text, unit_);
  if (!count) {
    RefuseField(box, QString("%1: \"%2\" is not a number.").arg(name, text));
    return std::nullopt;
  }
  // Zero and negative counts are refused here.
  if (*count < 1) {
    RefuseField(box, QString("%1: %2 is not above 0.").arg(name, text));
    return std::nullopt;
  }
  return count;
}

bool TStackDlgBox::CheckSpacing(QLineEdit* field, const QString& name, double metres) {
  if (!ExpressionValue(field->text(), unit_)) {
    RefuseField(field, QString("%1: \"%2\" is not a number.").arg(name, field->text()));
    return false;
  }
  // Written as a negated comparison so that NaN is refused as well.
  if (!(metres > 0.0)) {
    RefuseField(field, QString("%1: %2 is not above 0.").arg(name, field->text()));
    return false;
  }
  if (!(metres <= kMaxSpacing)) {
    RefuseField(field, QString("%1: %2 is out of range (up to %3 m).").arg(name, field->text()).arg(kMaxSpacing));
    return false;
  }
  return true;
}

void TStackDlgBox::HWChange() { SpacingTyped(HW, VW, horizontal_spacing_, vertical_spacing_); }

void TStackDlgBox::VWChange() { SpacingTyped(VW, HW, vertical_spacing_, horizontal_spacing_); }

void TStackDlgBox::SpacingTyped(QLineEdit* typed, QLineEdit* other, double& spacing, double& other_spacing) {
  // Outside exec(), or while code is writing the other edit, typing changes nothing.
  if (!ready_) return;
  double value = 0.0;
  ParseNumberExpr(value, typed->text().toStdString(), unit_);  // an unfinished text counts as what it reads
  // Example: 0.5 typed in wavelengths at a 20 m wavelength stores 10 m.
  spacing = in_wavelengths_ ? value * wavelength_ : value;
  if (!CBSame->isChecked()) return;
  other_spacing = spacing;
  // ready_ is switched off while the other edit is written, so its handler does not run back into
  // this one.
  const bool was_ready = std::exchange(ready_, false);
  other->setText(typed->text());
  ready_ = was_ready;
}

void TStackDlgBox::CBSameClick() {
  // Only ticking the box copies horizontal to vertical; unticking leaves both spacings as they
  // are.
  if (!ready_ || !CBSame->isChecked()) return;
  const bool was_ready = std::exchange(ready_, false);
  VW->setText(HW->text());
  ready_ = was_ready;
  vertical_spacing_ = horizontal_spacing_;
}

void TStackDlgBox::CBRmdSelClick() {
  // Returns when the tick already matches the unit in use, so the edits are not rewritten.
  if (CBRmdSel->isChecked() == in_wavelengths_) return;
  in_wavelengths_ = CBRmdSel->isChecked();
  WriteSpacings();  // the spacings in metres stay as they are
  ShowSpacingUnits();
  HW->setFocus();
}

void TStackDlgBox::WriteSpacings() {
  const double unit = in_wavelengths_ ? wavelength_ : 1.0;
  const bool was_ready = std::exchange(ready_, false);
  // Example: 10 m at a 20 m wavelength is shown as 0.5.
  HW->setText(QString::fromStdString(FloatToText6(horizontal_spacing_ / unit)));
  VW->setText(QString::fromStdString(FloatToText6(vertical_spacing_ / unit)));
  ready_ = was_ready;
}

void TStackDlgBox::ShowSpacingUnits() {
  const QString unit = in_wavelengths_ ? "Wl" : "m";
  LHW->setText(unit);
  LVW->setText(unit);
  UpdateNewButton();
}

// The button is enabled unless the counts multiply to exactly 1; a product of 0 from an unreadable
// count also enables it.
void TStackDlgBox::UpdateNewButton() { AntNewBtn->setEnabled(CountProduct(HC, VC, unit_) != 1); }

}  // namespace vorlix
