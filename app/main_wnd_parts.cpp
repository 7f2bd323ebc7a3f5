// The window's handlers and host entries whose work belongs to one of its parts (the
// calculation control, the view windows, the antenna view, the edit commands): they keep
// their established names and hand the call on. Only this file and the files that build and
// use the parts see their classes; the window's header holds them by pointer.
#include "app/antenna_view_controller.h"
#include "app/calculation_control.h"
#include "app/edit_commands.h"
#include "app/main_wnd.h"
#include "app/view_windows.h"

namespace vorlix {

// The calculation control: Start/Stop, the engines, the run's state and the busy state.
bool TMainWnd::StartEnabled() const { return calculation_->StartEnabled(); }
void TMainWnd::CalTrgBtnClick() { calculation_->CalTrgBtnClick(); }
bool TMainWnd::ValidateModel() { return calculation_->ValidateModel(); }
void TMainWnd::DoFreqChange(QObject* sender) { calculation_->DoFreqChange(sender); }
bool TMainWnd::NecEngineChosen() const { return calculation_->NecEngineChosen(); }
bool TMainWnd::CalculationRunning() const { return calculation_->CalculationRunning(); }
bool TMainWnd::RefuseWhileBusy() const { return calculation_->RefuseWhileBusy(); }
QLabel* TMainWnd::CalculationPhaseLabel() const { return calculation_->CalculationPhaseLabel(); }
QProgressBar* TMainWnd::CalculationProgressBar() const { return calculation_->CalculationProgressBar(); }
void TMainWnd::SetRunFrequencyText(std::string_view text) { calculation_->SetRunFrequencyText(text); }
EngineBusyState& TMainWnd::EngineBusy() { return calculation_->EngineBusy(); }
EngineKind TMainWnd::ChosenEngine() const { return calculation_->ChosenEngine(); }
EngineShelf& TMainWnd::Engines() { return calculation_->Engines(); }

// The view windows: the 2-D, 3-D far-field and near-field windows.
void TMainWnd::OpenPlotWindow(int kind) { view_windows_->OpenPlotWindow(kind); }
TFFmField* TMainWnd::FarField2DWindow() const { return view_windows_->FarField2DWindow(); }
TNrFieldForm* TMainWnd::NearFieldWindow() const { return view_windows_->NearFieldWindow(); }
void TMainWnd::CloseFarField2DWindow() { view_windows_->CloseFarField2DWindow(); }
void TMainWnd::CloseNearFieldWindow() { view_windows_->CloseNearFieldWindow(); }
void TMainWnd::CloseFarField3D() { view_windows_->CloseFarField3D(); }
QWidget* TMainWnd::OpenViewWindowForPicture(const QString& name) {
  return view_windows_->OpenViewWindowForPicture(name, *commands_[Command::PlotFarField3D]);
}

// The antenna view: drawing, its state and pictures, its controls and pop-up menu.
void TMainWnd::DrawAntenna() { view_->DrawAntenna(); }
void TMainWnd::DrawResultPicture() { view_->DrawResultPicture(); }
void TMainWnd::WireCenterRBClick() { view_->WireCenterRBClick(); }
QAction* TMainWnd::ViewMenuItem(const char* name) const { return view_->ViewMenuItem(name); }
void TMainWnd::FitViewScale() { view_->FitViewScale(); }

// The edit commands, their menus and the dialogs they open.
void TMainWnd::CommentActExecute() { edit_commands_->CommentActExecute(); }
void TMainWnd::GndSetBtnClick() { edit_commands_->GndSetBtnClick(); }
void TMainWnd::ShowUserMaterDlg() { edit_commands_->ShowUserMaterDlg(); }
void TMainWnd::CreateEditDispatchCommands() { edit_commands_->CreateEditDispatchCommands(); }
void TMainWnd::K7Click(int tag) { edit_commands_->K7Click(tag); }
void TMainWnd::K47Click() { edit_commands_->K47Click(); }
void TMainWnd::CreateAntEditCommand() { edit_commands_->CreateAntEditCommand(); }
bool TMainWnd::EditingPagesShown() const { return edit_commands_->EditingPagesShown(); }
TWireEdForm* TMainWnd::WireEdForm() const { return edit_commands_->WireEdForm(); }
void TMainWnd::DropWireEdForm() { edit_commands_->DropWireEdForm(); }
void TMainWnd::WireEdFormFollowModel() { edit_commands_->WireEdFormFollowModel(); }
TMoveDlgBox* TMainWnd::MoveDialog() const { return edit_commands_->MoveDialog(); }
void TMainWnd::CloseMoveDlgAsCancel() { edit_commands_->CloseMoveDlgAsCancel(); }
void TMainWnd::RadEdDblClick() { edit_commands_->RadEdDblClick(); }
void TMainWnd::WeireEdPopUpPopup() { edit_commands_->WeireEdPopUpPopup(); }
QMenu* TMainWnd::EditingPopupMenu() const { return edit_commands_->EditingPopupMenu(); }
void TMainWnd::UpdateEditCommandStates() { edit_commands_->UpdateEditCommandStates(); }
void TMainWnd::CreateWireCommands() { edit_commands_->CreateWireCommands(); }
void TMainWnd::LockDialogsForCalc(bool enable) { edit_commands_->LockDialogsForCalc(enable); }
void TMainWnd::AbandonMoveDlg() { edit_commands_->AbandonMoveDlg(); }
void TMainWnd::OpenUserMaterialCommand() { K7Click(kUserMaterialTag); }

}  // namespace vorlix
