#pragma once
// StringGrid: a table of texts with a fixed header row (the TStringGrid role), read-only:
// the user can select and scroll but not change a cell. Cell texts are left-aligned with a
// small margin; the columns take the width of their widest text.
#include <QStringList>
#include <QTableWidget>

namespace vorlix {

class StringGrid : public QTableWidget {
  Q_OBJECT
 public:
  StringGrid(const QStringList& headers, QWidget* parent = nullptr);

  // Rows below the header; cells of new rows are empty.
  void SetRowCount(int rows);
  void SetCell(int row, int column, const QString& text);
  QString Cell(int row, int column) const;
  // Widens every column to its widest text (header included).
  void FitColumns();
  // The height that shows the header and every row without a vertical scroll bar.
  int FullHeight() const;
};

}  // namespace vorlix
