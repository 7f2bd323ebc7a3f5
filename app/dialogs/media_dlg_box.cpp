/*
 * Edits the ground media of the environment block on a copy, env_. The table shows one row per
 * medium plus a "next" row while there is room, and typing into that row adds a medium. The first
 * medium's constants appear twice: in the edits above (conductivity in S/m) and in the table's
 * first row (in mS/m). Each side copies into the other, and conductivity_typed_in_grid_ records
 * which side was typed last. Delete and Add change the rows, and FixFirstRow then renumbers them
 * and keeps the first medium on the surface. StoreFields checks every cell and the radial fields,
 * then writes env_ only when all pass.
 */
#include "app/dialogs/media_dlg_box.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "app/dialogs/dialog_fields.h"
#include "model/records/ground_constants.h"
#include "model/text/number_format.h"
#include "platform/gui/string_grid.h"

namespace vorlix {

namespace {

// The ranges the settings reader keeps: a value outside them could not be stored and read back.
constexpr double kMinDielectric = kMinGroundPermittivity;
// These limits are checked on OK, and the message for a refused cell quotes them.
constexpr double kMaxDielectric = kMaxGroundPermittivity;
constexpr double kMaxConductivity = kMaxGroundConductivity;  // S/m
constexpr double kMaxCoord = 1e6;                            // m
constexpr double kMaxHeight = 1e4;                           // m
constexpr int kMaxRadials = 1000;
constexpr double kMinRadialRadiusMm = 1e-3;
constexpr double kMaxRadialRadiusMm = 1000.0;
// Converts between S/m and the table's mS/m, and between m and the radial radius in mm.
constexpr double kMillis = 1000.0;
// "Add" inserts rows only below this count; the "next" row still makes the last medium.
constexpr int kAddLimit = kGroundMediaCapacity - 1;

// Writes a value as text through FloatToText6, the same way for the edits and the table.
QString Text6(double value) { return QString::fromStdString(FloatToText6(value)); }

QLineEdit* NumberEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  // A comma typed into these fields becomes a point while typing.
  CommaToPointWhileTyping(edit);
  return edit;
}

}  // namespace

