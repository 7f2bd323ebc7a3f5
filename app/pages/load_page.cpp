// The loads page: the selected load's type, wire and segment, and its values. For RLC loads
// R and Q stay consistent at the calculation frequency (as the engines take them), and the
// resonance of the L-C pair can be held or moved. Every change sets the modified flag and
// makes earlier results stale (an input that leaves the record as it was does neither); no
// NaN or infinity is ever stored.
#include "app/pages/load_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>
#include <string>

#include "app/shared/page_widgets.h"
#include "app/shared/refill_scope.h"
#include "model/document/document.h"
#include "model/records/antdef.h"
#include "model/records/wire_conductivity.h"
#include "model/text/number_format.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_place.h"
#include "model/wires/segment_places.h"
#include "platform/core/number_text.h"
#include "platform/gui/check_list.h"
#include "platform/gui/qt_text.h"

namespace vorlix {
namespace {

constexpr int kLTag = 1;
constexpr int kCTag = 2;
constexpr int kRTag = 3;
constexpr int kQTag = 4;
constexpr int kResonanceTag = 5;
constexpr double kSmallestLoadSteps[] = {0.001, 0.1, 0.001, 0.0, 0.001};  // Q keeps its step
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The labels an RLC load shows, which are also those of the panel while no load is shown.
constexpr const char* kInductanceLabel = "L (uH)";
constexpr const char* kCapacitanceLabel = "C (pF)";
constexpr const char* kConductivityLabel = "Sigma (S/m)";  // a wire-conductivity load's one value
constexpr const char* kNoPositionText = "Position";

bool IsRlc(int type) { return type == LoadType::RlcSeries || type == LoadType::RlcParallel; }
bool IsPerMetre(int type) { return type == LoadType::RlcPerMetreSeries || type == LoadType::RlcPerMetreParallel; }

// Resonance in MHz of L (uH) and C (pF).
double Resonance(double l_uh, double c_pf) { return 1.0 / (std::sqrt(l_uh * c_pf) * kTwoPi * 0.001); }

// An RLC load with a coil and no loss: no R and no Q, as a deck's trap without loss gives it.
// Its Q, the coil's reactance over R (series) or R over it (parallel, where an R of 0 is no
// resistor), is infinite.
bool Lossless(const ANTCARD& load) { return IsRlc(load.I1) && load.F2 != 0.0 && load.F1 == 0.0 && !(load.F4 > 0.0); }
constexpr char16_t kInfinity = u'\u221e';

// The Q box's text for an RLC load: its Q, or an infinite one for a lossless load.
QString QText(const ANTCARD& load, std::string (*format)(double)) {
  return Lossless(load) ? QString(QChar(kInfinity)) : Text(format(load.F4));
}

// A conductivity as typed: every digit it holds, without an exponent within its range.
QString ConductivityText(double siemens_per_metre) { return Text(FormatText("%.15g", siemens_per_metre)); }

}  // namespace

LoadPage::LoadPage(Document& document, QWidget* parent) : QWidget(parent), document_(document) {
  const PageColumn column = MakePageColumn(this, "LoadsLB");
  QVBoxLayout* layout = column.layout;
  LoadsLB = column.list;
  connect(LoadsLB, &CheckListBox::Clicked, this, [this] { LoadsLBClick(); });
  connect(LoadsLB, &CheckListBox::ClickCheck, this, [this](int) { LoadsLBClickCheck(); });

  LodPan = new QWidget(this);
  LodPan->setObjectName("LodPan");
  auto* grid = MakePanelGrid(LodPan);

  grid->addWidget(new QLabel("Type", LodPan), 0, 0);
  LoadCB = new QComboBox(LodPan);
  LoadCB->setObjectName("LoadCB");
  LoadCB->setToolTip("Type of load");
  for (const char* name : kLoadTypeNames) LoadCB->addItem(name);
  LoadCB->setCurrentIndex(-1);
  LoadCB->setPlaceholderText("LC par");
  grid->addWidget(LoadCB, 0, 1, 1, 2);
  connect(LoadCB, &QComboBox::activated, this, [this] { LoadCBChange(); });
  // The "S" button has no action; a wire-conductivity load, for which it was enabled, takes
  // its value in the L box, so the button is not offered for it.
  LSBtn = new QPushButton("S", LodPan);
  LSBtn->setObjectName("LSBtn");
  LSBtn->setEnabled(false);
  LSBtn->setMaximumWidth(30);
  grid->addWidget(LSBtn, 0, 3);

  grid->addWidget(new QLabel("Wire", LodPan), 1, 0);
  LPosLb = new QLabel(kNoPositionText, LodPan);
  LPosLb->setObjectName("LPosLb");
  grid->addWidget(LPosLb, 1, 2);
  LWrEd = MakePageEdit(LodPan, "LWrEd", 0, NumericEdit::Keys::Digits);
  LWrEd->setToolTip("Wire");
  LPosEd = MakePageEdit(LodPan, "LPosEd", 0, NumericEdit::Keys::Digits);
  LPosEd->setToolTip("Segment");
  UpDownPair* wire_arrows = MakePageArrows(LodPan, "LWrUD");
  UpDownPair* position_arrows = MakePageArrows(LodPan, "LPosUD");
  grid->addWidget(LWrEd, 2, 0);
  grid->addWidget(wire_arrows, 2, 1);
  grid->addWidget(LPosEd, 2, 2);
  grid->addWidget(position_arrows, 2, 3);
  const PlaceNoteBox note = MakePlaceNote(LodPan, "LPlaceLb", 2);
  LPlaceLb = note.label;
  grid->addWidget(note.area, 9, 0, 1, 4);
  // A wire or segment number is taken when the edit ends: the shorter numbers typed on the way
  // would each move the load.
  for (NumericEdit* edit : {LWrEd, LPosEd}) edit->SetTakesValueWhenEditEnds(true);
  connect(LWrEd, &NumericEdit::ValueEdited, this, [this] { LWrEdChange(); });
  connect(LPosEd, &NumericEdit::ValueEdited, this, [this] { LPosEdChange(); });
  connect(wire_arrows, &UpDownPair::Stepped, this, [this](int direction) { LWrUDChangingEx(direction); });
  connect(position_arrows, &UpDownPair::Stepped, this, [this](int direction) { LPosUDChangingEx(direction); });

  const char* const edits[] = {"LEd", "CEd", "REd", "QEd", "LFrEd"};
  const char* const arrows[] = {"LUD", "CUD", "RUD", "QUD", "LFrUD"};
  for (int tag = 1; tag <= 5; ++tag) {
    NumericEdit* edit = MakePageEdit(LodPan, edits[tag - 1], tag, NumericEdit::Keys::Unsigned);
    UpDownPair* spin = MakePageArrows(LodPan, arrows[tag - 1]);
    LoadValueEds[static_cast<std::size_t>(tag - 1)] = edit;
    LoadValueUDs[static_cast<std::size_t>(tag - 1)] = spin;
    connect(edit, &NumericEdit::ValueEdited, this, [this, tag](double) { LEdChange(tag); });
    if (tag != kQTag) {
      connect(edit, &NumericEdit::StepChosen, this, [this, tag](double step) {
        LoadSteps[static_cast<std::size_t>(tag - 1)] = LimitedArrowStep(step, kSmallestLoadSteps[tag - 1]);
      });
    }
    connect(spin, &UpDownPair::Stepped, this, [this, tag](int direction) { LUDChangingEx(tag, direction); });
  }
  LoadValueEds[kRTag - 1]->setToolTip("R of load");
  LoadValueEds[kResonanceTag - 1]->setToolTip("F resonance");
  LoadValueEds[kQTag - 1]->SetValueText("250");
  LLb = new QLabel(kInductanceLabel, LodPan);
  CLb = new QLabel(kCapacitanceLabel, LodPan);
  RLb = new QLabel("R(Ohm)", LodPan);
  LLb->setObjectName("LLb");
  CLb->setObjectName("CLb");
  RLb->setObjectName("RLb");
  QCB = new QCheckBox("Q", LodPan);
  QCB->setObjectName("QCB");
  QCB->setChecked(true);
  connect(QCB, &QCheckBox::clicked, this, [this] { RCBClick(); });
  LfrCB = new QCheckBox("Fres (MHz)", LodPan);
  LfrCB->setObjectName("LfrCB");
  connect(LfrCB, &QCheckBox::clicked, this, [this] { LfrCBClick(); });

  auto place = [grid](QWidget* label, int tag, int row, int column, const std::array<NumericEdit*, 5>& eds,
                      const std::array<UpDownPair*, 5>& uds) {
    grid->addWidget(label, row, column, 1, 2);
    grid->addWidget(eds[static_cast<std::size_t>(tag - 1)], row + 1, column);
    grid->addWidget(uds[static_cast<std::size_t>(tag - 1)], row + 1, column + 1);
  };
  place(LLb, kLTag, 3, 0, LoadValueEds, LoadValueUDs);
  place(CLb, kCTag, 3, 2, LoadValueEds, LoadValueUDs);
  place(QCB, kQTag, 5, 0, LoadValueEds, LoadValueUDs);
  place(RLb, kRTag, 5, 2, LoadValueEds, LoadValueUDs);
  place(LfrCB, kResonanceTag, 7, 0, LoadValueEds, LoadValueUDs);
  layout->addWidget(LodPan);
  LodPan->setEnabled(false);
  RCBClick();
  LfrCBClick();
}

void LoadPage::ForgetChoice() {
  SelectedLoad = -1;
  LoadsLB->SetItemIndex(-1);
}

void LoadPage::FillList() {
  const ANTDEF& model = document_.TheAntDef();
  const RefillScope refill(Refilling);
  const int load_index = LoadsLB->ItemIndex();
  LoadsLB->clear();
  for (int i = 0; i < std::clamp(model.LoadCount, 0, kLoadCapacity); ++i) {
    const ANTCARD& load = model.Loads[static_cast<std::size_t>(i)];
    LoadsLB->AddItem(LoadCaption(i, load.I1), load.Flag != 0);
  }
  LoadsLB->SetItemIndex(load_index < LoadsLB->count() ? load_index : -1);
}

void LoadPage::ShowChosen() {
  ShowLoadPage();
  SelectedLoad = LoadsLB->ItemIndex();
}

int LoadPage::SelectedLoadIndex() const {
  const int i = LoadsLB->ItemIndex();
  return i >= 0 && i < std::min(document_.TheAntDef().LoadCount, kLoadCapacity) ? i : -1;
}

void LoadPage::RCBClick() {
  const bool q = QCB->isChecked();
  LoadValueEds[kQTag - 1]->setEnabled(q);
  LoadValueUDs[kQTag - 1]->setEnabled(q);
  LoadValueEds[kRTag - 1]->setEnabled(!q);
  LoadValueUDs[kRTag - 1]->setEnabled(!q);
}

// R and Q belong to the RLC types only.
void LoadPage::ShowResistanceAndQ(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{LoadValueEds[kQTag - 1], LoadValueUDs[kQTag - 1],
                                                    LoadValueEds[kRTag - 1], LoadValueUDs[kRTag - 1], RLb, QCB})
    w->setVisible(shown);
}

