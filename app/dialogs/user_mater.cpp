/*
 * A small dialog for a user-given wire material. Resistivity is shown and typed in units of 1e-8
 * Ohm m, and permeability is shown as it is. The constructor fills both fields from the given
 * values. On OK, StoreFields reads and range-checks both fields, refuses a zero resistivity, and
 * only then converts and keeps the values for Resistivity() and Permeability().
 */
#include "app/dialogs/user_mater.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {
// Example: 1.72e-8 Ohm m is shown and typed as 1.72.
constexpr double kResistivityUnit = 1e-8;  // Ohm m per unit shown
// The ranges the settings reader keeps.
constexpr double kMaxResistivityUnits = 1e12;
constexpr double kMaxPermeability = 1e6;
}  // namespace

TUserMater::TUserMater(QWidget* parent, const QString& font_family, int font_offset, double resistivity,
                       double permeability)
    : DialogBase(parent, "User material", font_family, font_offset),
      resistivity_(resistivity),
      permeability_(permeability) {
  setObjectName("TUserMater");
  auto* layout = new QGridLayout(this);
  // The stored Ohm m value is divided by the unit for display, so 2.5e-8 appears as 2.5.
  LOEdit = new QLineEdit(QString::fromStdString(ShortestNumberText(resistivity / kResistivityUnit)), this);
  LOEdit->setObjectName("LOEdit");
  USEdit = new QLineEdit(QString::fromStdString(ShortestNumberText(permeability)), this);
  USEdit->setObjectName("USEdit");
  CommaToPointWhileTyping(LOEdit);
  CommaToPointWhileTyping(USEdit);
  layout->addWidget(new QLabel("Resistivity", this), 0, 0);
  layout->addWidget(LOEdit, 0, 1);
  layout->addWidget(new QLabel("e-8 Sim", this), 0, 2);
  layout->addWidget(new QLabel("Permeability", this), 1, 0);
  layout->addWidget(USEdit, 1, 1);
  layout->addWidget(Buttons(), 2, 0, 1, 3);
  ScaleToScreen();
}

bool TUserMater::StoreFields() {
  // Accepted range is 0 to 1e12 shown units. A value that fails gives nothing, and the dialog
  // stays open.
  const std::optional<double> resistivity = ReadPlainNumber(LOEdit, "Resistivity", 0.0, kMaxResistivityUnits);
  if (!resistivity) return false;
  // 0 passes the range check above, so it is refused separately here.
  if (*resistivity == 0.0) {
    // A resistivity of 0 is no material: the wire would be lossless, as "No loss" is.
    RefuseField(LOEdit, "Resistivity: the user material needs a resistivity above 0.");
    return false;
  }
  // Permeability is read only after the resistivity has passed, so at most one message is shown
  // per OK.
  const std::optional<double> permeability = ReadPlainNumber(USEdit, "Permeability", 0.0, kMaxPermeability);
  if (!permeability) return false;
  // The members change only once both fields pass, so a refused OK leaves the values the dialog
  // was given.
  resistivity_ = *resistivity * kResistivityUnit;
  permeability_ = *permeability;
  return true;
}

}  // namespace vorlix
