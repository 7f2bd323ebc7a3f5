#pragma once
// The sources page: the list of the model's sources and the panel of the source chosen
// there. The page owns its controls and the choice; it writes the source records of the
// document it is given and tells what it chose by its signal.
#include <QWidget>
#include <array>

#include "model/document/model_change.h"

class QLabel;

namespace vorlix {

class CheckListBox;
struct ANTCARD;
struct RecordPlace;
class Document;
class NumericEdit;

class SourcePage : public QWidget {
  Q_OBJECT
 public:
  SourcePage(Document& document, QWidget* parent);

  CheckListBox* List() const { return SourceLB; }
  // The source the view marks: -1 none.
  int Selected() const { return SelectedSource; }
  // A load of another model: no source stays chosen.
  void ForgetChoice();
  // The list follows the model; the chosen source stays chosen while it exists.
  void FillList();
  // After the lists were filled: the panel shows the chosen source.
  void ShowChosen();

  // Value tags: 1 magnitude, 2 phase, 3 real, 4 imaginary.
  void ShowSourcePage();
  void SourceLBClick();
  void SourceLBClickCheck();
  void SwrEdChange();
  void SwrUDChangingEx(int direction);
  void SposEdChange();
  void SposUDChangingEx(int direction);
  void EvEdChange(int tag);
  void SevUDChangingEx(int tag, int direction);
  double SourceStep(int tag) const { return SourceSteps[static_cast<std::size_t>(tag - 1)]; }

 signals:
  // The user chose a source: it is drawn marked, and the model as it is now is what a typed
  // change is measured against.
  void ItemChosen();

 private:
  // Source i becomes `source` when that differs from what it holds: a typed change of the
  // model, with `more` of what it touches.
  void StoreSource(int i, const ANTCARD& source, ModelChangeKinds more = 0);
  int SelectedSourceIndex() const;  // the source shown, -1 when none
  // The position on its wire and the note of what its numbers name.
  void ShowPlace(const RecordPlace& place);

  Document& document_;
  bool Refilling = false;  // the controls are being filled from the model
  int SelectedSource = -1;
  CheckListBox* SourceLB = nullptr;
  QWidget* SrcPan = nullptr;
  NumericEdit* SwrEd = nullptr;
  NumericEdit* SposEd = nullptr;
  QLabel* SposLb = nullptr;
  QLabel* SplaceLb = nullptr;                    // what the source's wire and segment numbers name
  std::array<NumericEdit*, 4> SourceValueEds{};  // EvEd, EfiEd, EreEd, EimEd by tag - 1
  std::array<double, 4> SourceSteps{0.1, 10.0, 0.1, 0.1};
};

}  // namespace vorlix
