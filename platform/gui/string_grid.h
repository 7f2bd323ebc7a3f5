#pragma once
// StringGrid: a table of texts with a fixed header row (the TStringGrid role). Cell texts are
// left-aligned with a small margin.
// Read-only (the default): the user can select and scroll but not change a cell.
// Editable: a cell is typed into after F2, a double click or simply typing; Enter confirms
// and Escape throws the typing away. Only such user edits are reported (CellTextEdited);
// the program's own writes (SetCell, SetCellEditable, row changes) stay silent, so a handler
// that rewrites cells never hears itself.
#include <QStringList>
#include <QTableWidget>

namespace vorlix {

class StringGrid : public QTableWidget {
  Q_OBJECT
 public:
  enum class Mode { ReadOnly, Editable };

  StringGrid(const QStringList& headers, QWidget* parent = nullptr);
  StringGrid(const QStringList& headers, Mode mode, QWidget* parent = nullptr);

  // Rows below the header; cells of new rows are empty.
  void SetRowCount(int rows);
  void SetCell(int row, int column, const QString& text);
  QString Cell(int row, int column) const;
  // In the editable mode every cell may be typed into unless it is fixed here.
  void SetCellEditable(int row, int column, bool editable);
  void SetHeader(int column, const QString& text);

  // Fixed sizes (pixels, before any screen scaling of the dialog).
  void SetColumnWidths(const QList<int>& widths);
  void SetRowHeight(int height);
  // Widens every column to its widest text (header included).
  void FitColumns();
  // The width that shows every column beside a vertical scroll bar.
  int FullWidth() const;
  // The height that shows the header and every row without a vertical scroll bar.
  int FullHeight() const;

 signals:
  // The user changed the cell's text with the cell editor.
  void CellTextEdited(int row, int column);

 protected:
  void commitData(QWidget* editor) override;

 private:
  QTableWidgetItem* CellItem(int row, int column);
  void ReportUserEdit(int row, int column);

  Mode mode_;
  bool committing_ = false;  // the cell editor is writing its text back
};

}  // namespace vorlix
