#pragma once
// The loads page: the list of the model's loads and the panel of the load chosen there.
// The page owns its controls and the choice; it writes the load records of the document it
// is given and tells what it chose by its signal.
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vorlix {

class CheckListBox;
class Document;
struct ANTCARD;
struct RecordPlace;
class NumericEdit;
class UpDownPair;

class LoadPage : public QWidget {
  Q_OBJECT
 public:
  LoadPage(Document& document, QWidget* parent);

  CheckListBox* List() const { return LoadsLB; }
  // The load the view marks: -1 none.
  int Selected() const { return SelectedLoad; }
  // A load of another model: no load stays chosen.
  void ForgetChoice();
  // The list follows the model; the chosen load stays chosen while it exists.
  void FillList();
  // After the lists were filled: the panel shows the chosen load.
  void ShowChosen();

  // Value tags: 1 L (or R of R + jX), 2 C (or X), 3 R, 4 Q, 5 resonance.
  void ShowLoadPage();
  void LoadsLBClick();
  void LoadsLBClickCheck();
  void LoadCBChange();
  void LWrEdChange();
  void LWrUDChangingEx(int direction);
  void LPosEdChange();
  void LPosUDChangingEx(int direction);
  void LEdChange(int tag);
  void LUDChangingEx(int tag, int direction);
  void LfrCBClick();
  void RCBClick();
  double LoadStep(int tag) const { return LoadSteps[static_cast<std::size_t>(tag - 1)]; }

 signals:
  // The user chose a load: it is drawn marked, and the model as it is now is what a typed
  // change is measured against.
  void ItemChosen();

 private:
  int SelectedLoadIndex() const;  // the load shown, -1 when none
  // Load i becomes `load` when that differs from what it holds: a typed change of the model.
  void StoreLoad(int i, const ANTCARD& load);
  void ShowResistanceAndQ(bool shown);
  // Whether Q can be entered for RLC load i: only with an inductance, which Q ties R to.
  void ShowQChoice(int i);
  // "Pos = ..." of the first segment the load's place covers, on its wire.
  void ShowPosition(const RecordPlace& place);
  void StoreModelSegment(int i, int s);

  Document& document_;
  bool Refilling = false;  // the controls are being filled from the model
  int SelectedLoad = -1;
  CheckListBox* LoadsLB = nullptr;
  QWidget* LodPan = nullptr;
  QComboBox* LoadCB = nullptr;
  QPushButton* LSBtn = nullptr;
  QCheckBox* LfrCB = nullptr;
  QCheckBox* QCB = nullptr;
  QLabel* LLb = nullptr;
  QLabel* CLb = nullptr;
  QLabel* RLb = nullptr;
  QLabel* LPosLb = nullptr;
  QLabel* LPlaceLb = nullptr;  // what the load's wire and segment numbers cover
  NumericEdit* LWrEd = nullptr;
  NumericEdit* LPosEd = nullptr;
  std::array<NumericEdit*, 5> LoadValueEds{};  // LEd, CEd, REd, QEd, LFrEd by tag - 1
  std::array<UpDownPair*, 5> LoadValueUDs{};   // LUD, CUD, RUD, QUD, LFrUD
  std::array<double, 5> LoadSteps{0.1, 1.0, 1.0, 10.0, 0.1};
};

}  // namespace vorlix
