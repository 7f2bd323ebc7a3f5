// Copying between the window's controls and the model, and the sequence every edit of the
// model ends with. A box holding a value the model cannot take leaves the model as it was:
// every box is checked before any value is copied.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <optional>

#include "app/calculation_control.h"
#include "app/edit_commands.h"
#include "app/editing_pages.h"
#include "app/main_wnd.h"
#include "app/refill_scope.h"
#include "app/wire_page.h"
#include "model/files/vxq_file.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/text/number_input.h"
#include "model/wires/real_wires.h"
#include "platform/core/number_text.h"
#include "platform/gui/check_list.h"

namespace vorlix {

// The window's side of every change of the model and of its results: a model whose lists
// changed is shown again in every control, and the commands follow the model and its results.
void TMainWnd::ModelChanged(const DocumentChange& change) {
  if (change.Has(ModelChange::kElements | ModelChange::kReplaced)) {
    document_.JobSettings.CalcLog = 1;
    ModelToForm();
  }
  if (change.Has(ModelChange::kSaved)) ShowModelFileInTitle();
  UpdateCommandStates();
}

void TMainWnd::ShowModelFileInTitle() {
  const QString file = CurrentModelFile();
  setWindowTitle(file.isEmpty() ? QString("Vorlix") : "Vorlix " + file);
}

void TMainWnd::ModelToForm() {
  edit_commands_->AbandonMoveDlg();  // the model changed under an open move dialog: its saved copy is stale
  const ANTDEF& model = document_.TheAntDef();
  {
    const RefillScope refill(Refilling);
    AntName->setText(QString::fromUtf8(model.NameText().data(), static_cast<qsizetype>(model.NameText().size())));
    document_.JobSettings.RValue = kSpeedOfLight / model.DesignFrequency;
    ShowModelFileInTitle();
    calculation_->ShowModelValues(model);
  }
  // The run's flags were cleared by the calculation control, which hears of the change first.
  FillModelLists();  // the editing lists follow the model; check marks come from the records
}

std::string TMainWnd::ModelNameShown() const { return AntName->text().toStdString(); }

void TMainWnd::AntNameChange() {
  if (Refilling) return;
  const std::string name = AntName->text().toStdString();
  if (name == document_.TheAntDef().NameText()) return;
  document_.Change(ModelChange::kName, [&name](ANTDEF& model) { model.SetName(name); });
}

// Metres per display unit; the wavelength follows the design frequency.
void TMainWnd::UnitCBChange() {
  const int unit = std::clamp(UnitCB->currentIndex(), 0, 3);
  const double scales[] = {1.0, kSpeedOfLight / document_.TheAntDef().DesignFrequency, kFootMetres, kInchMetres};
  document_.JobSettings.LengthUnit = unit;
  document_.JobSettings.LengthScale = scales[unit];
  // Every length shown follows the unit at once: the wire captions and the wire edits.
  const ANTDEF& model = document_.TheAntDef();
  WirePage& wires = editing_pages_->Wires();
  const int items = std::min(wires.List()->count(), std::clamp(model.ElementCount, 0, kElementCapacity));
  for (int i = 0; i < items; ++i)
    wires.List()->SetItemText(i, QString::fromStdString(ANTDEF::CardCaption(model.Elements[static_cast<std::size_t>(i)],
                                                                            document_.JobSettings)));
  wires.ShowSelectedWire();
  UpdateCommandStates();  // the display unit is no model change: nothing else tells the commands
}

}  // namespace vorlix
