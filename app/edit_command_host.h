#pragma once
// What the edit commands ask of the window they act in. The commands change the model through
// the document, which keeps the real wires, the results and the modified flag in step and
// tells the window, its pages and the view.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/program/control_values.h"

class QMenu;
class QString;
class QTabWidget;

namespace vorlix {

struct ProgramTexts;

class EditCommandHost {
 public:
  // --- the engine and the model ---
  // While an engine call runs, every edit command is refused.
  virtual bool RefuseWhileBusy() const = 0;
  // Commands that change no model (the temporary memory) tell the window's commands.
  virtual void UpdateCommandStates() = 0;
  // A command replacing the model ends the pending edits and dialogs of the old one first.
  virtual void EndModelEditing() = 0;
  // The values of the window's controls into the model, which a model text then carries
  // (false and nothing copied when a box holds a value the model cannot take), and the run
  // frequency a read text gives back to them.
  virtual bool ReadControlValues() = 0;
  virtual void SetRunFrequencyText(std::string_view text) = 0;
  // The wire definition dialog's unit choice is the window's display unit.
  virtual void ChooseLengthUnit(int unit) = 0;
  // The material box: the user material's dialog opens for it and may choose "No loss".
  virtual int ChosenMaterial() const = 0;
  virtual void ChooseMaterial(int material) = 0;
  // A run made while the move dialog was open is stale after its Cancel.
  virtual int SuccessfulRuns() const = 0;
  // The explorer keeps the commands locked until it closes.
  virtual bool ExplorerOpen() const = 0;

  // --- the antenna view ---
  virtual void DrawAntenna() = 0;        // after a change the view shows the model
  virtual void DrawAntennaDirect() = 0;  // the reduced view for a live dialog
  virtual void RedrawView() = 0;         // the setup's free-space elevation changes the picture
  // After a dialog changed the whole model: the view fits and shows it all again.
  virtual void FitViewScale() = 0;
  virtual void AllViewBtnClick() = 0;
  // The view's rotation centre: 0 the origin (X=0, Y=0, Z=H), 1 the selected wire, 2 the
  // centre of the antenna; the stack keeps it over the change it makes.
  virtual int RotationCentre() const = 0;
  virtual void ChooseRotationCentre(int centre) = 0;
  // After a confirmed move the centre follows the moved wires when the view turns around the
  // centre of the antenna.
  virtual void ViewFollowsMovedWires() = 0;
  // The tag of the real wire picked in the view last (kNoPickedTag: none since the real
  // wires were built): a source added goes on that wire.
  virtual std::int32_t PickedWireTag() const = 0;
  // Every edit command makes the view forget its last press.
  virtual void ForgetViewPress() = 0;
  // The view's pop-up menu offers some of the edit commands.
  virtual QMenu* ViewPopupMenu() const = 0;

  // --- the editing pages ---
  // The pages' tabs: their page shown, locked under the move dialog, watched for showing.
  virtual QTabWidget* EditingTabs() const = 0;
  // "Edit Antenna": the pages are hidden (the view takes their place) or shown again.
  virtual void ShowEditingPages(bool show) = 0;
  // The wire page's chosen element (1-based, 0 none), which the commands act on; the wire
  // definition, the radius and the taper table take a straight wire only.
  virtual int SelectedWire() const = 0;
  virtual bool SelectedStraightWire() const = 0;
  // A pending edit on the wire page is confirmed, undone or dropped before a command acts.
  virtual bool WireEditIsPending() const = 0;
  virtual void OKEdBtnClick() = 0;    // a command works on the model as it is shown
  virtual void CancEdBtnClick() = 0;  // an edit nobody can see any more is undone
  virtual void DropWireEdit() = 0;    // its wire is gone: nothing to confirm
  virtual void UnselectWire() = 0;    // "Un&select": no wire chosen, the page's panels disabled
  // The wire list's check marks, which the pop-up's check commands set and count.
  virtual int CheckedWires() const = 0;
  virtual void CheckWires(int from, int to, bool check) = 0;
  virtual void RecountWireChecks() = 0;
  // The row chosen in the list of page tab (wires, sources, loads, lines), and choosing a
  // row there as a click would.
  virtual int ChosenRow(int tab) const = 0;
  virtual void ChooseRow(int tab, int row) = 0;
  // After the radius dialog: the wire page shows the radius it left.
  virtual void ShowWireRadius() = 0;

  // --- texts and settings ---
  virtual const ProgramTexts& TextsShown() const = 0;  // the questions asked and the comment's caption
  virtual QString SettingsFilePath() const = 0;        // where the dialogs keep their places
  virtual int DialogFontOffsetValue() const = 0;       // every dialog's font size
  virtual int MaxPulsesValue() const = 0;              // shown by the setup dialog
  // The setup dialog's choices the window keeps in its settings file; then it lays itself
  // out again with the font the dialog chose.
  virtual void TakeSetupSettings(int max_pulses, int dialog_font_offset) = 0;
  virtual void Relayout() = 0;

 protected:
  ~EditCommandHost() = default;
};

}  // namespace vorlix
