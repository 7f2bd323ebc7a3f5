/*
 * A display-only table of the pieces one tapered wire is cut into. Fill splits the wire with
 * SplitTaperWire, writes one row per piece (number, both ends, radius in mm, length), keeps each
 * piece's length in PieceLengths and sizes the grid to its contents within the screen. Execute
 * fills and then shows the dialog modally. PieceCount, Pieces and PieceLengths stay readable
 * afterwards.
 */
#include "app/dialogs/wcomb_dsp_dlg.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "model/text/number_format.h"
#include "model/wires/wire_pieces.h"
#include "platform/gui/string_grid.h"

namespace vorlix {

namespace {
// The piece number plus eight value columns.
constexpr int kColumns = 9;
// Radii are stored in metres and shown in millimetres.
constexpr double kMillimetresPerMetre = 1000.0;

QString Number6(double value) { return QString::fromStdString(FloatToText6(value)); }
}  // namespace

TWCombDspDlg::TWCombDspDlg(QWidget* parent, const QString& font_family, int font_offset)
    : DialogBase(parent, "Table of real length/R for tapering wire", font_family, font_offset) {
  setObjectName("TWCombDspDlg");
  auto* layout = new QVBoxLayout(this);
  Grid = new StringGrid({"No.", "X1(m)", "Y1(m)", "Z1(m)", "X2(m)", "Y2(m)", "Z2(m)", "R(mm)", "L(m)"}, this);
  Grid->setObjectName("Grid");
  LStat = new QLabel(this);
  LStat->setObjectName("LStat");
  Buttons()->setStandardButtons(QDialogButtonBox::Ok);  // it only shows: nothing to cancel
  layout->addWidget(Grid);
  layout->addWidget(LStat);
  layout->addWidget(Buttons());
}

void TWCombDspDlg::Fill(const ANTDEF& model, const TAPERSET& set, int wire_number, const ANTCARD& wire) {
  // The split's count is clamped to 0..kTaperSplitCapacity, so a negative count shows no rows and
  // the loop below never indexes past Pieces or PieceLengths.
  PieceCount = std::clamp(SplitTaperWire(Pieces, model, set, wire), 0, kTaperSplitCapacity);
  LStat->setText(QString::asprintf("Wire No.%d    real wires = %d", wire_number, PieceCount));
  Grid->SetRowCount(PieceCount);
  for (int i = 0; i < PieceCount; ++i) {
    const ANTCARD& piece = Pieces[static_cast<std::size_t>(i)];
    const double length = CardLength(piece);
    // Kept for the caller to read after the dialog closes.
    PieceLengths[static_cast<std::size_t>(i)] = length;
    // The order matches the headers: F1..F3 are end 1, F4..F6 are end 2, and F7 is the radius.
    const double cells[kColumns - 1] = {
        piece.F1, piece.F2, piece.F3, piece.F4, piece.F5, piece.F6, piece.F7 * kMillimetresPerMetre, length};
    Grid->SetCell(i, 0, QString::asprintf("%d", i + 1));
    for (int column = 1; column < kColumns; ++column) Grid->SetCell(i, column, Number6(cells[column - 1]));
  }
  Grid->FitColumns();
  // Every row in sight where the screen allows; the grid scrolls beyond that.
  Grid->setMinimumWidth(Grid->FullWidth());
  const QScreen* screen = QGuiApplication::primaryScreen();
  // At most two thirds of the available height. Example: 1080 pixels gives 720. With no screen,
  // 600 is used.
  const int most = screen != nullptr ? screen->availableGeometry().height() * 2 / 3 : 600;
  // A short table takes only the height its rows need.
  Grid->setMinimumHeight(std::min(Grid->FullHeight(), most));
  // Run after the minimum sizes are set, so the dialog is fitted to the filled grid.
  ScaleToScreen();
}

void TWCombDspDlg::Execute(const ANTDEF& model, const TAPERSET& set, int wire_number, const ANTCARD& wire) {
  // Filled before exec, so the table is sized before it appears.
  Fill(model, set, wire_number, wire);
  exec();
}

}  // namespace vorlix
