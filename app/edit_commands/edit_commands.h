#pragma once
// EditCommands: the Edit menu's commands, the editing lists' pop-up menu and the dialogs they
// open (search and replace, move and rotate, wire definition, wire scale, stack, taper table,
// setup, radius, ground, user material, comment, the model as text). It owns these menus and
// the modeless dialogs and changes the document's model. It works with the parts of the
// window it is given by their narrow interfaces: the editing pages (the selected wire, its
// pending edit, the lists' rows and check marks), the antenna view (drawing, fitting, the
// rotation centre), the calculation control's boxes (the material, the run frequency, the
// values into the model) and the engine-busy state; what only the window can do it asks
// through EditCommandHost. Its implementation is split by command:
//   edit_commands.cpp                  construction, the open dialogs, the end of a dialog's change
//   edit_dispatch.cpp                  the edit commands by tag and the refresh after a model dialog
//   edit_search_replace_command.cpp    search and replace of a wire coordinate
//   edit_move_command.cpp              the modeless move and rotate dialog
//   edit_wire_definition_command.cpp   the modeless wire definition dialog
//   edit_wire_scale_command.cpp        rescaling the wires to another frequency
//   edit_stack_command.cpp             the stack dialog
//   edit_taper_table_command.cpp       the taper table of the selected wire
//   edit_setup_command.cpp             the setup options dialog
//   edit_radius_command.cpp            the radius dialog of the wire page
//   edit_pages_switch.cpp              "Edit Antenna": hiding and showing the editing pages
//   edit_dialog_commands.cpp           ground, user material and comment dialogs
//   edit_list_menu.cpp                 the editing lists' pop-up menu: add, delete, check marks
//   edit_model_commands.cpp            axes, rounding, wire ends, the model as text and in memory
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "model/document/document.h"

class QAction;
class QMenu;
class QWidget;

namespace vorlix {

class AntennaView;
class CalculationBoxes;
class CheckListBox;
class EditCommandHost;
class EngineBusyState;
class EditingPages;
struct MainCommands;
struct TAPERSET;
class TGeoShapes;
class TMoveDlgBox;
class TWireEdForm;

// The tags of the edit commands K7Click carries out, as their menu items carry them. The
// items of tags 21 (delete), 22 (add), 26 (rotate) and 28 (taper set) stay hidden and do
// nothing.
inline constexpr int kSearchReplaceTag = 23;
inline constexpr int kMoveTag = 24;
inline constexpr int kWireDefinitionTag = 25;
inline constexpr int kWireScaleTag = 27;
inline constexpr int kUserMaterialTag = 40;

class EditCommands final : public QObject {
  Q_OBJECT
 public:
  // window: the parent of the menus and dialogs; commands: the window's menu commands, whose
  // edit items this connects. The parts outlive the commands. Makes the editing lists' pop-up
  // menu and offers it on the pages' lists. The commands are a child of the window on its
  // object tree, where they can be found by their name; their owner ends them before the
  // window's base class deletes its children.
  EditCommands(Document& document, EditCommandHost& host, EditingPages& pages, AntennaView& view,
               CalculationBoxes& calculation, const EngineBusyState& busy, const MainCommands& commands,
               QWidget* window);
  ~EditCommands() override;
  EditCommands(const EditCommands&) = delete;
  EditCommands& operator=(const EditCommands&) = delete;

  // Edit menu and view pop-up commands; made once the view's pop-up menu exists.
  void CreateWireCommands();
  void CreateAntEditCommand();
  void CreateEditDispatchCommands();

  void K7Click(int tag);  // the edit commands by tag
  void RefreshAfterModelDialog();
  void SearchReplaceCmd();
  void ShowMoveDlg();
  void ShowWireEdForm();
  void ShowWireScaleDlg();
  void K37Click();     // the stack dialog
  void K47Click();     // the taper table
  void Setup1Click();  // the setup options dialog
  void RadEdDblClick();
  void GndSetBtnClick();
  void ShowUserMaterDlg();
  void CommentActExecute();

