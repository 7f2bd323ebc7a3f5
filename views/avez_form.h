#pragma once
// TAVEZForm: the "3D setup" dialog, where the angular steps of the 3-D grid are chosen from
// 1, 2, 5 and 10 degrees. Nothing can be typed; closing it in any way keeps the steps as
// last chosen (there is no cancel).
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;

namespace vorlix {

class TAVEZForm : public QDialog {
  Q_OBJECT
 public:
  TAVEZForm(int evStep, int azStep, QWidget* parent = nullptr);

  int EvStep() const { return EvStep_; }
  int AzStep() const { return AzStep_; }
  QComboBox* ElevationBox() const { return EvEditCB; }
  QComboBox* AzimuthBox() const { return AzEditCB; }
  QGroupBox* ElevationGroup() const { return EvGB; }
  QGroupBox* AzimuthGroup() const { return AzGB; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void EvEditCBChange();
  void AzEditCBChange();
  void RenewCaptions();

  int EvStep_;
  int AzStep_;
  QString EvPointsText = "Elev. points = ";
  QString AzPointsText = "Azim. points = ";
  QGroupBox* EvGB = nullptr;
  QGroupBox* AzGB = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* EvEditCB = nullptr;
  QComboBox* AzEditCB = nullptr;
};

}  // namespace vorlix