// Q is the reactance of L over R (series) or R over it (parallel): a load without inductance
// has none that the run could use, and its R is what the run takes, so R is shown entered.
void LoadPage::ShowQChoice(int i) {
  const bool inductance = document_.TheAntDef().Loads[static_cast<std::size_t>(i)].F2 != 0.0;
  if (!inductance) QCB->setChecked(false);
  QCB->setEnabled(inductance);
  QCB->setToolTip(inductance ? QString() : QString("No Q without an inductance: R is entered"));
  RCBClick();
}

void LoadPage::LfrCBClick() {
  LoadValueEds[kResonanceTag - 1]->setEnabled(LfrCB->isChecked());
  LoadValueUDs[kResonanceTag - 1]->setEnabled(LfrCB->isChecked());
}

void LoadPage::ShowLoadPage() {
  const RefillScope refill(Refilling);
  const ANTDEF& model = document_.TheAntDef();
  auto edit = [this](int tag) { return LoadValueEds[static_cast<std::size_t>(tag - 1)]; };
  if (model.LoadCount <= 0) {
    // Nothing of a load shown before stays: no type, the panel's own labels, empty boxes.
    LodPan->setEnabled(false);
    LoadCB->setCurrentIndex(-1);
    LLb->setText(kInductanceLabel);
    CLb->setText(kCapacitanceLabel);
    ShowResistanceAndQ(true);
    LPosLb->setText(kNoPositionText);
    LPlaceLb->clear();
    LfrCB->setChecked(false);
    for (NumericEdit* box : LoadValueEds) box->SetValueText("");
    for (NumericEdit* box : {LWrEd, LPosEd}) box->SetValueText("");
    return;
  }
  if (LoadsLB->ItemIndex() < 0) {
    LoadsLB->SetItemIndex(0);
    SelectedLoad = 0;
  }
  LodPan->setEnabled(true);
  const int i = SelectedLoadIndex();
  const int type = model.Loads[static_cast<std::size_t>(i)].I1;
  LoadCB->setCurrentIndex(type >= 0 && type < LoadCB->count() ? type : -1);
  LoadCBChange();
  const RecordPlace place = PlaceOf(document_.TheRealWires(), LoadReference(model.Loads[static_cast<std::size_t>(i)]));
  // A tag that names no wire (its wire was deleted) leaves the load out of every calculation;
  // tag 0 names the model's segments, and a load there stays as it is.
  const bool no_wire = !place.Absolute() && place.Fault == PlaceFault::NoWire;
  // What the load derives from the rest of the model: no part in a calculation without its
  // wire, Q and R at the calculation frequency as the engines and the value changes take them.
  // Its place is the build's to write.
  document_.Change(ModelChange::kDerived, [i, type, no_wire](ANTDEF& edited) {
    ANTCARD& load = edited.Loads[static_cast<std::size_t>(i)];
    const ANTCARD before = load;
    if (no_wire) load.Flag = 0;
    if (IsRlc(type)) {
      if (load.F1 != 0.0)
        edited.LoadQ(i);
      else if (load.F4 != 0.0)
        edited.LoadRFromQ(i);
      else
        load.F4 = load.F1 = 0.0;
    }
    return !SameCard(before, load);
  });
  const ANTCARD& load = model.Loads[static_cast<std::size_t>(i)];
  LWrEd->SetValueText(QString::number(load.I2));
  if (no_wire) {
    LoadsLB->SetChecked(i, false);
  } else if (place.Found() && type >= LoadType::RlcSeries && type <= LoadType::ResistanceReactance) {
    LPosEd->SetValueText(QString::number(load.I3));
    ShowPosition(place);
  }
  LPlaceLb->setText(PlaceNote(document_.TheRealWires(), place));
  if (IsRlc(type)) {
    const double l = load.F2 * 1e6;
    const double c = load.F3 * 1e12;
    edit(kLTag)->SetValueText(Text(FloatToText3(l)));
    edit(kCTag)->SetValueText(Text(FloatToText3(c)));
    edit(kQTag)->SetValueText(QText(load, FloatToText2));
    edit(kRTag)->SetValueText(Text(FloatToText2(load.F1)));
    if (l > 0.0 && c > 0.0) edit(kResonanceTag)->SetValueText(Text(FloatToText3(Resonance(l, c))));
  } else if (IsPerMetre(type)) {
    edit(kLTag)->SetValueText(Text(FloatToText6(load.F2 * 1e6)));
    edit(kCTag)->SetValueText(Text(FloatToText6(load.F3 * 1e12)));
    edit(kQTag)->SetValueText(Text(FloatToText3(load.F4)));
  } else if (type == LoadType::ResistanceReactance) {
    edit(kLTag)->SetValueText(Text(FloatToText3(load.F1)));
    edit(kCTag)->SetValueText(Text(FloatToText3(load.F2)));
    edit(kQTag)->SetValueText("");
  } else if (type == LoadType::Conductivity) {
    edit(kLTag)->SetValueText(ConductivityText(load.F1));
    for (int tag : {kCTag, kQTag}) edit(tag)->SetValueText("");
  }
}

