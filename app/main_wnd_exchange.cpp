// Copying between the window's controls and the model, and the sequence every edit of the
// model ends with. A box holding a value the model cannot take leaves the model as it was:
// every box is checked before any value is copied.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <optional>

#include "app/main_wnd.h"
#include "app/refill_scope.h"
#include "app/wire_page.h"
#include "model/files/vxq_file.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/results/result_records.h"
#include "model/text/number_input.h"
#include "model/wires/real_wires.h"
#include "platform/core/number_text.h"
#include "platform/gui/check_list.h"

namespace vorlix {

void TMainWnd::RebuildGeometry() {
  document_.TheAntDef.ReverseWires();
  BuildRealWiresShown();
}

void TMainWnd::BuildRealWiresShown() {
  TextLines summary;
  BuildRealWires(document_.TheRealWires, document_.TheAntDef, summary);
  calculation_->ShowWireSummary(QString::fromStdString(summary.Text(LineBreak::Lf)).trimmed());
  calculation_->UpdateStoredLowestZ();
}

void TMainWnd::ModelChanged() {
  ANTDEF& model = document_.TheAntDef;
  model.Modified = 1;
  document_.JobSettings.CalcLog = 1;
  RebuildGeometry();
  ClearResultExtras(*TheResult);
  ModelToForm();
  model.Recalculate = 0;
  RedrawView();
}

void TMainWnd::ModelToForm() {
  AbandonMoveDlg();  // the model changed under an open move dialog: its saved copy is stale
  ANTDEF& model = document_.TheAntDef;
  {
    const RefillScope refill(Refilling);
    AntName->setText(QString::fromUtf8(model.NameText().data(), static_cast<qsizetype>(model.NameText().size())));
    if (model.DesignFrequency == 0.0) model.DesignFrequency = 14.15;
    document_.JobSettings.RValue = kSpeedOfLight / model.DesignFrequency;
    GroundMedium& first = model.Env.Media[0];
    if (first.Dieleciric == 0.0) {
      first = GroundMedium{13.0, 0.005, 0.0, 0.0};
      model.Env.MediaMax = 1;
    }
    const QString file = CurrentModelFile();
    setWindowTitle(file.isEmpty() ? QString("Vorlix") : "Vorlix " + file);
    calculation_->ShowModelValues(model);
  }
  ClearRunFlags();
  document_.TheRealWires.CheckBytes.fill(0);
  FillModelLists();  // the editing lists follow the model; check marks come from the records
}

std::optional<ControlValues> TMainWnd::ControlValuesShown() {
  return calculation_->ControlValuesShown(AntName->text().toStdString());
}

bool TMainWnd::ReadControlValues(ANTDEF& model) {
  const std::optional<ControlValues> values = ControlValuesShown();
  if (!values) return false;
  ApplyControlValues(model, *values);
  return true;
}

void TMainWnd::GetAntDef(ANTDEF& model) { ReadControlValues(model); }

void TMainWnd::AntNameChange() {
  if (Refilling || RefuseWhileBusy()) return;
  const std::string name = AntName->text().toStdString();
  ANTDEF& model = document_.TheAntDef;
  if (name == model.NameText()) return;
  model.SetName(name);
  model.Modified = 1;
}

// Metres per display unit; the wavelength follows the design frequency.
void TMainWnd::UnitCBChange() {
  if (RefuseWhileBusy()) {
    const QSignalBlocker quiet(UnitCB);
    UnitCB->setCurrentIndex(std::clamp(document_.JobSettings.LengthUnit, 0, 3));  // the box shows the unit in use
    return;
  }
  const int unit = std::clamp(UnitCB->currentIndex(), 0, 3);
  const double scales[] = {1.0, kSpeedOfLight / document_.TheAntDef.DesignFrequency, kFootMetres, kInchMetres};
  document_.JobSettings.LengthUnit = unit;
  document_.JobSettings.LengthScale = scales[unit];
  // Every length shown follows the unit at once: the wire captions and the wire edits.
  const ANTDEF& model = document_.TheAntDef;
  const int items = std::min(wire_page_->List()->count(), std::clamp(model.ElementCount, 0, kElementCapacity));
  for (int i = 0; i < items; ++i)
    wire_page_->List()->SetItemText(i, QString::fromStdString(ANTDEF::CardCaption(
                                           model.Elements[static_cast<std::size_t>(i)], document_.JobSettings)));
  ShowSelectedWire();
  UpdateCommandStates();
}

std::string TMainWnd::ModelContent() const {
  return ModelFileBytes(document_.TheAntDef, document_.ModelComment, kVxqElementsFirst);
}

void TMainWnd::TakePageEditStart() {
  if (wire_page_->EditPending()) return;
  PageEditStartImage = ModelContent();
  PageEditStartModified = document_.TheAntDef.Modified;
}

void TMainWnd::SettlePageEditFlag() {
  document_.TheAntDef.Modified = PageEditStartModified != 0 || ModelContent() != PageEditStartImage ? 1 : 0;
}

void TMainWnd::ModelMarkedUnchanged() {
  // A pending wire edit keeps its start; the model at that start differs from the one saved
  // unless the edit was typed back.
  if (wire_page_->EditPending())
    PageEditStartModified = PageEditStartImage != ModelContent() ? 1 : 0;
  else
    TakePageEditStart();
}

}  // namespace vorlix
