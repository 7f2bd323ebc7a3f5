// The wire commands of the Edit menu and the view's pop-up menu that act on the model as a
// whole or on the selected wire: exchanging coordinate axes, rounding, exchanging a wire's
// ends, and keeping the model as text in memory. Each refuses during an engine call, and each
// change ends like every edit (modified flag, stale results, lists refilled).
#include <QAction>
#include <QMenu>
#include <QMessageBox>

#include "app/main_wnd.h"
#include "model/files/pzl_text.h"
#include "model/records/antdef.h"
#include "model/text/length_units.h"
#include "model/text/number_format.h"
#include "platform/gui/check_list.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {
namespace {

QString Prompt(const ProgramTexts& texts, int entry) {
  return QString::fromStdString(texts.prompts[static_cast<std::size_t>(entry)]);
}

}  // namespace

void TMainWnd::CreateWireCommands() {
  QAction* parallel = commands_[Command::Parallel];
  auto* axes = new QMenu(this);
  const struct {
    const char* name;
    const char* caption;
    int tag;
  } axis_items[] = {{"KXY1", "Axis X", 1}, {"KXZ1", "Axis Z", 2}, {"KYZ1", "Axis Y", 3}};
  for (const auto& item : axis_items) {
    QAction* action = axes->addAction(item.caption);
    action->setObjectName(item.name);
    const int tag = item.tag;
    connect(action, &QAction::triggered, this, [this, tag] { KXYClick(tag); });
  }
  parallel->setMenu(axes);
  parallel->setVisible(true);

  auto* digits = new QMenu(this);
  const struct {
    const char* name;
    const char* caption;
    int digits;
  } round_items[] = {{"K23", "2 digits", 2}, {"K24", "3 digits", 3}, {"K25", "4 digits", 4}};
  for (const auto& item : round_items) {
    QAction* action = digits->addAction(item.caption);
    action->setObjectName(item.name);
    const int d = item.digits;
    connect(action, &QAction::triggered, this, [this, d] { K23Click(d); });
  }
  commands_[Command::RoundValue]->setMenu(digits);

  commands_[Command::SaveTemporary]->setVisible(true);
  commands_[Command::RestoreTemporary]->setVisible(true);
  connect(commands_[Command::SaveTemporary], &QAction::triggered, this, [this] { K38Click(1); });
  connect(commands_[Command::RestoreTemporary], &QAction::triggered, this, [this] { K38Click(2); });

  auto* exchange = new QAction("Exchange start and end points", PopupAnt);
  exchange->setObjectName("KS5");
  connect(exchange, &QAction::triggered, this, [this] { K35Click(); });
  PopupAnt->addAction(exchange);
  UpdateEditCommandStates();
}

QAction* TMainWnd::EditMenuItem(const char* name) const {
  for (QMenu* menu :
       {commands_[Command::Parallel]->menu(), commands_[Command::RoundValue]->menu(), static_cast<QMenu*>(PopupAnt)})
    if (menu != nullptr)
      if (QAction* action = menu->findChild<QAction*>(name)) return action;
  return nullptr;
}

void TMainWnd::UpdateEditCommandStates() {
  if (!TheAntDef || PopupAnt == nullptr || commands_[Command::Parallel]->menu() == nullptr) return;
  const bool elements = TheAntDef->ElementCount > 0;
  commands_[Command::Parallel]->setEnabled(elements);
  commands_[Command::RoundValue]->setEnabled(elements);
  commands_[Command::SaveTemporary]->setEnabled(elements);
  commands_[Command::RestoreTemporary]->setEnabled(!TempModelText.empty());
  for (Command command : {Command::MoveRotate, Command::SearchReplace, Command::WireScale, Command::MakeStack})
    commands_[command]->setEnabled(elements);
  commands_[Command::WireDefinition]->setEnabled(SelectedWire > 0);
  commands_[Command::TaperTable]->setEnabled(SelectedWireTaperSet() != nullptr);
}