void LoadPage::LoadsLBClick() {
  if (document_.TheAntDef().LoadCount > 0 && LoadsLB->ItemIndex() < 0) LoadsLB->SetItemIndex(0);
  SelectedLoad = LoadsLB->ItemIndex();
  ShowLoadPage();
  emit ItemChosen();
}

void LoadPage::LoadsLBClickCheck() {
  const int i = SelectedLoadIndex();
  if (i < 0) return;
  ANTCARD load = document_.TheAntDef().Loads[static_cast<std::size_t>(i)];
  load.Flag = LoadsLB->Checked(i) ? 1 : 0;
  StoreLoad(i, load);
}

void LoadPage::StoreLoad(int i, const ANTCARD& load) {
  if (SameCard(load, document_.TheAntDef().Loads[static_cast<std::size_t>(i)])) return;
  document_.Change(ModelChange::kRecords | ModelChange::kTyped, [i, &load](ANTDEF& model, CRealWires& wires) {
    model.Loads[static_cast<std::size_t>(i)] = load;
    MapLoadPoint(wires, i, load);  // the view marks the load where it now is
  });
}

void LoadPage::LoadCBChange() {
  const int type = LoadCB->currentIndex();
  const int i = SelectedLoadIndex();
  if (type < 0 || i < 0) return;
  auto edit = [this](int tag) { return LoadValueEds[static_cast<std::size_t>(tag - 1)]; };
  const auto no_resonance = [this] {
    LfrCB->setChecked(false);
    LfrCB->setEnabled(false);
    LoadValueEds[kResonanceTag - 1]->setEnabled(false);
    LoadValueUDs[kResonanceTag - 1]->setEnabled(false);
  };
  if (IsRlc(type)) {
    LLb->setText(kInductanceLabel);
    CLb->setText(kCapacitanceLabel);
    edit(kLTag)->setEnabled(true);
    edit(kCTag)->setEnabled(true);
    ShowResistanceAndQ(true);
    ShowQChoice(i);
    LfrCB->setEnabled(true);
    LfrCBClick();
    LSBtn->show();
  } else if (IsPerMetre(type) || type == LoadType::ResistanceReactance) {
    LLb->setText(IsPerMetre(type) ? "L/m (uH/m)" : "R (Ohm)");
    CLb->setText(IsPerMetre(type) ? "C/m (pF/m)" : "jX (Ohm)");
    edit(kLTag)->setEnabled(true);
    edit(kCTag)->setEnabled(true);
    edit(kQTag)->setEnabled(false);
    ShowResistanceAndQ(false);
    if (IsPerMetre(type)) {
      QCB->setChecked(false);
      QCB->setEnabled(false);
    }
    no_resonance();
    LSBtn->show();
  } else if (type == LoadType::Conductivity) {
    LLb->setText(kConductivityLabel);
    edit(kLTag)->setEnabled(true);
    for (int tag : {kCTag, kQTag}) edit(tag)->setEnabled(false);
    ShowResistanceAndQ(false);
    no_resonance();
    LSBtn->hide();
  }
  if (Refilling) return;  // showing the load: its type is already stored
  ANTCARD load = document_.TheAntDef().Loads[static_cast<std::size_t>(i)];
  load.I1 = type;
  LoadsLB->SetItemText(i, LoadCaption(i, type));
  StoreLoad(i, load);
  ShowLoadPage();  // the boxes show the record as the run reads it with its new type
}

