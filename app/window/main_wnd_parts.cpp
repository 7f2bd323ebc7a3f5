// The window's parts, made in their order, each given the narrow interfaces of the parts made
// before it that it works with, and wired: what one part tells (a signal), the part it
// concerns does. The window forwards nothing between them.
#include <QAction>
#include <QTabWidget>

#include "app/antenna_view/antenna_view_controller.h"
#include "app/calculation/calculation_control.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "app/view_windows/view_windows.h"
#include "app/window/main_wnd.h"

namespace vorlix {

// The calculation control is made first, with the window. The editing pages need nothing of
// another part; the view marks what the pages chose and chooses there what the user picks;
// the edit commands work with the pages, the view and the calculation page's boxes; the view
// windows compute with the engine the user chose.
void TMainWnd::CreateParts() {
  CalculationControl& calculation = *calculation_;
  editing_pages_ = std::make_unique<EditingPages>(document_, Refilling, *ContrPageC, this);
  view_ = std::make_unique<AntennaViewController>(document_, static_cast<AntennaViewHost&>(*this), *this,
                                                  *editing_pages_, calculation, calculation.EngineBusy());
  edit_commands_ = std::make_unique<EditCommands>(document_, static_cast<EditCommandHost&>(*this), *editing_pages_,
                                                  *view_, calculation, calculation.EngineBusy(), commands_, this);
  view_windows_ = std::make_unique<ViewWindows>(*this, document_, options_.settings_folder, calculation.EngineBusy(),
                                                calculation.Engines(), calculation);
}

void TMainWnd::WireParts() {
  EditingPages* pages = editing_pages_.get();
  AntennaViewController* view = view_.get();
  EditCommands* edits = edit_commands_.get();
  CalculationControl* calculation = calculation_.get();
  ViewWindows* windows = view_windows_.get();
  // What the user chooses on the pages the view draws marked and follows; the commands on the
  // selected wire follow it; the radius box opens its dialog; a line or network marked for
  // calculation chooses NEC-2, the engine that calculates it; Start commits a pending wire edit
  // before it reads the model.
  connect(ContrPageC, &QTabWidget::currentChanged, pages, &EditingPages::ContrPageCChange);
  connect(pages, &EditingPages::ItemChosen, view, &AntennaViewController::DrawAntenna);
  connect(pages, &EditingPages::WireChosen, view, &AntennaViewController::FollowChosenWire);
  connect(pages, &EditingPages::TagPicked, view, &AntennaViewController::PickTag);
  connect(pages, &EditingPages::WireSelectionChanged, edits, &EditCommands::UpdateEditCommandStates);
  connect(pages, &EditingPages::RadiusAsked, edits, &EditCommands::RadEdDblClick);
  connect(pages, &EditingPages::LineMarkedForCalculation, calculation, &CalculationControl::ChooseNecEngine);
  connect(calculation, &CalculationControl::PendingWireEditAsked, pages, &EditingPages::ConfirmWireEdit);
  // The calculation page's ground "Setup" and material box open the edit commands' dialogs.
  connect(calculation, &CalculationControl::GroundSetupAsked, edits, &EditCommands::GndSetBtnClick);
  connect(calculation, &CalculationControl::UserMaterialAsked, edits, &EditCommands::ShowUserMaterDlg);
  connect(calculation, &CalculationControl::UserMaterialCommandAsked, edits,
          [edits] { edits->K7Click(kUserMaterialTag); });
  // The tool bar's view buttons: Tag 1 the 2-D, 2 the 3-D far-field and 3 the near-field window.
  for (auto [command, tag] : {std::pair{Command::PlotFarField2D, 1}, std::pair{Command::PlotFarField3D, 2},
                              std::pair{Command::PlotNearField, 3}})
    connect(commands_[command], &QAction::triggered, windows, [windows, tag] { windows->OpenPlotWindow(tag); });
}

}  // namespace vorlix
