// The wire commands of the Edit menu and the view's pop-up menu that act on the model as a
// whole or on the selected wire: exchanging coordinate axes, rounding, exchanging a wire's
// ends, editing the model as text and keeping it as text in memory. Each refuses during an
// engine call, and each change ends like every edit (modified flag, stale results, lists
// refilled). The commands are enabled only where they can act.
#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTabWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/antenna_view/antenna_view.h"
#include "app/calculation/calculation_boxes.h"
#include "app/dialogs/text_edit_dlg.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "app/shared/main_commands.h"
#include "app/shared/program_texts.h"
#include "model/document/document.h"
#include "model/files/pzl_text.h"
#include "model/text/length_units.h"
#include "model/text/number_format.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/qt_text.h"

namespace vorlix {
namespace {

QString Prompt(const ProgramTexts& texts, int entry) {
  return QString::fromStdString(texts.prompts[static_cast<std::size_t>(entry)]);
}

// Runs a callback whenever the watched widget is shown or hidden; stops watching when it goes.
class VisibilityWatch final : public QObject {
 public:
  VisibilityWatch(QWidget* watched, std::function<void()> changed) : watched_(watched), changed_(std::move(changed)) {
    watched->installEventFilter(this);
  }
  ~VisibilityWatch() override {
    if (watched_) watched_->removeEventFilter(this);
  }
  VisibilityWatch(const VisibilityWatch&) = delete;
  VisibilityWatch& operator=(const VisibilityWatch&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) changed_();
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QWidget> watched_;
  std::function<void()> changed_;
};

struct NumberedItem {
  const char* name;
  const char* caption;
  int number;
};

// A sub-menu whose items hand their number to `chosen` while `receiver` exists.
// Its entries change the model: they belong to the gate of the model-changing commands.
QMenu* NumberedMenu(QWidget* parent, std::initializer_list<NumberedItem> items, QObject* receiver, QActionGroup& gate,
                    std::function<void(int)> chosen) {
  auto* menu = new QMenu(parent);
  for (const NumberedItem& item : items) {
    QAction* action = menu->addAction(item.caption);
    action->setObjectName(item.name);
    gate.addAction(action);
    QObject::connect(action, &QAction::triggered, receiver, [chosen, number = item.number] { chosen(number); });
  }
  return menu;
}

// Rounds the straight wires' coordinates (and radii) and the load tables' values to digits
// in the display unit; the segmentation follows.
void RoundWireAndTableValues(ANTDEF& model, int digits, bool round_radius, const DisplayUnit& units) {
  const auto round_length = [digits, &units](double& metres) {
    metres = UnitsToMetres(RoundToDigits(MetresToUnits(metres, units), digits), units);
  };
  for (int i = 0; i < model.UsedElementCount(); ++i) {
    ANTCARD& element = model.Elements[static_cast<std::size_t>(i)];
    if (element.Kind != CardKind::GW) continue;  // only coordinates in metres are rounded
    for (double* field : {&element.F1, &element.F2, &element.F3, &element.F4, &element.F5, &element.F6})
      round_length(*field);
    // A radius in millimetres of the unit; a negative one names a taper set and stays.
    if (round_radius && element.F7 > 0.0)
      element.F7 = UnitsToMetres(RoundToDigits(MetresToUnits(1000.0 * element.F7, units), digits) * 0.001, units);
  }
  for (int i = 0; i < std::clamp(model.LoadCount, 0, kLoadCapacity); ++i) {
    LoadValueTable& table = model.LoadTables[static_cast<std::size_t>(i)];
    for (auto* column : {&table.FirstColumn, &table.SecondColumn})
      for (double& value : *column)
        if (value != 0.0) value = RoundToDigits(value, digits);
  }
  model.AutoSegment();
}

}  // namespace

void EditCommands::CreateWireCommands() {
  QAction* parallel = commands_[Command::Parallel];
  parallel->setMenu(NumberedMenu(window_, {{"KXY1", "Axis X", 1}, {"KXZ1", "Axis Z", 2}, {"KYZ1", "Axis Y", 3}}, this,
                                 *commands_.model_changing, [this](int tag) { KXYClick(tag); }));
  parallel->setVisible(true);

  commands_[Command::RoundValue]->setMenu(
      NumberedMenu(window_, {{"K23", "2 digits", 2}, {"K24", "3 digits", 3}, {"K25", "4 digits", 4}}, this,
                   *commands_.model_changing, [this](int digits) { K23Click(digits); }));

  commands_[Command::SaveTemporary]->setVisible(true);
  commands_[Command::RestoreTemporary]->setVisible(true);
  connect(commands_[Command::SaveTemporary], &QAction::triggered, this, [this] { K38Click(1); });
  connect(commands_[Command::RestoreTemporary], &QAction::triggered, this, [this] { K38Click(2); });

  QMenu* view_menu = view_.ViewPopupMenu();
  auto* exchange = new QAction("Exchange start and end points", view_menu);
  exchange->setObjectName("KS5");
  connect(exchange, &QAction::triggered, this, [this] { K35Click(); });
  view_menu->addAction(exchange);
  commands_.model_changing->addAction(exchange);  // it turns the chosen wire
  // The wire definition command acts only while the pages are hidden. The watch goes with
  // these commands, before the window's widgets, so no event reaches a half-destroyed window.
  PagesVisibilityWatch = std::make_unique<VisibilityWatch>(&pages_.Tabs(), [this] { UpdateEditCommandStates(); });
}

QAction* EditCommands::EditMenuItem(const char* name) const {
  for (QMenu* menu :
       {commands_[Command::Parallel]->menu(), commands_[Command::RoundValue]->menu(), view_.ViewPopupMenu()})
    if (menu != nullptr)
      if (QAction* action = menu->findChild<QAction*>(name)) return action;
  return nullptr;
}

void EditCommands::UpdateEditCommandStates() {
  // The items are made once the view's pop-up menu exists (the axes menu last of them).
  if (commands_[Command::Parallel]->menu() == nullptr) return;
  const ANTDEF& model = document_.TheAntDef();
  const bool elements = model.ElementCount > 0;
  commands_[Command::Parallel]->setEnabled(elements);
  commands_[Command::RoundValue]->setEnabled(elements);
  commands_[Command::SaveTemporary]->setEnabled(elements);
  commands_[Command::RestoreTemporary]->setEnabled(!TempModelText.empty());
  commands_[Command::AntennaDefinitionEdit]->setEnabled(true);  // an empty model can be typed in
  for (Command command : {Command::MoveRotate, Command::SearchReplace, Command::WireScale, Command::MakeStack})
    commands_[command]->setEnabled(elements);
  const bool straight_wire = pages_.SelectedStraightWire();
  const bool wire_definition = straight_wire && !EditingPagesShown();
  commands_[Command::WireDefinition]->setEnabled(wire_definition);
  // The taper table shows how a tapered wire is cut: its radius must name an existing set.
  commands_[Command::TaperTable]->setEnabled(SelectedWireTaperSet() != nullptr);
  for (auto [name, enabled] : {std::pair{"KS5", straight_wire}, {"KM2", elements}, {"KT3", wire_definition}})
    if (QAction* item = view_.ViewPopupMenu()->findChild<QAction*>(name)) item->setEnabled(enabled);
}

void EditCommands::KXYClick(int tag) {
  if (tag < 1 || tag > 3) return;
  if (AskYesNoBox(window_, Prompt(host_.TextsShown(), 5)) != DialogAnswer::Yes) return;
  if (pages_.WireEditPending()) pages_.ConfirmWireEdit();
  const int selected = pages_.SelectedWire();
  // Only coordinates in metres change places: the ends of straight wires and the shifts of
  // move cards; arc and helix parameters, angles and taper-set ids stay as they are.
  const auto exchange = [tag](double& x, double& y, double& z) {
    if (tag == 1) std::swap(x, y);
    if (tag == 2) std::swap(x, z);
    if (tag == 3) std::swap(z, y);
  };
  ChangeModelByDialog([&exchange](ANTDEF& model) {
    for (int i = 0; i < model.UsedElementCount(); ++i) {
      ANTCARD& element = model.Elements[static_cast<std::size_t>(i)];
      if (element.Kind == CardKind::GW) {
        exchange(element.F1, element.F2, element.F3);
        exchange(element.F4, element.F5, element.F6);
      } else if (element.Kind == CardKind::GM) {
        exchange(element.F4, element.F5, element.F6);
      }
    }
    model.AutoSegment();
  });
  ReselectWire(selected <= document_.TheAntDef().ElementCount ? selected : 0);
}

void EditCommands::K23Click(int digits) {
  const bool round_radius = AskYesNoBox(window_, Prompt(host_.TextsShown(), 9)) == DialogAnswer::Yes;
  RoundWireValues(digits, round_radius);
}

void EditCommands::RoundWireValues(int digits, bool round_radius) {
  if (AskYesNoBox(window_, Prompt(host_.TextsShown(), 6)) != DialogAnswer::Yes) return;
  if (pages_.WireEditPending()) pages_.ConfirmWireEdit();
  const int selected = pages_.SelectedWire();
  ChangeModelByDialog(
      [&](ANTDEF& model) { RoundWireAndTableValues(model, digits, round_radius, document_.ShownUnit()); });
  ReselectWire(selected);
}

void EditCommands::K35Click() {
  view_.ForgetLastPress();
  if (!pages_.SelectedStraightWire()) return;
  if (pages_.WireEditPending()) pages_.ConfirmWireEdit();
  const int selected = pages_.SelectedWire();
  // The rebuild turns a grounded wire back, so it keeps its orientation.
  ChangeModelByDialog([selected](ANTDEF& model, ChangeLog& log) { model.ReverseWire(selected - 1, log); });
  ReselectWire(selected);
}

void EditCommands::K38Click(int tag) {
  CloseMoveDlgAsCancel();  // kept or replaced, the model is the one without an unconfirmed move
  const ANTDEF& model = document_.TheAntDef();
  if (tag == 1) {
    if (model.ElementCount <= 0) return;
    std::string text;
    calculation_.ReadControlValues();  // the text carries the values the controls show
    const ModelFileResult result = WritePzlText(text, model, document_.ModelComment());
    if (!result) {
      ShowErrorBox(window_, QString::fromStdString(result.message));  // the old text stays
    } else {
      TempModelText = std::move(text);
      TempModelComment = document_.ModelComment();
      TempModelEnvironment = model.Env;
      // The environment is kept beside the text; the ticks the text cannot hold are named.
      if (!result.notes.empty()) calculation_.ShowNotes(result.notes);
    }
    UpdateEditCommandStates();  // "&Restore data from temporery" follows the memory
    return;
  }
  if (TempModelText.empty() || AskYesNoBox(window_, Prompt(host_.TextsShown(), 7)) != DialogAnswer::Yes) return;
  if (ReplaceModelFromText(TempModelText, "temporary memory", TempModelEnvironment)) ReselectWire(1);
}

void EditCommands::K30Click() {
  CloseMoveDlgAsCancel();  // the text shows the model without an unconfirmed move
  if (pages_.WireEditPending()) pages_.ConfirmWireEdit();
  std::string text;
  calculation_.ReadControlValues();  // the text carries the values the controls show
  const ModelFileResult written = WritePzlText(text, document_.TheAntDef(), document_.ModelComment());
  if (!written) {
    // What the text form cannot carry would be lost by editing the text: refused.
    ShowErrorBox(window_, QString::fromStdString(written.message));
    return;
  }
  TTextEditDlg dialog(window_, DialogFont(), host_.DialogFontOffsetValue(), host_.SettingsFilePath());
  // What the text does not hold: the model keeps its environment, and a file of the text would not.
  QStringList note;
  for (const std::string& line : written.notes) note << QString::fromStdString(line);
  dialog.SetNote(note.join('\n'));
  const ENVDEF textless = document_.TheAntDef().Env;
  // OK is taken only with a text that reads: the user corrects a refused one in the dialog.
  std::unique_ptr<ANTDEF> accepted;
  std::string accepted_comment;
  std::string accepted_text;
  std::vector<std::string> accepted_notes;
  const std::string written_text = text;
  dialog.SetTextCheck([&](const std::string& edited) -> TTextEditDlg::TextProblem {
    std::string comment;
    std::unique_ptr<ANTDEF> scratch = ScratchModel(textless);
    const PzlTextResult result = ParsePzlText(*scratch, edited, comment, "antenna definition");
    if (!result) return {Text(result.MessageWithDetail()), result.position};
    calculation_.SetRunFrequencyText(RunFrequencyText(result.RunFrequency));
    accepted = std::move(scratch);
    accepted_comment = std::move(comment);
    accepted_text = edited;
    accepted_notes = result.notes;
    return {};
  });
  if (!dialog.Execute(text) || !accepted || RefuseWhileBusy()) return;
  const int selected = pages_.SelectedWire();
  // A change in the text changes what was changed: a record whose line is as it was stays where
  // it was along its wire.
  const std::string segments_note = KeepUnchangedPlaces(document_.TheAntDef(), written_text, accepted_text, *accepted);
  ReplaceModel(*accepted, accepted_comment);
  const int elements = document_.TheAntDef().UsedElementCount();
  ReselectWire(selected <= elements ? selected : 0);  // the edited model keeps the wire chosen
  if (!segments_note.empty()) accepted_notes.push_back(segments_note);
  if (!accepted_notes.empty()) calculation_.ShowNotes(accepted_notes);
}

// A reader's target: the reset model keeps the settings a reset keeps (calculation
// frequency, ground, material) and takes those of `textless` that the text has no field for
// (ground media and radial screen, kernel), so a model text does not change them.
std::unique_ptr<ANTDEF> EditCommands::ScratchModel(const ENVDEF& textless) const {
  auto scratch = std::make_unique<ANTDEF>(document_.TheAntDef());
  scratch->Reset();
  KeepTextlessSettings(textless, scratch->Env);
  return scratch;
}

// The text is read into a scratch model: the live one changes only when the whole text was
// read, else the reader's message is shown and nothing changes.
bool EditCommands::ReplaceModelFromText(const std::string& text, std::string_view source_name, const ENVDEF& textless) {
  std::unique_ptr<ANTDEF> scratch = ScratchModel(textless);
  std::string comment;
  const PzlTextResult result = ParsePzlText(*scratch, text, comment, source_name);
  if (result) calculation_.SetRunFrequencyText(RunFrequencyText(result.RunFrequency));
  if (!result) {
    ShowErrorBox(window_, Text(result.MessageWithDetail()));
    return false;
  }
  ReplaceModel(*scratch, comment);
  return true;
}

// The model read keeps the segment counts its text gives.
void EditCommands::ReplaceModel(const ANTDEF& read, const std::string& comment) {
  EndModelEditing();
  document_.Replace(read, comment);  // the lists refill with it
}

}  // namespace vorlix
