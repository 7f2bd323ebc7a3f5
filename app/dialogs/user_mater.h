#pragma once
// "User material": resistivity (entered in units of 1e-8 Ohm m) and relative permeability
// of the wire material the user gives. The caller stores the values after OK.
#include "platform/gui/dialog_base.h"

class QLineEdit;

namespace vorlix {

class TUserMater final : public DialogBase {
  Q_OBJECT

 public:
  TUserMater(QWidget* parent, const QString& font_family, int font_offset, double resistivity, double permeability);

  // Ohm m and relative permeability; meaningful after the dialog closed with OK.
  double Resistivity() const { return resistivity_; }
  double Permeability() const { return permeability_; }

 protected:
  bool StoreFields() override;

 private:
  double resistivity_;
  double permeability_;
  QLineEdit* LOEdit = nullptr;
  QLineEdit* USEdit = nullptr;
};

}  // namespace vorlix