void LoadPage::LEdChange(int tag) {
  if (Refilling) return;
  const int i = SelectedLoadIndex();
  if (i < 0) return;
  auto edit = [this](int t) { return LoadValueEds[static_cast<std::size_t>(t - 1)]; };
  const std::optional<double> value = edit(tag)->Value();
  if (!value) return;
  const bool keep_resonance = LfrCB->isChecked();
  const bool keep_q = QCB->isChecked();
  double resonance = edit(kResonanceTag)->Value().value_or(0.0);
  bool stored = false;  // the value was taken: the boxes that follow it show the record
  std::string conductivity_fault;
  const int selected = LoadsLB->ItemIndex();
  // The load's values are typed; the real wires are built again and shown.
  document_.Change(ModelChange::kRecords | ModelChange::kTyped | ModelChange::kGeometry, [&](ANTDEF& model) {
    ANTCARD& load = model.Loads[static_cast<std::size_t>(i)];
    const ANTCARD before = load;
    if (IsRlc(load.I1)) {
      if (tag == kLTag || tag == kCTag) {
        stored = model.SetLoadValue(i, tag, *value, resonance, keep_resonance, keep_q);
      } else if (tag == kRTag || tag == kQTag) {
        double unused = 0.0;
        stored = model.SetLoadValue(i, tag, *value, unused, false, false);
      } else {
        // Moving the resonance keeps L/C: both scale by the ratio of the frequencies. The
        // record's exact values are scaled, never the rounded texts of the boxes.
        const double l = load.F2 * 1e6;
        const double c = load.F3 * 1e12;
        if (l > 0.0 && c > 0.0 && *value > 0.0) {
          const double ratio = *value / Resonance(l, c);
          const double new_c = c / ratio;
          const double new_l = l / ratio;
          if (std::isfinite(new_c) && std::isfinite(new_l) && new_c > 0.0 && new_l > 0.0) {
            load.F2 = new_l * 1e-6;
            load.F3 = new_c * 1e-12;
            stored = true;
          }
        }
      }
      // With R entered (Q greyed) an R of 0 is a lossless load: no Q stays in the record, where
      // the engines would take it for a coil's loss (the 500 LoadQ gives a load without R).
      if (stored && !keep_q && load.F1 == 0.0) load.F4 = 0.0;
    } else if (load.I1 == LoadType::Conductivity && tag == kLTag) {
      // Only the one range every reader and both engines take: the model keeps no value a run
      // or a file read back refuses.
      conductivity_fault = WireConductivityFault(*value);
      if (conductivity_fault.empty()) load.F1 = *value;
    } else if ((IsPerMetre(load.I1) || load.I1 == LoadType::ResistanceReactance) && (tag == kLTag || tag == kCTag)) {
      if (load.I1 == LoadType::ResistanceReactance) {
        (tag == kLTag ? load.F1 : load.F2) = *value;
        load.F3 = 0.0;
      } else {
        (tag == kLTag ? load.F2 : load.F3) = *value * (tag == kLTag ? 1e-6 : 1e-12);
      }
    }
    return !SameCard(before, load);
  });
  const ANTCARD& load = document_.TheAntDef().Loads[static_cast<std::size_t>(i)];
  // An inductance typed gives the load a Q that may be entered; one typed away on the way to
  // another value leaves the choice as it is (Q held keeps R following L).
  if (IsRlc(load.I1) && load.F2 != 0.0 && !QCB->isEnabled()) ShowQChoice(i);
  if (stored && IsRlc(load.I1)) {
    const RefillScope refill(Refilling);
    if (tag == kLTag || tag == kCTag) {
      if (LfrCB->isChecked() && tag == kLTag) edit(kCTag)->SetValueText(Text(FloatToText1(load.F3 * 1e12)));
      if (LfrCB->isChecked() && tag == kCTag) edit(kLTag)->SetValueText(Text(FloatToText2(load.F2 * 1e6)));
      edit(kResonanceTag)->SetValueText(Text(FloatToText3(resonance)));
      edit(kQTag)->SetValueText(QText(load, FloatToText1));
      edit(kRTag)->SetValueText(Text(FloatToText1(load.F1)));
    } else if (tag == kRTag || tag == kQTag) {
      edit(tag == kRTag ? kQTag : kRTag)
          ->SetValueText(tag == kRTag ? QText(load, FloatToText1) : Text(FloatToText1(load.F1)));
    } else {
      edit(kCTag)->SetValueText(Text(FloatToText1(load.F3 * 1e12)));
      edit(kLTag)->SetValueText(Text(FloatToText3(load.F2 * 1e6)));
    }
  }
  // A value an RLC load cannot take is refused: the box shows the value in use again.
  if (!stored && IsRlc(load.I1)) {
    if (tag == kResonanceTag)
      edit(tag)->Refuse("the resonance is above 0 MHz, with L and C above 0; the load keeps its L and C.");
    else if ((tag == kLTag || tag == kCTag) && keep_resonance)
      edit(tag)->Refuse("with Fres held, L and C are above 0; the load keeps its values.");
  }
  if (!conductivity_fault.empty())
    edit(tag)->Refuse(QString::fromStdString(conductivity_fault) + "; the load keeps its conductivity.");
  LoadsLB->SetItemIndex(selected);
}