  void AntEditClick();  // hides or shows the editing pages
  bool EditingPagesShown() const;

  TWireEdForm* WireEdForm() const;  // the open wire definition dialog, null when none
  void DropWireEdForm();            // the model is being replaced: the dialog closes as Cancel
  void WireEdFormFollowModel();     // after a refill: the dialog closes when its wire is gone or changed
  TMoveDlgBox* MoveDialog() const;  // null while none is open
  // A command about to replace the model or change its element count calls this first:
  // the open dialog puts its saved elements back and closes.
  void CloseMoveDlgAsCancel();
  void AbandonMoveDlg();                 // the model was changed under it: close, leave the model
  void LockDialogsForCalc(bool enable);  // with the window during an engine call
  // Every model load and replacement calls this first: a pending wire edit and the dialogs
  // editing the old model end, and no wire, source, load or line stays chosen.
  void EndModelEditing();

  // A confirmed change of a dialog: the model may have changed as a whole, so the lists are
  // filled again and the real wires built again. An edit that returns false changed nothing.
  template <typename Edit>
  void ChangeModelByDialog(Edit&& edit) {
    document_.Change(ModelChange::kElements | ModelChange::kGeometry, std::forward<Edit>(edit));
  }

  // The editing lists' pop-up menu: group 1 wires, 2 sources, 3 loads, 4 lines and networks.
  void WeireEdPopUpPopup();
  void Wr1Click(int group, int tag);
  QMenu* EditingPopupMenu() const { return WeireEdPopUp; }

  void KXYClick(int tag);  // 1 X with Y, 2 X with Z, 3 Z with Y
  void K23Click(int digits);
  void RoundWireValues(int digits, bool round_radius);
  void K35Click();         // exchange the ends of the selected wire
  void K38Click(int tag);  // 1 keep the model as text, 2 restore it
  void K30Click();         // "antenna de&Finition edit": the model as text
  void UpdateEditCommandStates();
  QAction* EditMenuItem(const char* name) const;

 private:
  void CreateEditingPopupMenu();
  // The menu on the list of page tab, and the keys it shows for that page's items while the
  // list has the focus.
  void OfferPopupMenu(CheckListBox* list, int tab);
  bool RefuseWhileBusy() const;  // an engine call runs: a dialog's result changes nothing
  void MoveDlgClosed(bool ok, int selected);
  void ReselectWire(int selected);
  // The taper set the selected straight wire's radius names (null: none, or no such wire).
  const TAPERSET* SelectedWireTaperSet() const;
  // Replaces the model by a model text read in whole, with the settings of `textless` that the
  // text has no field for; false (message shown, model kept) otherwise.
  bool ReplaceModelFromText(const std::string& text, std::string_view source_name, const ENVDEF& textless);
  // A reset copy of the model for a reader, with the settings of `textless` that a text has no
  // field for.
  std::unique_ptr<ANTDEF> ScratchModel(const ENVDEF& textless) const;
  void ReplaceModel(const ANTDEF& read, const std::string& comment);
  QString DialogFont() const;  // the font family of the window, which the dialogs take

  Document& document_;
  EditCommandHost& host_;
  EditingPages& pages_;
  AntennaView& view_;
  CalculationBoxes& calculation_;
  const EngineBusyState& busy_;
  const MainCommands& commands_;
  QWidget* window_;
  QMenu* WeireEdPopUp = nullptr;
  QAction* AntEdit = nullptr;
  QPointer<TMoveDlgBox> MoveDlg;
  QPointer<TWireEdForm> WireEdForm_;
  // The conductor-shape dialog of the radius dialog, made once and kept for the run.
  QPointer<TGeoShapes> GeoShapesDlg;
  std::string TempModelText;  // the model as ".pzl" text kept by "save data to temporar&Y memory"
  std::string TempModelComment;
  ENVDEF TempModelEnvironment;                    // what of the kept model's environment the text has no field for
  std::unique_ptr<QObject> PagesVisibilityWatch;  // keeps the commands' states when the pages show or hide
};

}  // namespace vorlix
