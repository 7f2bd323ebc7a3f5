#pragma once
// "Conductor geometrical shapes": the equivalent diameter De of a conductor that is not
// round, i.e. the diameter of the round wire with the same fields outside it, for five
// cross-sections. The dialog is kept for the whole run with its last shape and sizes.
#include <QAbstractButton>
#include <array>
#include <optional>

#include "platform/gui/dialog_base.h"

class QLabel;

namespace vorlix {

class NumericEdit;

enum class ConductorShape { Strip = 1, Rectangle = 2, Ellipse = 3, Square = 4, Angle = 5 };

// De in the unit of the sides. Strip: width a (thickness near 0); rectangle a x b; ellipse
// with the axes a and b; square of side a; angle profile with legs a and b. Nothing when
// the sizes give no diameter (a rectangle with a side of 0).
std::optional<double> ShapeEquivalentDiameter(ConductorShape shape, double a, double b);
// Whether the shape has a second size b.
bool ShapeUsesSideB(ConductorShape shape);

// One of the five pictures: a button that draws its cross-section, opaque when chosen.
class ShapePicture final : public QAbstractButton {
  Q_OBJECT
 public:
  ShapePicture(ConductorShape shape, QWidget* parent);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ConductorShape shape_;
};

class TGeoShapes final : public DialogBase {
  Q_OBJECT

 public:
  TGeoShapes(QWidget* parent, const QString& font_family, int font_offset);

  int ShapeKind = static_cast<int>(ConductorShape::Rectangle);
  double SideA = 0.0;               // mm
  double SideB = 0.0;               // mm
  double EquivalentDiameter = 0.0;  // mm; meaningful while a result is shown

 protected:
  // OK needs a shown De above 0: a stale or empty result never becomes a radius.
  bool StoreFields() override;

 private:
  void Image1Click(int tag);
  void AEditChange();

  std::array<ShapePicture*, 5> Images{};
  NumericEdit* AEdit = nullptr;
  NumericEdit* BEdit = nullptr;
  QLabel* DStText = nullptr;
  bool ResultShown = false;
};

}  // namespace vorlix