void LoadPage::LUDChangingEx(int tag, int direction) {
  if ((direction != UpDownPair::kUp && direction != UpDownPair::kDown) || tag < 1 || tag > 5) return;
  const int i = SelectedLoadIndex();
  if (i < 0) return;
  NumericEdit* edit = LoadValueEds[static_cast<std::size_t>(tag - 1)];
  const std::optional<double> old_value = edit->Value();
  if (!old_value) return;
  const double v =
      *old_value + (direction == UpDownPair::kUp ? 1.0 : -1.0) * LoadSteps[static_cast<std::size_t>(tag - 1)];
  const int type = document_.TheAntDef().Loads[static_cast<std::size_t>(i)].I1;
  QString text;
  switch (tag) {
    case kLTag:
      text = v >= 0.0 ? Text(FloatToText3(v)) : "0.0";
      break;
    case kCTag:
      if (type > LoadType::ResistanceReactance) return;
      text = Text(FloatToText1(IsRlc(type) ? std::max(v, 0.0) : v));
      break;
    case kRTag:
    case kQTag:
      text = Text(FloatToText1(std::max(v, 0.0)));
      break;
    default:
      if (!(v > 0.0)) return;
      text = Text(FloatToText3(v));
      break;
  }
  edit->SetValueText(text);
  LEdChange(tag);
}

