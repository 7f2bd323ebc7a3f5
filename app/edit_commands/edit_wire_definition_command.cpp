// Wire definition: the modeless dialog that edits the selected wire while the pages are
// hidden. One is open at a time; it closes as Cancel when the model it edits is replaced
// or its wire is gone.
#include "app/antenna_view/antenna_view.h"
#include "app/dialogs/wire_ed_form.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "model/document/document.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/raise_window.h"

namespace vorlix {

void EditCommands::ShowWireEdForm() {
  if (EditingPagesShown()) return;  // the wire page edits while it is shown
  if (WireEdForm_) {
    RaiseWindow(*WireEdForm_);
    return;
  }
  if (!pages_.SelectedStraightWire()) {
    ShowInfoBox(window_, "Select a straight wire first: the wire definition dialog edits one straight wire.");
    return;
  }
  TWireEdForm::Host host;
  host.refuse = [this] { return RefuseWhileBusy(); };
  host.draw_direct = [this] { view_.DrawAntennaDirect(); };
  // The dialog's unconfirmed copy is an overlay of the view; the model stays until OK.
  host.show_overlay = [this](const CRealWires* wires) { view_.ShowWireOverlay(wires); };
  host.unit_chosen = [this](int unit) { host_.ChooseLengthUnit(unit); };
  // The unit is shown in the window as it is chosen; Cancel gives the window back the unit
  // it had.
  const int unit_before = document_.JobSettings().LengthUnit;
  host.closed = [this, unit_before](TWireEdForm::Outcome outcome, const TWireEdForm::WrittenCards& written,
                                    int turned) {
    WireEdForm_ = nullptr;  // the refill below must not find the closing dialog
    const bool confirmed = outcome == TWireEdForm::Outcome::Written || outcome == TWireEdForm::Outcome::Confirmed;
    if (!confirmed && document_.JobSettings().LengthUnit != unit_before) host_.ChooseLengthUnit(unit_before);
    if (outcome == TWireEdForm::Outcome::Written) {
      ChangeModelByDialog([&written, turned](ANTDEF& model, ChangeLog& log) {
        // Exchanged ends change nothing of the antenna: the wire is turned with what lies on it.
        if (turned >= 0) model.ReverseWire(turned, log);
        for (auto [element, card] : written) {
          if (element == turned) card.I2 = model.Elements[static_cast<std::size_t>(element)].I2;  // its end codes
          model.Elements[static_cast<std::size_t>(element)] = card;
        }
        model.AutoSegment();
      });
    }
    view_.ShowWireOverlay(nullptr);  // the view shows the model's real wires again
  };
  auto* form = new TWireEdForm(
      window_, DialogFont(), host_.DialogFontOffsetValue(), host_.SettingsFilePath(), document_.TheAntDef(),
      document_.TheRealWires(), [this] { return document_.ShownUnit(); }, std::move(host));
  if (!form->SetWire(pages_.SelectedWire() - 1)) {
    delete form;
    return;
  }
  WireEdForm_ = form;
  form->show();
}

TWireEdForm* EditCommands::WireEdForm() const { return WireEdForm_; }

void EditCommands::DropWireEdForm() {
  if (WireEdForm_) WireEdForm_->Drop();
}

void EditCommands::WireEdFormFollowModel() {
  if (WireEdForm_ && !WireEdForm_->StillMatchesModel()) WireEdForm_->Drop();
}

}  // namespace vorlix
