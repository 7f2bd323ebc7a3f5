/*
 * Moves and rotates the model's wires live from a non-modal dialog that stays on top. Its copy of
 * the used elements, saved_, is made at construction. Each change of an edit, an arrow step or
 * "Only selected wires" runs ApplyValues: it copies saved_ back into the model through
 * hooks_.change_elements and then applies all six values to that copy. So moves never add up, and
 * left-out wires return to where they were. Cancel and Reset restore saved_, and done waits while
 * hooks_.engine_busy() reports the model in use. The dialog's place is read from and written to
 * the "Move" section of the settings file.
 */
#include "app/dialogs/move_dlg_box.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <span>

#include "app/dialogs/dialog_fields.h"
#include "app/shared/page_widgets.h"
#include "model/records/antdef.h"
#include "model/text/number_format.h"
#include "platform/core/ini_file.h"
#include "platform/gui/numeric_edit.h"
#include "platform/gui/up_down_pair.h"

namespace vorlix {

namespace {
// The section of the settings file that holds the dialog's place.
constexpr const char* kSection = "Move";
constexpr double kSmallestShiftStep = 0.0001;  // metres
constexpr double kSmallestAngleStep = 0.1;     // degrees
constexpr double kFullTurn = 360.0;
}  // namespace

TMoveDlgBox::TMoveDlgBox(QWidget* parent, const QString& font_family, int font_offset, QString settings_file,
                         const ANTDEF& model, std::function<DisplayUnit()> unit, int chosen_wire, MoveDlgHooks hooks)
    : DialogBase(parent, "Move and rotate", font_family, font_offset),
      settings_file_(std::move(settings_file)),
      model_(model),
      hooks_(std::move(hooks)),
      chosen_wire_(chosen_wire) {
  setObjectName("TMoveDlgBox");
  setModal(false);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  const int count = model_.UsedElementCount();
  // Only the used elements are saved; ApplyValues and RestoreSavedElements act only while the
  // model's count still equals this copy's size.
  saved_.assign(model_.Elements.begin(), model_.Elements.begin() + count);

  auto* grid = new QGridLayout(this);
  const char* const edit_names[] = {"EditX", "EditY", "EditZ", "EditAX", "EditAY", "EditAZ"};
  const char* const arrow_names[] = {"XUD", "YUD", "ZUD", "AXUD", "AYUD", "AZUD"};
  const char* const axes[] = {"X", "Y", "Z"};
  grid->addWidget(new QLabel("Rotate around axis (deg)", this), 0, 0, 1, 9);
  grid->addWidget(new QLabel("Move along axis (m)", this), 2, 0, 1, 9);
  for (int tag = 1; tag <= kTagCount; ++tag) {
    const auto i = static_cast<std::size_t>(tag - 1);
    // Angle tags go on the first row of edits and shift tags on the second; each axis takes three
    // columns for its label, edit and arrows, so tag 5 sits at column 3 under "Y".
    const int row = tag >= kFirstAngleTag ? 1 : 3;
    const int column = 3 * ((tag - 1) % 3);
    auto* edit = new NumericEdit(NumericEdit::Keys::Expression, this);
    // The unit is asked for each time a text is read, so expressions use the unit in force at that
    // moment.
    edit->SetReader([unit](const QString& text) { return ExpressionValue(text, unit()); });
    edit->SetRestoresValueInUse(true);  // every value moves the wires as it is typed
    edit->setObjectName(edit_names[i]);
    edit->SetValueText("0.0");
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("-0000.00000"));
    auto* arrows = new UpDownPair(this);
    arrows->setObjectName(arrow_names[i]);
    edits_[i] = edit;
    arrows_[i] = arrows;
    grid->addWidget(new QLabel(axes[(tag - 1) % 3], this), row, column);
    grid->addWidget(edit, row, column + 1);
    grid->addWidget(arrows, row, column + 2);
    // Each edit and arrow pair passes its tag, which picks its entry in values_, steps_ and
    // edits_.
    connect(edit, &NumericEdit::ValueEdited, this, [this, tag](double value) { EditAXChange(tag, value); });
    connect(edit, &NumericEdit::StepChosen, this, [this, tag](double step) { EditXMouseDown(tag, step); });
    connect(arrows, &UpDownPair::Stepped, this, [this, tag](int direction) { ZUDChangingEx(tag, direction); });
  }
  ChkWith = new QCheckBox("Only selected wires", this);
  ChkWith->setObjectName("ChkWith");
  grid->addWidget(ChkWith, 4, 0, 1, 9);
  ChkWithNote = new QLabel(this);
  ChkWithNote->setObjectName("ChkWithNote");
  ChkWithNote->setWordWrap(true);
  ChkWithNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Room for the note whether it shows or not: the buttons under it stay where they are.
  ChkWithNote->setFixedHeight(2 * ChkWithNote->fontMetrics().lineSpacing());
  grid->addWidget(ChkWithNote, 5, 0, 1, 9);
  // Which wires move follows the box at once, not only at the next change of a value.
  connect(ChkWith, &QCheckBox::toggled, this, [this] {
    // While the engine holds the model, a toggle changes neither the note nor the wires.
    if (hooks_.engine_busy()) return;
    ShowWhichWiresMove();
    ApplyValues();
  });

