#pragma once
// The radius of one wire: its diameter or radius typed in millimetres, taken from an
// American Wire Gauge size, or from the equivalent diameter of a conductor that is not
// round ("Conductor geometrical shapes", kept for the run). The caller stores the radius.
#include <QPointer>
#include <optional>

#include "platform/gui/dialog_base.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vorlix {

struct ANTDEF;
class NumericEdit;
class TGeoShapes;

// American Wire Gauge diameters in millimetres, gauges 0 to 24.
inline constexpr double kAwgDiametersMm[] = {8.25, 7.34, 6.55, 5.82, 5.18, 4.62, 4.115, 3.66, 3.26,
                                             2.9,  2.59, 2.3,  2.05, 1.83, 1.63, 1.45,  1.29, 1.14,
                                             1.02, 0.91, 0.81, 0.72, 0.64, 0.57, 0.51};
inline constexpr int kAwgFirstChosen = 14;

class TWrRadiusForm final : public DialogBase {
  Q_OBJECT

 public:
  // `kept_shapes` holds the shape dialog across the run: made the first time it is asked for.
  TWrRadiusForm(QWidget* parent, const QString& font_family, int font_offset, const ANTDEF& model, int element_index,
                QPointer<TGeoShapes>& kept_shapes);

  // After OK: the wire's radius in metres; nothing when the radius field was left empty.
  std::optional<double> Radius() const { return radius_; }

  const ANTDEF* Model;
  int ElementIndex;
  double RadiusMm = 0.0;  // the radius last taken from a gauge or a shape

 protected:
  bool StoreFields() override;  // OkBtnClick

 private:
  double WireRadius() const;  // metres, as the model holds it
  void FormShow();
  void AWGCBChange();
  void CheckBox1Click(bool checked);
  void DEditChange(NumericEdit* edited);
  void Button1Click();

  QPointer<TGeoShapes>& kept_shapes_;
  QString font_family_;
  int font_offset_;
  QString shown_radius_;  // REdit as the dialog opened: a taper-set id may stay as it is
  std::optional<double> radius_;
  QCheckBox* CheckBox1 = nullptr;
  QComboBox* AWGCB = nullptr;
  NumericEdit* DEdit = nullptr;
  NumericEdit* REdit = nullptr;
  QPushButton* Button1 = nullptr;
};

}  // namespace vorlix
