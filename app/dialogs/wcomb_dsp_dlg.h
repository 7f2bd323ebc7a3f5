#pragma once
// "Table of real length/R for tapering wire": how one tapered wire is cut into the pieces
// of its taper wire set, one row per piece with its ends, radius and length. It only shows.
#include <array>

#include "model/wires/taper_split.h"
#include "platform/gui/dialog_base.h"

class QLabel;

namespace vorlix {

class StringGrid;

class TWCombDspDlg final : public DialogBase {
  Q_OBJECT

 public:
  TWCombDspDlg(QWidget* parent, const QString& font_family, int font_offset);

  // Splits the wire (its card; `wire_number` 1-based) by the set and shows the pieces modally.
  void Execute(const ANTDEF& model, const TAPERSET& set, int wire_number, const ANTCARD& wire);

  int PieceCount = 0;
  TaperSplit Pieces{};
  std::array<double, kTaperSplitCapacity> PieceLengths{};  // metres

 protected:
  bool StoreFields() override { return true; }

 private:
  void Fill(const ANTDEF& model, const TAPERSET& set, int wire_number, const ANTCARD& wire);

  QLabel* LStat = nullptr;
  StringGrid* Grid = nullptr;
};

}  // namespace vorlix