  Buttons()->button(QDialogButtonBox::Ok)->setObjectName("OKBtn");
  Buttons()->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
  Buttons()->button(QDialogButtonBox::Ok)->setDefault(true);
  ResetBtn = Buttons()->addButton("Reset", QDialogButtonBox::ResetRole);
  ResetBtn->setObjectName("ResetBtn");
  ResetBtn->setAutoDefault(false);
  connect(ResetBtn, &QPushButton::clicked, this, &TMoveDlgBox::ResetBtnClick);
  grid->addWidget(Buttons(), 6, 0, 1, 9);
  grid->setColumnStretch(9, 1);
  ScaleToScreen();
  ReadIni();
}

bool TMoveDlgBox::ModelMoved() const {
  // A different count counts as moved; with the same count the elements are compared byte for
  // byte.
  if (static_cast<std::size_t>(model_.ElementCount) != saved_.size()) return true;
  return !saved_.empty() && std::memcmp(saved_.data(), model_.Elements.data(), saved_.size() * sizeof(ANTCARD)) != 0;
}

void TMoveDlgBox::CloseAsCancel() { done(Rejected); }

void TMoveDlgBox::Abandon() {
  // Leaves the model as it is: done then neither waits for the engine nor restores saved_.
  leave_model_ = true;
  done(Rejected);
}

void TMoveDlgBox::done(int result) {
  // The model is the engine's while it runs: the dialog stays until the call has returned.
  if (!leave_model_ && hooks_.engine_busy()) return;
  const bool ok = result == Accepted;
  // The place is written whether the dialog closed with OK or Cancel; on Cancel the saved elements
  // come back before the owner is told.
  WriteIni();
  if (!ok && !leave_model_) RestoreSavedElements();
  DialogBase::done(result);
  hooks_.closed(ok);
}

void TMoveDlgBox::EditAXChange(int tag, double value) {
  // busy_ is set while the dialog writes an edit's text itself, so that write is not taken as a
  // new value.
  if (busy_ || hooks_.engine_busy()) return;
  values_[static_cast<std::size_t>(tag - 1)] = value;
  ApplyValues();
}

void TMoveDlgBox::ZUDChangingEx(int tag, int direction) {
  if (hooks_.engine_busy()) return;
  const auto i = static_cast<std::size_t>(tag - 1);
  double value = values_[i] + (direction == UpDownPair::kUp ? steps_[i] : -steps_[i]);
  // Angles wrap at a full turn, so 359.5 + 1 becomes 0.5 and -360 becomes 0; shifts do not wrap.
  if (tag >= kFirstAngleTag) {
    if (value >= kFullTurn) value -= kFullTurn;
    if (value <= -kFullTurn) value += kFullTurn;
  }
  values_[i] = value;
  busy_ = true;
  edits_[i]->SetValueText(QString::fromStdString(FloatToTextDigits(value, 4)));
  busy_ = false;
  ApplyValues();
}