TMediaDlgBox::TMediaDlgBox(QWidget* parent, const QString& font_family, int font_offset, const ENVDEF& environment,
                           const DisplayUnit& unit)
    : DialogBase(parent, "Real ground setup", font_family, font_offset),
      env_(environment),
      unit_(unit),
      media_count_(std::clamp(environment.MediaMax, 1, kGroundMediaCapacity)) {
  setObjectName("TMediaDlgBox");
  auto* layout = new QVBoxLayout(this);

  auto* first = new QFormLayout;
  CondEd = NumberEdit(this, "CondEd");
  DielEd = NumberEdit(this, "DielEd");
  first->addRow("Cond (S/m)", CondEd);
  first->addRow("Diel. const.", DielEd);
  layout->addLayout(first);

  Grid = new StringGrid({"No.", "Dielec.", "Conduct(mS/m)", "X (m)", "Height(m)"}, StringGrid::Mode::Editable, this);
  Grid->setObjectName("Grid");
  Grid->SetRowHeight(23);
  Grid->SetColumnWidths({50, 80, 116, 79, 82});
  Grid->setMinimumWidth(Grid->FullWidth());
  Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
  DeleteAction = new QAction("Delete", Grid);
  DeleteAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  DeleteAction->setShortcutContext(Qt::WidgetShortcut);
  AddAction = new QAction("Add", Grid);
  AddAction->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Insert));
  AddAction->setShortcutContext(Qt::WidgetShortcut);
  Grid->addAction(DeleteAction);
  Grid->addAction(AddAction);
  layout->addWidget(Grid);

  auto* type_group = new QGroupBox("Type of the media in the complex (>1 line in up table) ground", this);
  auto* type_layout = new QVBoxLayout(type_group);
  GScrFlag = new QCheckBox("on- radial boundary (R), off-linear b oundary (X )", type_group);
  GScrFlag->setObjectName("GScrFlag");
  type_layout->addWidget(GScrFlag);
  layout->addWidget(type_group);

  auto* radial_group = new QGroupBox("Additional wire radials", this);
  radial_group->setToolTip("Lenght of radials = radius of 1'st media");
  auto* radial_layout = new QHBoxLayout(radial_group);
  RadCntLabel = new QLabel("Number ", radial_group);
  RadCnt = NumberEdit(radial_group, "RadCnt");
  RadRLabel = new QLabel("Radius of wiire", radial_group);
  RadR = NumberEdit(radial_group, "RadR");
  radial_layout->addWidget(RadCntLabel);
  radial_layout->addWidget(RadCnt);
  radial_layout->addWidget(RadRLabel);
  radial_layout->addWidget(RadR);
  radial_layout->addWidget(new QLabel("mm", radial_group));
  layout->addWidget(radial_group);
  layout->addWidget(Buttons());

  GScrFlag->setChecked(env_.MediaType != 0);
  // A negative stored count is shown as 0.
  RadCnt->setText(QString::number(std::max(env_.RadialCount, 0)));
  RadR->setText(Text6(env_.RadialRadius * kMillis));
  // The first medium lies on the ground surface, so its height is set to 0 before the table shows
  // it.
  env_.Media[0].Height = 0.0;
  CondEd->setText(Text6(env_.Media[0].Conductivity));
  DielEd->setText(Text6(env_.Media[0].Dieleciric));
  FillGrid();
  UpdateControls();

  connect(Grid, &StringGrid::CellTextEdited, this, &TMediaDlgBox::GridCellChanged);
  connect(DeleteAction, &QAction::triggered, this, &TMediaDlgBox::K1Click);
  connect(AddAction, &QAction::triggered, this, &TMediaDlgBox::K2Click);
  connect(GScrFlag, &QCheckBox::toggled, this, [this] {
    Grid->SetHeader(kCoord, CoordHeading());
    UpdateControls();
  });
  connect(Grid, &QTableWidget::currentCellChanged, this, [this] { UpdateControls(); });
  // The first medium's constants are shown twice: the edits above and the table's first row.
  connect(CondEd, &QLineEdit::textEdited, this, [this](const QString& text) {
    // A text that is no complete expression leaves the table's cell as it was.
    conductivity_typed_in_grid_ = false;
    if (const std::optional<double> value = ExpressionValue(text, unit_))
      Grid->SetCell(0, kConductivity, Text6(*value * kMillis));
  });
  // The dielectric constant has the same unit in both places, so its text is copied as typed.
  connect(DielEd, &QLineEdit::textEdited, this, [this](const QString& text) { Grid->SetCell(0, kDielectric, text); });
  ScaleToScreen();
}

void TMediaDlgBox::FillRow(int row, const GroundMedium& medium) {
  const bool next = IsNextRow(row);
  // The "next" row shows only its label and empty cells; the first medium's height is always shown
  // as 0.
  const std::array<QString, kColumnCount> texts = {
      next ? QString("next") : QString::number(row + 1), next ? QString() : Text6(medium.Dieleciric),
      next ? QString() : Text6(medium.Conductivity * kMillis), next ? QString() : Text6(medium.Coord),
      next ? QString() : Text6(row == 0 ? 0.0 : medium.Height)};
  for (int column = 0; column < kColumnCount; ++column) {
    Grid->SetCell(row, column, texts[static_cast<std::size_t>(column)]);
    // The number column and the first medium's height (the ground surface) are fixed.
    Grid->SetCellEditable(row, column, column != kNumber && !(row == 0 && column == kHeight));
  }
}

const char* TMediaDlgBox::CoordHeading() const { return GScrFlag->isChecked() ? "R (m)" : "X (m)"; }

void TMediaDlgBox::FillGrid() {
  Grid->SetHeader(kCoord, CoordHeading());
  // One row per medium and, while there is room for another, the "next" row.
  const int rows = media_count_ + (media_count_ < kGroundMediaCapacity ? 1 : 0);
  Grid->SetRowCount(rows);
  for (int row = 0; row < rows; ++row) FillRow(row, env_.Media[static_cast<std::size_t>(row)]);
}

