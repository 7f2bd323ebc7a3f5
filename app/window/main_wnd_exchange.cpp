// Copying between the window's controls and the model, and the sequence every edit of the
// model ends with. A box holding a value the model cannot take leaves the model as it was:
// every box is checked before any value is copied.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <optional>

#include "app/calculation/calculation_control.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "app/pages/wire_page.h"
#include "app/shared/refill_scope.h"
#include "app/window/main_wnd.h"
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
  if (change.Has(ModelChange::kElements | ModelChange::kReplaced))
    ModelToForm();
  else if (change.Has(ModelChange::kRebuilds))
    editing_pages_->ShowPlacesAgain(change.Has(ModelChange::kTyped));
  if (change.Has(ModelChange::kUnit)) ShowLengthUnit();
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

// The unit is the document's: the change is told to every part that shows a length.
void TMainWnd::UnitCBChange() {
  if (document_.ChangeLengthUnit(UnitCB->currentIndex())) return;
  ShowLengthUnit();  // refused during an engine call: the box shows the unit held
}

// Every length shown follows the unit's meaning at once: the unit box, the wire captions and
// the wire edits.
void TMainWnd::ShowLengthUnit() {
  {
    const QSignalBlocker quiet(UnitCB);
    UnitCB->setCurrentIndex(document_.JobSettings().LengthUnit);
  }
  if (editing_pages_) editing_pages_->Wires().ShowInUnit();
}

}  // namespace vorlix