void TMoveDlgBox::EditXMouseDown(int tag, double step) {
  // The step chosen in an edit is kept for its arrows, limited by LimitedArrowStep with 0.1° for
  // angles and 0.0001 m for shifts.
  steps_[static_cast<std::size_t>(tag - 1)] =
      LimitedArrowStep(step, tag >= kFirstAngleTag ? kSmallestAngleStep : kSmallestShiftStep);
}

void TMoveDlgBox::ResetBtnClick() {
  if (hooks_.engine_busy()) return;
  busy_ = true;
  values_.fill(0.0);
  for (NumericEdit* edit : edits_) edit->SetValueText("0.0");
  busy_ = false;
  RestoreSavedElements();
}

// Each change starts from the saved copy, so a wire that "Only selected wires" leaves out
// is back where it was.
void TMoveDlgBox::ApplyValues() {
  // If the model's element count changed since the dialog opened, saved_ no longer fits and
  // nothing is moved.
  if (static_cast<std::size_t>(model_.ElementCount) != saved_.size()) return;
  const MoveRotateValues values{values_[0], values_[1], values_[2], values_[3], values_[4], values_[5]};
  const bool only_selected = ChkWith->isChecked();
  hooks_.change_elements([&](std::span<ANTCARD> elements) {
    std::copy(saved_.begin(), saved_.end(), elements.begin());
    MoveAndRotateWires(saved_, elements, values, only_selected, chosen_wire_);
  });
}

void TMoveDlgBox::ShowWhichWiresMove() {
  // The note shows only when "Only selected wires" is on and no saved wire is ticked.
  if (!ChkWith->isChecked() || AnyWireMarked(saved_)) {
    ChkWithNote->clear();
    return;
  }
  // The chosen wire moves alone only when its index lies within saved_ and it is a GW card; its I1
  // is printed in three digits, so 7 shows as W007.
  const bool chosen = chosen_wire_ >= 0 && chosen_wire_ < static_cast<int>(saved_.size()) &&
                      saved_[static_cast<std::size_t>(chosen_wire_)].Kind == CardKind::GW;
  ChkWithNote->setText(chosen ? QString("No wire is ticked on the Wire page: W%1, the wire chosen there, moves alone.")
                                    .arg(saved_[static_cast<std::size_t>(chosen_wire_)].I1, 3, 10, QChar('0'))
                              : QString("No wire is ticked or chosen on the Wire page: no wire moves."));
}

bool TMoveDlgBox::RestoreSavedElements() {
  // False when the element count changed, as saved_ then no longer matches the model.
  if (static_cast<std::size_t>(model_.ElementCount) != saved_.size()) return false;
  // A model no step has moved stays as it is, and so do the results that belong to it.
  if (!ModelMoved()) return true;
  hooks_.change_elements(
      [this](std::span<ANTCARD> elements) { std::copy(saved_.begin(), saved_.end(), elements.begin()); });
  return true;
}

void TMoveDlgBox::ReadIni() {
  const IniFile ini(settings_file_.toStdString());
  // A missing entry reads as 0, and PlaceOnScreen decides the position actually used for the
  // stored point and the dialog's size.
  move(PlaceOnScreen(QPoint(ini.ReadInteger(kSection, "Left", 0), ini.ReadInteger(kSection, "Top", 0)), size()));
}

void TMoveDlgBox::WriteIni() const {
  IniFile ini(settings_file_.toStdString());
  ini.WriteInteger(kSection, "Left", pos().x());
  ini.WriteInteger(kSection, "Top", pos().y());
  // A settings file that cannot be written only loses the dialog's place; the main window
  // reports unwritable settings when it closes.
  static_cast<void>(ini.UpdateFile());
}

}  // namespace vorlix
