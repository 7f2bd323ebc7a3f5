#pragma once
// TMoveDlgBox, "Move and rotate": a modeless dialog, on top of the other windows, that turns
// and shifts the model's straight wires while the user watches. Every accepted change of
// its six values is applied at once, starting again from the copy of the elements saved
// when it opened. OK keeps the result; Cancel or closing the window puts the saved copy
// back; Reset puts it back and zeroes the values while the dialog stays open. Its position
// is kept in the section "Move" of the settings file. The six boxes take expressions, as the
// other dialogs' number fields do ("R/2": half the wavelength at the design frequency); a
// text that is none keeps the value in use.
//
// The dialog writes into the model it was opened on and never into more records than it
// saved: a model whose element count changed is left alone (the window closes the dialog
// before it replaces the model).
//
// "Only selected wires" moves the straight wires ticked on the Wire page; with none ticked,
// the wire chosen there (its row highlighted: the pages stay locked while the dialog is
// open), and a note under the box says so, or that no wire moves when none is chosen either.
#include <QString>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "app/dialogs/move_rotate.h"
#include "model/text/length_units.h"
#include "platform/gui/dialog_base.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vorlix {

class ANTDEF;
class NumericEdit;
class UpDownPair;

// What the dialog asks of the main window.
struct MoveDlgHooks {
  std::function<bool()> engine_busy;  // an engine call is active: nothing may change the model
  // Changes the model's first elements (as many as it had at opening) and shows the wires
  // straight away.
  std::function<void(const std::function<void(std::span<ANTCARD>)>&)> change_elements;
  std::function<void(bool ok)> closed;  // after the dialog has closed (the model put back unless ok)
};

class TMoveDlgBox final : public DialogBase {
  Q_OBJECT

 public:
  // Control tags: 1..3 the shifts along X, Y, Z, 4..6 the angles about X, Y, Z.
  static constexpr int kTagCount = 6;
  static constexpr int kFirstAngleTag = 4;

  // `settings_file` is Kivra.ini: the position is read now and written when the dialog closes.
  // `unit` gives the boxes' expressions the value of R as it is when a box is read (the
  // design frequency may change while the dialog is open). `chosen_wire` is the element the
  // Wire page's list has chosen (-1: none).
  TMoveDlgBox(QWidget* parent, const QString& font_family, int font_offset, QString settings_file, const ANTDEF& model,
              std::function<DisplayUnit()> unit, int chosen_wire, MoveDlgHooks hooks);

  // The records now differ from the copy saved at opening.
  bool ModelMoved() const;
  // Closes the dialog as Cancel does: the model gets its saved elements back.
  void CloseAsCancel();
  // Closes the dialog and leaves the model as it is: someone else replaced it.
  void Abandon();

  double Value(int tag) const { return values_[static_cast<std::size_t>(tag - 1)]; }
  double ArrowStep(int tag) const { return steps_[static_cast<std::size_t>(tag - 1)]; }

 protected:
  bool StoreFields() override { return true; }
  void done(int result) override;

 private:
  void EditAXChange(int tag, double value);
  void ZUDChangingEx(int tag, int direction);
  void EditXMouseDown(int tag, double step);
  void ResetBtnClick();
  void ApplyValues();
  void ShowWhichWiresMove();
  bool RestoreSavedElements();
  void ReadIni();
  void WriteIni() const;

  QString settings_file_;
  const ANTDEF& model_;
  MoveDlgHooks hooks_;
  std::vector<ANTCARD> saved_;  // the model's elements at opening
  int chosen_wire_ = -1;        // the element chosen on the Wire page, -1 none
  std::array<double, kTagCount> values_{};
  std::array<double, kTagCount> steps_{0.1, 0.1, 0.1, 10.0, 10.0, 10.0};
  bool busy_ = false;         // an arrow writes its edit: the change handler stays out
  bool leave_model_ = false;  // abandoned: the close must not write the saved copy back
  std::array<NumericEdit*, kTagCount> edits_{};
  std::array<UpDownPair*, kTagCount> arrows_{};
  QCheckBox* ChkWith = nullptr;
  QLabel* ChkWithNote = nullptr;  // which wires "Only selected wires" moves when none is ticked
  QPushButton* ResetBtn = nullptr;
};

}  // namespace vorlix
