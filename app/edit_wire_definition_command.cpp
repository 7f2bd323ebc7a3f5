// Wire definition: the modeless dialog that edits the selected wire while the pages are
// hidden. One is open at a time; it closes as Cancel when the model it edits is replaced
// or its wire is gone.
#include <QComboBox>

#include "app/dialogs/wire_ed_form.h"
#include "app/main_wnd.h"
#include "app/wire_page.h"
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/raise_window.h"

namespace vorlix {

void TMainWnd::ShowWireEdForm() {
  if (RefuseWhileBusy() || EditingPagesShown()) return;  // the wire page edits while it is shown
  if (WireEdForm_) {
    RaiseWindow(*WireEdForm_);
    return;
  }
  if (!SelectedStraightWire()) {
    ShowInfoBox(this, "Select a straight wire first: the wire definition dialog edits one straight wire.");
    return;
  }
  TWireEdForm::Host host;
  host.refuse = [this] { return RefuseWhileBusy(); };
  host.draw_direct = [this] { DrawAntennaDirect(); };
  host.rebuild_view = [this] {
    RebuildGeometry();
    DrawAntenna();
  };
  host.unit_chosen = [this](int unit) { UnitCB->setCurrentIndex(unit); };
  host.closed = [this](TWireEdForm::Outcome outcome) {
    WireEdForm_ = nullptr;  // the refill below must not find the closing dialog
    if (outcome == TWireEdForm::Outcome::Written) {
      DialogChangedModel();
    } else if (outcome == TWireEdForm::Outcome::Cancelled) {
      RebuildGeometry();  // the real wires the dialog moved go back to the model's
      DrawAntenna();
    }
  };
  auto* form = new TWireEdForm(this, font().family(), DialogFontOffset, SettingsFilePath(), document_.TheAntDef,
                               document_.TheRealWires, document_.JobSettings, std::move(host));
  if (!form->SetWire(wire_page_->Selected() - 1)) {
    delete form;
    return;
  }
  WireEdForm_ = form;
  form->show();
}

TWireEdForm* TMainWnd::WireEdForm() const { return WireEdForm_; }

void TMainWnd::DropWireEdForm() {
  if (WireEdForm_) WireEdForm_->Drop();
}

void TMainWnd::WireEdFormFollowModel() {
  if (WireEdForm_ && !WireEdForm_->StillMatchesModel()) WireEdForm_->Drop();
}

}  // namespace vorlix
