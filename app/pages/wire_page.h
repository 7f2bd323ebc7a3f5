#pragma once
// The wire page: the list of the model's elements and the panels that edit the wire chosen
// there. The page owns its controls, the choice and the pending edit; it writes the element
// records of the document it is given and tells what it chose by its signals.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "model/records/antcard.h"
#include "model/wires/real_wires.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorlix {

class CheckListBox;
class Document;
class NumericEdit;
class UpDownPair;

class WirePage : public QWidget {
  Q_OBJECT
 public:
  // refilling is the window's flag that controls are being filled from the model: the
  // page's own fills are part of it, and its boxes' changes are ignored while it is set.
  WirePage(Document& document, bool& refilling, QWidget* parent);

  CheckListBox* List() const { return WrsLB; }
  // The chosen element, 1-based; 0 none.
  int Selected() const { return SelectedWire; }
  void SetSelected(int element) { SelectedWire = element; }
  bool EditPending() const { return WireEditPending; }
  // The pending edit's wire is gone (deleted, or the model replaced): nothing to confirm.
  void DropPendingEdit() { WireEditPending = false; }
  int CheckedWires() const { return CheckedWireCount; }
  std::uint8_t CheckByte(int item) const { return CheckBytes[static_cast<std::size_t>(item)]; }
  bool SelectedStraightWire() const;  // the selected element exists and is a straight wire
  // The list follows the model; the check marks come from the records.
  void FillList();
  // Check or uncheck the wire-like items from..to (either order) and count them.
  void CheckRange(int from, int to, bool check);
  // Counts every checked item again.
  void RecountChecks();
  // After the radius dialog: the box and the conductor mark show what it left.
  void ShowRadius();
  // Every length the page shows, in what the display unit means now: the wires' captions and
  // the chosen wire's boxes.
  void ShowInUnit();

  // Edit tags: 1 X1, 2 X2, 3 Y1, 4 Y2, 5 Z1, 6 Z2, 7 length, 8 azimuth, 9 zenith angle,
  // 21 radius.
  void WrsLBClick(bool from_list);
  void WrsLBClickCheck(int row);
  void ShowSelectedWire();
  void SetWirePageEnabled();
  void X1EdChange(int tag, double value);
  void LengEdChange(double value);
  void AzEdChange(int tag);
  void SelectedWireChanged(int source_tag);
  void X1UDChangingEx(int tag, int direction);
  void LengUDChangingEx(int direction);
  void AzUDChangingEx(int tag, int direction);
  void OKEdBtnClick();
  void CancEdBtnClick();
  void WrEnbCBClick();
  void DecartRBClick(int tag);
  double CoordinateStep(int tag) const { return CoordinateSteps[static_cast<std::size_t>(tag - 1)]; }
  double PolarStep(int tag) const { return PolarSteps[static_cast<std::size_t>(tag - 7)]; }

 signals:
  // The choice of a wire changed: the commands on the selected wire follow it.
  void SelectionChanged();
  // A wire chosen in the list is the view's picked wire.
  void TagPicked(std::int32_t tag);
  // The user chose a wire: the view follows it.
  void WireChosen();
  // A click on the radius box: the radius dialog of the selected wire.
  void RadiusClicked();

 private:
  void RefreshSelectedCaption();
  bool ShowArcOrHelix();      // the boxes show a chosen arc or helix; false for another choice
  void EnableWireControls();  // the panels and buttons by the choice, without telling anyone
  void WriteWireFields(int source_tag);
  bool NoWireToEdit();  // no straight wire chosen: the boxes show the model again
  const ANTCARD& SelectedCard() const;
  // One typed change of the selected wire's card: the touching ends follow when "Keep
  // connect." is ticked, then the segmentation of every wire as it now stands, the real wires
  // are built again and the boxes show the wire as it now is (all but source_tag's).
  void EditSelectedWire(int source_tag, const std::function<void(ANTCARD&)>& edit);
  // Marks the view draws on the real wires (the copies of a checked wire, a checked copy card).
  void MarkRealWires(const std::function<void(CRealWires&)>& mark);

  Document& document_;
  bool& Refilling;
  int SelectedWire = 0;
  CheckListBox* WrsLB = nullptr;
  QWidget* DecPan = nullptr;
  QWidget* PolarPan = nullptr;
  std::array<NumericEdit*, 6> CoordinateEds{};  // X1Ed, X2Ed, Y1Ed, Y2Ed, Z1Ed, Z2Ed by tag - 1
  std::array<UpDownPair*, 6> CoordinateUDs{};
  std::array<QCheckBox*, 3> BothEndsChBs{};  // XGChB, YGChB, ZGChB
  NumericEdit* LengEd = nullptr;
  NumericEdit* AzEd = nullptr;
  NumericEdit* ElevEd = nullptr;
  UpDownPair* LengUD = nullptr;
  UpDownPair* AzUD = nullptr;
  UpDownPair* ElevUD = nullptr;
  QButtonGroup* KeepRG = nullptr;
  QLineEdit* RadEd = nullptr;
  QLineEdit* SegEd = nullptr;
  QCheckBox* WrEnbCB = nullptr;
  QCheckBox* ChkWith = nullptr;
  QPushButton* OKEdBtn = nullptr;
  QPushButton* CancEdBtn = nullptr;
  QRadioButton* DecartRB = nullptr;
  QRadioButton* PolarRB = nullptr;
  bool WireEditPending = false;
  int CheckedWireCount = 0;
  // The wire list's check state per item, as the list was last filled or marked.
  std::array<std::uint8_t, kElementCheckByteCount> CheckBytes = {};
  int WirePageMode = 0;
  double WireLength = 0.0, WireAzimuth = 0.0, WireZenith = 0.0;
  double TaperLength = 0.0;
  std::array<double, 6> CoordinateSteps{0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
  std::array<double, 3> PolarSteps{0.1, 10.0, 10.0};
};

}  // namespace vorlix