void LoadPage::LWrEdChange() {
  if (Refilling || LWrEd->text().isEmpty()) return;
  const ANTDEF& model = document_.TheAntDef();
  const int i = SelectedLoadIndex();
  if (i < 0 || model.ElementCount <= 0) return;
  const std::optional<int> typed = BoxInteger(LWrEd);
  if (!typed) return;
  ANTCARD load = model.Loads[static_cast<std::size_t>(i)];
  if (const QString refusal = WireNumberRefusal(document_.TheRealWires(), *typed, "the load", load.I2);
      !refusal.isEmpty()) {
    LWrEd->Refuse(refusal);
    return;
  }
  const std::optional<NumberedWireChoice> wire = ChooseNumberedWire(document_.TheRealWires(), *typed);
  if (!wire || wire->segments <= 0) return;
  const RefillScope refill(Refilling);
  if (wire->tag == load.I2) return;  // the wire it is on already: it stays on its segment
  load.I2 = wire->tag;
  load.I3 = wire->segments / 2 + 1;
  load.F7 = SegmentPlace(load.I3, wire->segments);  // both engines load the same segment
  LPosEd->SetValueText(QString::number(load.I3));
  LPosLb->setText(SegmentPositionText(load.I3, wire->segments));
  // On another wire: the lists are filled again and the real wires built again.
  document_.Change(ModelChange::kRecords | ModelChange::kElements | ModelChange::kGeometry | ModelChange::kTyped,
                   [i, &load](ANTDEF& edited) { edited.Loads[static_cast<std::size_t>(i)] = load; });
}