// Typing into the "next" row makes it a medium with the first medium's constants; its
// values, like every cell, are read and checked on OK.
void TMediaDlgBox::GridCellChanged(int row, int column) {
  const QString typed = Grid->Cell(row, column);
  // Typing in the first row is mirrored back into the edits above; the conductivity is divided by
  // 1000 to show it in S/m.
  if (row == 0 && column == kDielectric) DielEd->setText(typed);
  if (row == 0 && column == kConductivity) {
    conductivity_typed_in_grid_ = true;
    if (const std::optional<double> value = ExpressionValue(typed, unit_)) CondEd->setText(Text6(*value / kMillis));
  }
  // Only text that is not blank, typed into the "next" row, turns that row into a medium.
  if (!IsNextRow(row) || typed.trimmed().isEmpty()) return;
  ++media_count_;
  GroundMedium medium;
  // The new medium takes the first medium's constants from the edits, or from the stored block
  // when an edit is no number.
  medium.Dieleciric = ExpressionValue(DielEd->text(), unit_).value_or(env_.Media[0].Dieleciric);
  medium.Conductivity = ExpressionValue(CondEd->text(), unit_).value_or(env_.Media[0].Conductivity);
  FillRow(row, medium);
  // FillRow overwrote the cell that was typed into, so the typed text is put back.
  Grid->SetCell(row, column, typed);
  if (media_count_ < kGroundMediaCapacity) {
    Grid->SetRowCount(media_count_ + 1);
    FillRow(media_count_, GroundMedium{});
  }
  UpdateControls();
}

// After rows moved: the numbers follow the rows, the first medium lies on the ground
// surface (height 0, fixed) and the edits above show its constants.
void TMediaDlgBox::FixFirstRow() {
  for (int r = 0; r < media_count_; ++r) Grid->SetCell(r, kNumber, QString::number(r + 1));
  // After an Add or Delete at the top, the row now second may have been fixed: only the first
  // row's height stays read-only.
  for (int r = 0; r < std::min(media_count_, 2); ++r) Grid->SetCellEditable(r, kHeight, r != 0);
  Grid->SetCell(0, kHeight, Text6(0.0));
  DielEd->setText(Grid->Cell(0, kDielectric));
  // From here StoreFields reads the first medium's edits after the table, so a message quotes the
  // table text they were copied from.
  conductivity_typed_in_grid_ = true;  // the edits above now copy the table's first row
  if (const std::optional<double> value = ExpressionValue(Grid->Cell(0, kConductivity), unit_))
    CondEd->setText(Text6(*value / kMillis));
}

void TMediaDlgBox::K1Click() {
  const int row = Grid->currentRow();
  // The ground keeps at least one medium.
  if (row < 0 || row >= media_count_ || media_count_ <= 1) return;
  Grid->removeRow(row);
  --media_count_;
  // A full table had no "next" row: with C media, Delete leaves C - 1 and adds the "next" row
  // again.
  if (media_count_ == kGroundMediaCapacity - 1) {
    Grid->SetRowCount(media_count_ + 1);
    FillRow(media_count_, GroundMedium{});
  }
  FixFirstRow();
  UpdateControls();
}

void TMediaDlgBox::K2Click() {
  const int row = Grid->currentRow();
  // Add stops at C - 1 media, so the "next" row can still add the last one.
  if (row < 0 || row >= media_count_ || media_count_ >= kAddLimit) return;
  const int column = Grid->currentColumn();
  // The new empty medium goes above the current row, and the rows below move down.
  Grid->insertRow(row);
  ++media_count_;
  FillRow(row, GroundMedium{});
  FixFirstRow();
  // The new medium is the one chosen (the insertion moved the current row below it), so a
  // following "Delete" takes it back.
  Grid->setCurrentCell(row, column);
  UpdateControls();
}

void TMediaDlgBox::UpdateControls() {
  const bool radial = GScrFlag->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(RadCntLabel), static_cast<QWidget*>(RadCnt),
                           static_cast<QWidget*>(RadRLabel), static_cast<QWidget*>(RadR)})
    control->setEnabled(radial);
  const int row = Grid->currentRow();
  // The "next" row is not a medium, so Delete and Add are unavailable while it is current.
  const bool on_medium = row >= 0 && row < media_count_;
  DeleteAction->setEnabled(on_medium && media_count_ > 1);
  AddAction->setEnabled(on_medium && media_count_ < kAddLimit);
}

