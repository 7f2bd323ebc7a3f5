/*
 * Builds a QTableWidget whose cell items are made on demand and whose edit triggers follow the
 * mode, and tells user edits apart from program writes. Setting an item's text or flags raises
 * cellChanged whoever does it, so commitData raises committing_ around the base commit, which
 * writes the editor's text into the item. ReportUserEdit turns only a change made while that flag
 * is up into CellTextEdited, and lowers the flag first. SetCell and SetCellEditable reach
 * cellChanged with the flag down and stay silent.
 */
#include "platform/gui/string_grid.h"

#include <QHeaderView>
#include <QScrollBar>

namespace vorlix {

StringGrid::StringGrid(const QStringList& headers, QWidget* parent) : StringGrid(headers, Mode::ReadOnly, parent) {}

StringGrid::StringGrid(const QStringList& headers, Mode mode, QWidget* parent)
    : QTableWidget(0, static_cast<int>(headers.size()), parent), mode_(mode) {
  setHorizontalHeaderLabels(headers);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->hide();
  // Editable grids open the cell editor on a double click, the platform's edit key or any typed
  // key; read-only ones never do.
  setEditTriggers(mode == Mode::Editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(this, &QTableWidget::cellChanged, this, &StringGrid::ReportUserEdit);
}

// A negative count clamps to 0 rows.
void StringGrid::SetRowCount(int rows) { setRowCount(std::max(0, rows)); }

// Cells outside the grid give nullptr, and the setters that use this then do nothing; an empty
// cell gets a left-aligned item first.
QTableWidgetItem* StringGrid::CellItem(int row, int column) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
  QTableWidgetItem* cell = item(row, column);
  if (cell == nullptr) {
    cell = new QTableWidgetItem;
    cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setItem(row, column, cell);
  }
  return cell;
}

void StringGrid::SetCell(int row, int column, const QString& text) {
  // An existing item is rewritten, not replaced: its cell editor may still be open.
  if (QTableWidgetItem* cell = CellItem(row, column)) cell->setText(text);
}

QString StringGrid::Cell(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell == nullptr ? QString() : cell->text();
}

void StringGrid::SetCellEditable(int row, int column, bool editable) {
  if (QTableWidgetItem* cell = CellItem(row, column))
    cell->setFlags(editable ? cell->flags() | Qt::ItemIsEditable : cell->flags() & ~Qt::ItemIsEditable);
}

void StringGrid::SetHeader(int column, const QString& text) {
  // A column outside the grid is ignored.
  if (column < 0 || column >= columnCount()) return;
  setHorizontalHeaderItem(column, new QTableWidgetItem(text));
}

void StringGrid::SetColumnWidths(const QList<int>& widths) {
  // Only the first min(columns, widths) columns change: with 3 columns and widths {80, 120},
  // columns 0 and 1 become 80 and 120 and column 2 keeps its width.
  for (int column = 0; column < std::min(columnCount(), static_cast<int>(widths.size())); ++column)
    setColumnWidth(column, widths[column]);
}

void StringGrid::SetRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

void StringGrid::FitColumns() { resizeColumnsToContents(); }

int StringGrid::FullWidth() const {
  // Both frame edges and the scroll bar's hinted width, then every column's width.
  int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < columnCount(); ++column) width += columnWidth(column);
  return width;
}

int StringGrid::FullHeight() const {
  // The header, both frame edges and every row's own height, so rows of differing heights are
  // summed as they are.
  int height = horizontalHeader()->height() + 2 * frameWidth();
  for (int row = 0; row < rowCount(); ++row) height += rowHeight(row);
  return height;
}

// The cell editor writes back only here; every other change of a cell is the program's.
void StringGrid::commitData(QWidget* editor) {
  committing_ = true;
  QTableWidget::commitData(editor);
  committing_ = false;
}

void StringGrid::ReportUserEdit(int row, int column) {
  // A change made by the program arrives with the flag down.
  if (!committing_) return;
  // The handler's own writes to cells are not a second user edit.
  committing_ = false;
  emit CellTextEdited(row, column);
}

}  // namespace vorlix