void LoadPage::LWrUDChangingEx(int direction) {
  if (direction != UpDownPair::kUp && direction != UpDownPair::kDown) return;
  const std::optional<int> typed = BoxInteger(LWrEd);
  if (!typed) return;
  const int w = SteppedWireNumber(document_.TheRealWires(), *typed, direction);
  LWrEd->SetValueText(QString::number(w));
  LWrEdChange();
}

void LoadPage::ShowPosition(const RecordPlace& place) {
  if (!place.Found()) return;
  const SegmentSpan at = place.First();
  LPosLb->setText(
      SegmentPositionText(at.First, document_.TheRealWires().Wires[static_cast<std::size_t>(at.RealWire)].Segments));
}

void LoadPage::LPosEdChange() {
  const ANTDEF& model = document_.TheAntDef();
  if (Refilling || LPosEd->text().isEmpty()) return;
  const int i = SelectedLoadIndex();
  if (i < 0) return;
  if (model.Loads[static_cast<std::size_t>(i)].I2 == 0) {
    StoreModelSegment(i, BoxInteger(LPosEd).value_or(1));
    return;
  }
  const std::optional<NumberedWireChoice> wire =
      ChooseNumberedWire(document_.TheRealWires(), BoxInteger(LWrEd).value_or(1));
  if (!wire || wire->segments <= 0) return;
  const int n = wire->segments;
  const int s = BoxInteger(LPosEd).value_or(1);
  ANTCARD load = model.Loads[static_cast<std::size_t>(i)];
  if (s < 1 || s > n) {
    LPosEd->Refuse(SegmentNumberRefusal(wire->number, n, "the load", load.I3));
    return;
  }
  load.I3 = s;
  load.F7 = SegmentPlace(s, n);
  LPosLb->setText(SegmentPositionText(s, n));
  StoreLoad(i, load);
}

