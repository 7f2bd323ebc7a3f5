#pragma once
// The transmission-line and network page: the list of the model's lines and networks and
// the panel of the one chosen there. The page owns its controls and the choice; it writes
// the line records of the document it is given and tells what it chose by its signals.
#include <QWidget>
#include <array>

#include "model/document/model_change.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vorlix {

class CheckListBox;
struct ANTCARD;
class Document;
class NumericEdit;
class UpDownPair;

class LinePage : public QWidget {
  Q_OBJECT
 public:
  LinePage(Document& document, QWidget* parent);

  CheckListBox* List() const { return NTTLLB; }
  // The line or network the view marks: -1 none.
  int Selected() const { return SelectedTwoPort; }
  // A load of another model: no line stays chosen.
  void ForgetChoice();
  // The list follows the model; the chosen line stays chosen while it exists.
  void FillList();
  // After the lists were filled: the panel shows the chosen line or network.
  void ShowChosen();

  // Ends 0, 1 of a line, 2, 3 of a network; line value tags 1..4 shunt admittances,
  // 5 length; network tags 1..6 Y11re..Y22im.
  void NTTLLBClick();
  void ShowLinePage(int index);
  void NTTLLBClickCheck();
  void NTEn1WrChange(int end);
  void NTEn1WrUDChangingEx(int end, int direction);
  void NTEn1SegChange(int end);
  void TLEn1SegUDChangingEx(int end, int direction);
  void TLEn1Y11reChange(int tag);
  void TLY11reUDChangingEx(int tag, int direction);
  void Y11reEdChange(int tag);
  void Y11reUDChangingEx(int tag, int direction);
  void TLZ0CBChange();
  void TLXClick();
  void TLEn1XCbClick(int end);

 signals:
  // The user chose a line or network: it is drawn marked, and the model as it is now is what
  // a typed change is measured against.
  void ItemChosen();
  // A line or network was marked for calculation: only NEC-2 calculates it.
  void LineMarkedForCalculation();

 private:
  int SelectedLineIndex() const;  // the line or network shown, -1 when none
  // Line or network i becomes `card` when that differs from what it holds: a typed change of
  // the model, with `more` of what it touches.
  void StoreLine(int i, const ANTCARD& card, ModelChangeKinds more = 0);
  // A record whose ends sit on one segment, or with an end on no segment (record_place.h),
  // cannot be calculated: unmarked, and the note says why.
  void DropCoincidentMark(int index, ANTCARD& card);
  // Why record `index` cannot be calculated; empty when it can.
  QString UncalculableReason(int index, const ANTCARD& card) const;
  // The note of what the ends' wire and segment numbers name; `why` first when given.
  void ShowPlaceNote(const ANTCARD& card, const QString& why = {});
  // End `end` % 2 of line i on tag 0 takes the model's segment s.
  void StoreModelSegment(int i, int end, int s);
  void ShowShortState(int end);
  void ShowHeldZ0();  // the end of the user's edit of Z0
  void ShowNoLine();
  void StoreTwoPortValue(bool network, int tag);
  void StepTwoPortValue(bool network, int tag, int direction);

  Document& document_;
  bool Refilling = false;  // the controls are being filled from the model
  int SelectedTwoPort = -1;
  // The record whose tick was just refused: showing it again (the click or key that ticked it
  // chooses it too) keeps saying why, while the reason holds.
  int RefusedTick = -1;
  CheckListBox* NTTLLB = nullptr;
  QWidget* TLPan = nullptr;
  QWidget* NTPan = nullptr;
  QLabel* NTTLPlaceLb = nullptr;                 // what the ends' numbers name, and why a record is not ticked
  std::array<NumericEdit*, 4> TwoPortWireEds{};  // TLEn1Wr, TLEn2Wr, NTEn1Wr, NTEn2Wr
  std::array<NumericEdit*, 4> TwoPortSegEds{};   // TLEn1Seg, TLEn2Seg, NTEn1Seg, NTEn2Seg
  std::array<NumericEdit*, 5> LineValueEds{};
  std::array<UpDownPair*, 5> LineValueUDs{};
  std::array<NumericEdit*, 6> NetworkValueEds{};
  std::array<double, 5> LineSteps{0.1, 0.1, 0.1, 0.1, 0.1};
  std::array<double, 6> NetworkSteps{0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
  QComboBox* TLZ0CB = nullptr;
  NumericEdit* Z0Edit = nullptr;  // TLZ0CB's line edit
  QCheckBox* TLX = nullptr;
  std::array<QCheckBox*, 2> ShortCBs{};  // TLEn1XCb, TLEn2XCb
};

}  // namespace vorlix
