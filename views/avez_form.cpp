/*
 * Builds the "3D setup" dialog: one group box per angle, each with a label and a combo box listing
 * kPattern3DSteps. The constructor shows the starting steps through FormShow before connecting the
 * boxes. After that, each choice rewrites EvStep_ or AzStep_ from the chosen text and retitles
 * both groups with the point counts. The event filter swallows key presses on the boxes, so a step
 * changes only by picking an item.
 */
#include "views/avez_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/results/pattern3d_grid.h"

namespace vorlix {
namespace {

QComboBox* StepBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (int step : kPattern3DSteps) box->addItem(QString::number(step));
  return box;
}

// findText returns -1 for a step that is not listed, which leaves the box with no current item;
// FormShow passes each step through ValidPattern3DStep first.
void ShowStep(QComboBox* box, int step) { box->setCurrentIndex(box->findText(QString::number(step))); }

}  // namespace

TAVEZForm::TAVEZForm(int evStep, int azStep, QWidget* parent) : QDialog(parent), EvStep_(evStep), AzStep_(azStep) {
  setWindowTitle("3D setup");
  auto* layout = new QVBoxLayout(this);
  EvGB = new QGroupBox(this);
  AzGB = new QGroupBox(this);
  Label2 = new QLabel("Elevation step", EvGB);
  Label1 = new QLabel("Azimuth step", AzGB);
  EvEditCB = StepBox(EvGB);
  AzEditCB = StepBox(AzGB);
  for (auto [group, label, box] : {std::tuple{EvGB, Label2, EvEditCB}, std::tuple{AzGB, Label1, AzEditCB}}) {
    auto* group_layout = new QVBoxLayout(group);
    label->setAlignment(Qt::AlignCenter);
    group_layout->addWidget(label);
    group_layout->addWidget(box);
    box->installEventFilter(this);  // only the four items can be chosen
    layout->addWidget(group);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  FormShow();
  // These are connected only after FormShow, so the initial selection does not reach the change
  // handlers.
  connect(EvEditCB, &QComboBox::currentIndexChanged, this, &TAVEZForm::EvEditCBChange);
  connect(AzEditCB, &QComboBox::currentIndexChanged, this, &TAVEZForm::AzEditCBChange);
}

void TAVEZForm::FormShow() {
  // A step that is not one of the choices shows as the default choice.
  EvStep_ = ValidPattern3DStep(EvStep_);
  AzStep_ = ValidPattern3DStep(AzStep_);
  ShowStep(EvEditCB, EvStep_);
  ShowStep(AzEditCB, AzStep_);
  RenewCaptions();
}

void TAVEZForm::RenewCaptions() {
  // Integer division: a step of 5 gives 360 / 5 = 72 azimuth points and 90 / 5 = 18 elevation
  // points.
  AzGB->setTitle(AzPointsText + QString::number(360 / AzStep_));
  EvGB->setTitle(EvPointsText + QString::number(90 / EvStep_));
}

void TAVEZForm::EvEditCBChange() {
  EvStep_ = EvEditCB->currentText().toInt();
  RenewCaptions();
}

void TAVEZForm::AzEditCBChange() {
  AzStep_ = AzEditCB->currentText().toInt();
  RenewCaptions();
}

bool TAVEZForm::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the two boxes are consumed; mouse and other events go on to the base
  // class.
  if ((watched == EvEditCB || watched == AzEditCB) && event->type() == QEvent::KeyPress) return true;
  return QDialog::eventFilter(watched, event);
}

}  // namespace vorlix