// A load on tag 0 takes the model's segment s (1 to the model's calculated segments) alone.
void LoadPage::StoreModelSegment(int i, int s) {
  ANTCARD load = document_.TheAntDef().Loads[static_cast<std::size_t>(i)];
  if (!TakesModelSegment(*LPosEd, document_.TheRealWires(), s, "the load", load.I3)) return;
  load.I3 = s;
  if (load.I1 != LoadType::ValueTable) load.I4 = s;  // a value table's I4 counts its rows
  StoreLoad(i, load);
  const RecordPlace place = PlaceOf(document_.TheRealWires(), LoadReference(load));
  ShowPosition(place);
  LPlaceLb->setText(PlaceNote(document_.TheRealWires(), place));
}

void LoadPage::LPosUDChangingEx(int direction) {
  if (Refilling || (direction != UpDownPair::kUp && direction != UpDownPair::kDown)) return;
  const int i = SelectedLoadIndex();
  if (i >= 0 && document_.TheAntDef().Loads[static_cast<std::size_t>(i)].I2 == 0) {
    const int s = SteppedSegment(document_.TheAntDef().Loads[static_cast<std::size_t>(i)].I3, direction,
                                 static_cast<int>(CalculatedSegments(document_.TheRealWires())));
    LPosEd->SetValueText(QString::number(s));
    LPosEdChange();
    return;
  }
  const std::optional<NumberedWireChoice> wire =
      ChooseNumberedWire(document_.TheRealWires(), BoxInteger(LWrEd).value_or(1));
  if (i < 0 || !wire) return;
  const int s = SteppedSegment(document_.TheAntDef().Loads[static_cast<std::size_t>(i)].I3, direction, wire->segments);
  LPosEd->SetValueText(QString::number(s));
  LPosEdChange();
}

}  // namespace vorlix