void TMainWnd::KXYClick(int tag) {
  if (RefuseWhileBusy() || tag < 1 || tag > 3) return;
  if (AskYesNoBox(this, Prompt(Texts, 5)) != DialogAnswer::Yes) return;
  if (WireEditPending) OKEdBtnClick();
  ANTDEF& model = *TheAntDef;
  const int selected = SelectedWire;
  // Only coordinates in metres change places: the ends of straight wires and the shifts of
  // move cards; arc and helix parameters, angles and taper-set ids stay as they are.
  const auto exchange = [tag](double& x, double& y, double& z) {
    if (tag == 1) std::swap(x, y);
    if (tag == 2) std::swap(x, z);
    if (tag == 3) std::swap(z, y);
  };
  for (int i = 0; i < std::min(model.ElementCount, kElementCapacity); ++i) {
    ANTCARD& element = model.Elements[static_cast<std::size_t>(i)];
    if (element.Kind == CardKind::GW) {
      exchange(element.F1, element.F2, element.F3);
      exchange(element.F4, element.F5, element.F6);
    } else if (element.Kind == CardKind::GM) {
      exchange(element.F4, element.F5, element.F6);
    }
  }
  model.AutoSegment();
  ModelChanged();
  InvalidateResults(false, false);
  ReselectWire(selected <= model.ElementCount ? selected : 0);
  UpdateCommandStates();
}

void TMainWnd::K23Click(int digits) {
  if (RefuseWhileBusy()) return;
  const bool round_radius = AskYesNoBox(this, Prompt(Texts, 9)) == DialogAnswer::Yes;
  RoundWireValues(digits, round_radius);
}

void TMainWnd::RoundWireValues(int digits, bool round_radius) {
  if (RefuseWhileBusy()) return;
  if (AskYesNoBox(this, Prompt(Texts, 6)) != DialogAnswer::Yes) return;
  if (WireEditPending) OKEdBtnClick();
  ANTDEF& model = *TheAntDef;
  const int selected = SelectedWire;
  const auto round_length = [digits](double& metres) {
    metres = UnitsToMetres(RoundToDigits(MetresToUnits(metres), digits));
  };
  for (int i = 0; i < std::min(model.ElementCount, kElementCapacity); ++i) {
    ANTCARD& element = model.Elements[static_cast<std::size_t>(i)];
    if (element.Kind != CardKind::GW) continue;  // only coordinates in metres are rounded
    for (double* field : {&element.F1, &element.F2, &element.F3, &element.F4, &element.F5, &element.F6})
      round_length(*field);
    // A radius in millimetres of the unit; a negative one names a taper set and stays.
    if (round_radius && element.F7 > 0.0)
      element.F7 = UnitsToMetres(RoundToDigits(MetresToUnits(1000.0 * element.F7), digits) * 0.001);
  }
  for (int i = 0; i < std::clamp(model.LoadCount, 0, kLoadCapacity); ++i) {
    LoadValueTable& table = model.LoadTables[static_cast<std::size_t>(i)];
    for (auto* column : {&table.FirstColumn, &table.SecondColumn})
      for (double& value : *column)
        if (value != 0.0) value = RoundToDigits(value, digits);
  }
  model.AutoSegment();
  ModelChanged();
  InvalidateResults(false, false);
  ReselectWire(selected);
}

void TMainWnd::K35Click() {
  if (RefuseWhileBusy() || !SelectedStraightWire()) return;
  if (WireEditPending) OKEdBtnClick();
  const int selected = SelectedWire;
  TheAntDef->ReverseWire(selected - 1);
  ModelChanged();  // the rebuild turns a grounded wire back, so it keeps its orientation
  InvalidateResults(false, false);
  ReselectWire(selected);
}

void TMainWnd::K38Click(int tag) {
  if (RefuseWhileBusy()) return;
  ANTDEF& model = *TheAntDef;
  if (tag == 1) {
    if (model.ElementCount <= 0) return;
    std::string text;
    const ModelFileResult result = ModelToPzlText(text, model, ModelComment());
    if (!result) {
      ShowErrorBox(this, QString::fromStdString(result.message));  // the old text stays
    } else {
      TempModelText = std::move(text);
      TempModelComment = ModelComment();
    }
    UpdateCommandStates();
    return;
  }
  if (TempModelText.empty() || AskYesNoBox(this, Prompt(Texts, 7)) != DialogAnswer::Yes) return;
  // Read into a scratch model: the live one changes only when the whole text was read.
  auto scratch = std::make_unique<ANTDEF>(model);
  scratch->Reset();
  std::string comment;
  const ModelFileResult result = ParsePzlText(*scratch, TempModelText, comment, "temporary memory");
  if (!result) {
    ShowErrorBox(this, QString::fromStdString(result.message));
    return;
  }
  WireEditPending = false;
  DropWireEdForm();  // the dialog's wire belongs to the model that goes
  model = *scratch;
  ModelComment() = comment;
  model.AutoSegment();
  ModelChanged();
  InvalidateResults(false, false);
  ReselectWire(1);
  UpdateCommandStates();
}

}  // namespace vorlix