bool TMediaDlgBox::StoreFields() {
  // The first medium's constants are shown twice, and a message quotes the text the user
  // typed: the field typed last is checked first (its twin holds a converted copy).
  std::optional<double> conductivity, dielectric;
  const auto read_first_medium = [&] {
    conductivity = ReadPlainNumber(CondEd, "Cond (S/m)", 0.0, kMaxConductivity);
    if (conductivity) dielectric = ReadPlainNumber(DielEd, "Diel. const.", kMinDielectric, kMaxDielectric);
    return conductivity && dielectric;
  };
  // When the edits were typed last they are checked first, so a bad value there is reported with
  // its own text rather than its converted twin in the table.
  if (!conductivity_typed_in_grid_ && !read_first_medium()) return false;
  ENVDEF result = env_;
  for (int row = 0; row < media_count_; ++row) {
    GroundMedium& medium = result.Media[static_cast<std::size_t>(row)];
    const QString name = QString("Medium %1").arg(row + 1);
    struct Cell {
      Column column;
      const char* heading;
      double minimum, maximum, scale;
      double* target;
    };
    // The table shows conductivity in mS/m: its range is the S/m limit times 1000, and the scale
    // turns it back, so "5" is stored as 0.005 S/m.
    const std::array<Cell, 4> cells = {{
        {kDielectric, "Dielec.", kMinDielectric, kMaxDielectric, 1.0, &medium.Dieleciric},
        {kConductivity, "Conduct(mS/m)", 0.0, kMaxConductivity * kMillis, 1.0 / kMillis, &medium.Conductivity},
        {kCoord, CoordHeading(), -kMaxCoord, kMaxCoord, 1.0, &medium.Coord},
        {kHeight, "Height(m)", -kMaxHeight, kMaxHeight, 1.0, &medium.Height},
    }};
    for (const Cell& cell : cells) {
      const QString text = Grid->Cell(row, cell.column);
      const std::optional<double> value = ExpressionValue(text, unit_);
      if (!value || !std::isfinite(*value) || *value < cell.minimum || *value > cell.maximum) {
        // The cell that fails becomes current, so the user lands on it.
        Grid->setCurrentCell(row, cell.column);
        RefuseField(Grid,
                    QString("%1, %2: \"%3\" is not a number from %4 to %5.")
                        .arg(name, cell.heading, text, QString::number(cell.minimum), QString::number(cell.maximum)));
        return false;
      }
      *cell.target = *value * cell.scale;
    }
  }
  // Media past the count are cleared, so the stored block holds nothing stale.
  for (int i = media_count_; i < kGroundMediaCapacity; ++i) result.Media[static_cast<std::size_t>(i)] = GroundMedium{};
  // The first medium's height is 0 whatever its cell holds.
  result.Media[0].Height = 0.0;
  result.MediaMax = media_count_;
  result.MediaType = GScrFlag->isChecked() ? 1 : 0;
  // The radial fields are read only for radial boundaries; otherwise the stored count and radius
  // are kept.
  if (GScrFlag->isChecked()) {
    const std::optional<double> count =
        CheckField(RadCnt, "Number", ExpressionValue(RadCnt->text(), unit_), 0, kMaxRadials);
    if (!count) return false;
    const std::optional<double> radius = CheckField(RadR, "Radius of wiire", ExpressionValue(RadR->text(), unit_),
                                                    kMinRadialRadiusMm, kMaxRadialRadiusMm);
    if (!radius) return false;
    // The count is stored as its rounded absolute value; the radius is typed in mm and stored in
    // m, so 2 mm becomes 0.002.
    result.RadialCount = static_cast<std::int32_t>(std::lround(std::fabs(*count)));
    result.RadialRadius = *radius / kMillis;
  }
  // The edits above the table hold the first medium's constants.
  if (conductivity_typed_in_grid_ && !read_first_medium()) return false;
  // The edits' values replace the table's first row, whichever side was typed last.
  result.Media[0].Conductivity = *conductivity;
  result.Media[0].Dieleciric = *dielectric;
  // The dialog's copy changes only once every field has passed.
  env_ = result;
  return true;
}

}  // namespace vorlix
