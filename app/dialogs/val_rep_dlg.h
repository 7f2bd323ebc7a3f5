#pragma once
// "Search and replace": a coordinate value of the straight wires and the value to put in
// its place, the coordinates to look at (all, only X, Y or Z) and whether the mirrored
// value (-value) becomes the mirrored new value as well. Values are in the display unit.
#include "model/editing/wire_coordinate_edits.h"
#include "model/text/length_units.h"
#include "platform/gui/dialog_base.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace vorlix {

class TValRepDlg final : public DialogBase {
  Q_OBJECT

 public:
  // Values are typed and shown in the display unit of the job settings.
  TValRepDlg(QWidget* parent, const QString& font_family, int font_offset, const DisplayUnit& unit);

  // Meaningful after the dialog closed with OK.
  const CoordinateReplacement& Replacement() const { return replacement_; }

 protected:
  bool StoreFields() override;

 private:
  CoordinateReplacement replacement_;
  const DisplayUnit unit_;  // the dialog is modal: the unit means the same while it is open
  QLineEdit* EditOld = nullptr;
  QLineEdit* EditNew = nullptr;
  QButtonGroup* RepSel = nullptr;  // 0 all, 1 only X, 2 only Y, 3 only Z
  QCheckBox* InvSel = nullptr;
};

}  // namespace vorlix
