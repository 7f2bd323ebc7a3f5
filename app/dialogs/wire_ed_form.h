#pragma once
// TWireEdForm: the modeless "Wire definition" dialog. It edits a copy of one straight wire
// (its ends, its length and direction, the attachment of its ends to other wires, its
// radius) and shows every change at once by moving the wire's real wire in the view; the
// model itself changes only on OK. Only one exists at a time; its place is kept in the
// section "WireEdit" of the settings file.
//
// The wire is found again by its tag (see wire_by_tag.h), never by its position: arcs,
// helices and copies before it put its real wire at another index than its element.
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "model/editing/wire_by_tag.h"
#include "model/editing/wire_editor.h"
#include "model/text/length_units.h"
#include "model/wires/real_wires.h"
#include "platform/gui/dialog_base.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vorlix {

class NumericEdit;
class UpDownPair;

class TWireEdForm final : public DialogBase {
  Q_OBJECT

 public:
  enum class Outcome {
    Written,    // OK: the copy (and the ends it dragged along) went into the model
    Confirmed,  // OK with the copy unchanged: nothing to write, the unit chosen stays
    Cancelled,  // Cancel or the close box: the model is as it was, the view must follow it again
    Dropped,    // the model was replaced or the wire removed: nothing to restore
  };
  // The element records OK writes into the model: the wire and the wires whose ends it drags.
  using WrittenCards = std::map<int, ANTCARD>;
  // What the dialog needs of the main window.
  struct Host {
    // An engine call runs: the dialog stays open (the window's lock disables it meanwhile).
    std::function<bool()> refuse;
    std::function<void()> draw_direct;  // the view is drawn straight, with the overlay shown
    // The dialog's unconfirmed copy of the real wires, shown by the view in place of the
    // model's (null: the model's again, drawn). The model stays as it is until OK.
    std::function<void(const CRealWires*)> show_overlay;
    std::function<void(int)> unit_chosen;  // the user chose this display unit index for the window
    // The dialog has closed; Written brings the records to write, and the element of the wire
    // whose ends "E1 <--> E2" exchanged (-1: none), which is turned end for end as the view's
    // "Exchange start and end points" turns it: what lies on it keeps its place.
    std::function<void(Outcome, const WrittenCards&, int turned)> closed;
  };

  // Page indexes of the tab control.
  static constexpr int kDecartPage = 0;
  static constexpr int kPolarPage = 1;
  static constexpr int kConnectPage = 2;

  // The dialog shows lengths in the display unit as `unit` gives it when a length is shown
  // or typed; a unit chosen in the dialog is chosen through the host (unit_chosen).
  TWireEdForm(QWidget* parent, const QString& font_family, int font_offset, QString settings_file, const ANTDEF& model,
              const CRealWires& wires, std::function<DisplayUnit()> unit, Host host);

  // Loads straight-wire element e; false (nothing loaded) for another kind.
  bool SetWire(int e);
  // The model no longer holds the wire as it was loaded (replaced, removed or changed by
  // another command): the dialog closes as Cancel without touching the model.
  bool StillMatchesModel() const;
  void Drop();

  // The real wires as the dialog shows them in the view: the model's, with the edited wire
  // and the ends it drags where the dialog has them.
  const CRealWires& ShownWires() const { return *wires_; }

  // The keep point chosen when a wire is shown: 0 end 1, 1 end 2, 2 middle.
  static int KeepPointFor(const ANTCARD& wire);

 protected:
  bool StoreFields() override;  // OK: checks the copy and writes it into the model
  void done(int result) override;
  void showEvent(QShowEvent* event) override;

 private:
  int Unit() const;  // the display unit's index, 0..3
  void CreateControls();
  QWidget* CreateDecartPage();
  QWidget* CreatePolarPage();
  QWidget* CreateConnectPage();
  void ReadPlace();
  void WritePlace() const;

  int RealIndex() const;
  int WireNumber() const { return RealIndex() + 1; }
  void Recompute();
  void ShowValues(int source_tag);
  void ShowRadius();
  void FindConnections();
  void CopyIntoRealWire();
  void ShowModelWires();  // the copy and the view are the model's real wires again
  QString LengthText(double metres) const;

  void EditX1Change(int tag, double value);
  void EditLenChange(double value);
  void EditDegChange(int tag, double value);
  void EditRChange(double value);
  void UnitCBChange();
  void PageControl1Change(int index);
  void EditConnectChange(int end);
  void UpDownConnect(int end, int direction);
  void ApplyConnection(int end, int number);
  void MarkClash(int end);
  void StepChosen(int tag, double step);
  void UpDown1ChangingEx(int tag, int direction);
  void UpDown7ChangingEx(int direction);
  void UpDown8ChangingEx(int tag, int direction);
  void InitBtnClick();
  void Button1Click();

  QString settings_file_;
  const ANTDEF& model_;
  const CRealWires& model_wires_;
  // The real wires as the dialog shows them: the model's, with the edited wire and the ends
  // it drags where the dialog has them. Held by pointer: large.
  std::unique_ptr<CRealWires> wires_;
  std::function<DisplayUnit()> unit_;
  Host host_;
  CWRED copy_;
  WireByTag key_;
  bool live_view_ = false;  // the wire's real wire lies where its element does (no move card)
  bool guard_ = false;
  bool shown_once_ = false;
  bool dropped_ = false;
  bool written_ = false;         // OK took the copy: the records below go into the model
  bool ends_exchanged_ = false;  // "E1 <--> E2" pressed an odd number of times since the wire was loaded
  WrittenCards written_cards_;   // by element index
  bool keep_connected_saved_ = true;
  std::array<double, 9> steps_{0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
  double length_ = 0.0, azimuth_ = 0.0, zenith_ = 0.0;
  double taper_length_ = 0.0;

  QTabWidget* PageControl1 = nullptr;
  std::array<NumericEdit*, 6> CoordinateEdits{};  // EditX1, EditX2, EditY1, EditY2, EditZ1, EditZ2
  std::array<QCheckBox*, 3> BothEndBoxes{};       // XCb, YCb, ZCb
  QButtonGroup* BaseSel = nullptr;
  NumericEdit* EditLen = nullptr;
  NumericEdit* EditHDeg = nullptr;
  NumericEdit* EditVDeg = nullptr;
  QLabel* Label19 = nullptr;
  std::array<NumericEdit*, 2> ConnectEdits{};  // Edit1, Edit2
  std::array<QButtonGroup*, 2> ConnectEnds{};  // RG1, RG2
  NumericEdit* EditR = nullptr;
  QLabel* Label15 = nullptr;
  QLineEdit* EditSeg = nullptr;
  QComboBox* UnitCB = nullptr;
  QCheckBox* ChkChen = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* InitBtn = nullptr;
};

}  // namespace vorlix
