// Menus and tool bar of the main window: captions, shortcuts and hints of every command.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "app/calculation/calculation_control.h"
#include "app/edit_commands/edit_commands.h"
#include "app/view_windows/expl_form.h"
#include "app/window/main_wnd.h"
#include "model/records/antdef.h"
#include "model/results/result_records.h"

namespace vorlix {
namespace {

enum class Place { File, Edit, Service, Tools, Help, ToolBarOnly };

struct CommandSpec {
  Command command;
  Place place;
  const char* caption;
  const char* shortcut;  // empty: none
  const char* hint;      // tool tip; empty: none
  bool visible;          // hidden commands exist for the parts that enable them
  bool on_tool_bar;
  // The command changes the model (or, hidden without a handler yet, would): it belongs to the
  // gate that is closed while an engine call runs. Save and the result files only read it.
  bool changes_model;
};

// In menu order. Separators follow the entries marked in kSeparatorAfter.
constexpr CommandSpec kCommandSpecs[] = {
    {Command::New, Place::File, "New", "", "New", true, true, true},
    {Command::Open, Place::File, "Open", "Ctrl+O", "Open", true, true, true},
    {Command::Save, Place::File, "Save", "Ctrl+S", "Save", true, true, false},
    {Command::SaveAs, Place::File, "save &As ...", "Ctrl+Shift+S", "", true, false, false},
    {Command::Comment, Place::File, "Comment", "", "Comment", true, false, true},
    {Command::SaveFarFields, Place::File, "save far fi&Elds (*.qfb)", "", "", false, false, false},
    {Command::CurrentTable, Place::File, "table of c&Urrents (*.csv)", "", "", false, false, false},
    {Command::NearFieldTable, Place::File, "table of near fiel&Ds (*.csv)", "", "", false, false, false},
    {Command::AngleGainTable, Place::File, "table of Angle/Gain (*.csv)", "", "", false, false, false},
    {Command::FrequencySweepTable, Place::File, "table F/SWR/Gain/Z (*.csv)", "", "", false, false, false},
    {Command::ImpedanceList, Place::File, "create list F/R/jX (*nwl)", "", "", false, false, false},
    {Command::Exit, Place::File, "e&Xit", "Ctrl+X", "", true, false, false},
    {Command::MoveRotate, Place::Edit, "MoveRotate", "Ctrl+M", "Move & rotate", true, true, true},
    {Command::SearchReplace, Place::Edit, "search and replace", "Ctrl+R", "", true, false, true},
    {Command::WireDefinition, Place::Edit, "wire definition", "Ctrl+T", "", true, false, true},
    {Command::Rotate, Place::Edit, "r&Otate", "", "", false, false, true},
    {Command::Parallel, Place::Edit, "&Parallel", "", "", false, false, true},
    {Command::WireScale, Place::Edit, "wire s&Cale", "", "Scale", true, true, true},
    {Command::RoundValue, Place::Edit, "round &Value", "", "", true, false, true},
    {Command::MakeStack, Place::Edit, "make &Stack", "", "", true, false, true},
    {Command::TaperTable, Place::Edit, "Table of real Length/rR for tapering wire", "", "", true, false, false},
    {Command::SaveTemporary, Place::Edit, "save data to temporar&Y memory", "", "", false, false, true},
    {Command::RestoreTemporary, Place::Edit, "&Restore data from temporery", "", "", false, false, true},
    {Command::RestoreBeforeOptimization, Place::Edit, "restore the data &Before optimization", "", "", false, false,
     true},
    {Command::DeleteElement, Place::Edit, "&Delete", "Shift+Del", "", false, false, true},
    {Command::AddElement, Place::Edit, "&Add", "Shift+Ins", "", false, false, true},
    {Command::AntennaDefinitionEdit, Place::Edit, "antenna de&Finition edit", "", "", true, false, true},
    {Command::Optimization, Place::Service, "&Optimization", "", "", false, false, true},
    {Command::OptimizationLog, Place::Service, "optimization &Log", "", "", true, false, false},
    {Command::SaveOptimizationLog, Place::Service, "save op&Timization log (*.voz)", "", "", true, false, false},
    {Command::Explorer, Place::Service, "Explorer", "Ctrl+E", "Explorer", true, true, true},
    {Command::Setup, Place::Service, "&Setup", "", "", true, false, true},
    {Command::OptionsAndSetup, Place::Service, "Options and Setup", "", "Options and setup", true, true, true},
    {Command::Options, Place::Service, "options", "", "", true, false, false},
    {Command::Calculator, Place::Tools, "Caolculator", "", "Calculator", true, true, false},
    {Command::ToolBarVisible, Place::Tools, "toolbar visible", "", "", false, false, false},
    {Command::Help, Place::Help, "Vorlix help", "", "", true, false, false},
    {Command::WebPage, Place::Help, "Vorlix  WWW", "", "", true, false, false},
    {Command::About, Place::Help, "&About", "", "About", true, false, false},
    {Command::PlotFarField2D, Place::ToolBarOnly, "2-D", "", "2-D Far field plot", true, true, false},
    {Command::PlotFarField3D, Place::ToolBarOnly, "3-D", "", "3-D Far field plot", true, true, false},
    {Command::PlotNearField, Place::ToolBarOnly, "NF", "", "Near field", true, true, false},
};

constexpr Command kSeparatorAfter[] = {Command::Comment,    Command::ImpedanceList,
                                       Command::TaperTable, Command::SaveOptimizationLog,
                                       Command::Explorer,   Command::WebPage};
constexpr Command kToolBarSeparatorAfter[] = {Command::Save, Command::MoveRotate, Command::Explorer,
                                              Command::PlotNearField};

// The commands this window handles itself; every other one stays disabled until its handler exists.
constexpr Command kHandledHere[] = {
    Command::New,        Command::Open,           Command::Save,  Command::SaveAs,
    Command::Comment,    Command::Exit,           Command::Setup, Command::OptionsAndSetup,
    Command::Calculator, Command::ToolBarVisible, Command::Help,  Command::WebPage,
    Command::About};

template <typename List>
bool Contains(const List& list, Command command) {
  for (Command c : list) {
    if (c == command) return true;
  }
  return false;
}

QIcon StandardIcon(QWidget* owner, Command command) {
  QStyle* style = owner->style();
  switch (command) {
    case Command::New:
      return style->standardIcon(QStyle::SP_FileIcon);
    case Command::Open:
      return style->standardIcon(QStyle::SP_DialogOpenButton);
    case Command::Save:
      return style->standardIcon(QStyle::SP_DialogSaveButton);
    case Command::Explorer:
      return style->standardIcon(QStyle::SP_DirOpenIcon);
    default:
      return {};
  }
}

bool AnySourceEnabled(const ANTDEF& model) {
  const int count = std::clamp(model.SourceCount, 0, kSourceCapacity);
  for (int i = 0; i < count; ++i) {
    if (model.Sources[static_cast<std::size_t>(i)].Flag != 0) return true;
  }
  return false;
}

}  // namespace

void TMainWnd::CreateMenusAndToolBar() {
  commands_.file_menu = menuBar()->addMenu("&File");
  commands_.edit_menu = menuBar()->addMenu("&Edit");
  commands_.service_menu = menuBar()->addMenu("&Service");
  commands_.tools_menu = menuBar()->addMenu("&Tools");
  commands_.help_menu = menuBar()->addMenu("&Help");
  ToolBar1 = addToolBar("Tool bar");
  ToolBar1->setObjectName("ToolBar1");
  ToolBar1->setMovable(false);
  // The gate of the commands (ApplyCommandLock): QActionGroup keeps each action's own enabled
  // state while its group is closed.
  commands_.model_changing = new QActionGroup(this);
  commands_.model_changing->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
  commands_.menu_other = new QActionGroup(this);
  commands_.menu_other->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);

  for (const CommandSpec& spec : kCommandSpecs) {
    auto* action = new QAction(QString::fromUtf8(spec.caption), this);
    if (*spec.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(spec.shortcut)));
    if (*spec.hint) action->setToolTip(QString::fromUtf8(spec.hint));
    action->setIcon(StandardIcon(this, spec.command));
    action->setVisible(spec.visible);
    action->setEnabled(Contains(kHandledHere, spec.command));
    if (spec.changes_model) {
      commands_.model_changing->addAction(action);
    } else if (spec.place != Place::Help && spec.place != Place::ToolBarOnly) {
      commands_.menu_other->addAction(action);
    }
    commands_.actions[static_cast<std::size_t>(spec.command)] = action;

    QMenu* menu = nullptr;
    switch (spec.place) {
      case Place::File:
        menu = commands_.file_menu;
        break;
      case Place::Edit:
        menu = commands_.edit_menu;
        break;
      case Place::Service:
        menu = commands_.service_menu;
        break;
      case Place::Tools:
        menu = commands_.tools_menu;
        break;
      case Place::Help:
        menu = commands_.help_menu;
        break;
      case Place::ToolBarOnly:
        break;
    }
    if (menu) {
      menu->addAction(action);
      if (spec.command == Command::Open) {
        commands_.reopen_menu = menu->addMenu("Reopen");
        commands_.reopen_menu->setEnabled(false);
      }
      if (Contains(kSeparatorAfter, spec.command)) menu->addSeparator();
    }
    if (spec.on_tool_bar) {
      ToolBar1->addAction(action);
      if (Contains(kToolBarSeparatorAfter, spec.command)) ToolBar1->addSeparator();
    }
  }

  QAction* toolbar_visible = commands_[Command::ToolBarVisible];
  toolbar_visible->setCheckable(true);
  toolbar_visible->setChecked(true);

  connect(commands_[Command::Exit], &QAction::triggered, this, [this] { K6Click(); });
  connect(commands_[Command::Calculator], &QAction::triggered, this, [this] { K17Click(); });
  connect(toolbar_visible, &QAction::triggered, this, [this] { ToolBVClick(); });
  connect(commands_[Command::Help], &QAction::triggered, this, [this] { Pellidohelp1Click(); });
  connect(commands_[Command::WebPage], &QAction::triggered, this, [this] { KPellidoWebW1Click(); });
  connect(commands_[Command::About], &QAction::triggered, this, [this] { K10Click(this); });
  connect(commands_[Command::New], &QAction::triggered, this, [this] { New_AntExecute(); });
  connect(commands_[Command::Open], &QAction::triggered, this, [this] { OpenExecute(); });
  connect(commands_[Command::Save], &QAction::triggered, this, [this] { K4Click(); });
  connect(commands_[Command::SaveAs], &QAction::triggered, this, [this] { F6Click(); });

  CreateExplorerCommand();

  // The view's pop-up menu item whose check mark the settings file keeps.
  commands_.pen_width_x2 = new QAction("Pen width x 2", this);
  commands_.pen_width_x2->setCheckable(true);
  commands_.pen_width_x2->setEnabled(false);
}

// The ten recent-file items under "Reopen", Tag 1..10, hidden until they hold a name; the
// path sits in the item's data.
void TMainWnd::CreateRecentFileItems() {
  for (int tag = 1; tag <= kRecentFileItemCount; ++tag) {
    auto* item = commands_.reopen_menu->addAction(QString());
    item->setVisible(false);
    commands_.model_changing->addAction(item);  // opens a model
    connect(item, &QAction::triggered, this, [this, tag] { ReopenClick(tag); });
    commands_.recent_items[static_cast<std::size_t>(tag - 1)] = item;
  }
}

void TMainWnd::K6Click() { close(); }

void TMainWnd::ToolBVClick() {
  ToolBar1->setVisible(commands_[Command::ToolBarVisible]->isChecked());
  FormResize();
}

// One lock over the commands, for two reasons. An engine call closes the gate of the commands
// that change the model (the engine works on it) and every menu; the explorer closes the gate
// and the other commands of the File, Edit, Service and Tools menus with their headings until
// it has closed and its choice is carried out. The commands' states follow the model all the
// while and show when the lock opens.
void TMainWnd::ApplyCommandLock() {
  const bool busy = calculation_->EngineBusy().IsBusy();
  const MainCommands& c = commands_;
  c.model_changing->setEnabled(!busy && !ExplorerLock);
  c.menu_other->setEnabled(!ExplorerLock);
  for (QMenu* menu : {c.file_menu, c.edit_menu, c.service_menu, c.tools_menu, c.help_menu})
    menu->menuAction()->setEnabled(!busy && (!ExplorerLock || menu == c.help_menu));
}

// Enabling the commands from the state of the model and of its results.
void TMainWnd::UpdateCommandStates() {
  const ANTDEF& model = document_.TheAntDef();
  const MainCommands& c = commands_;
  // The 2-D window shows the history of runs; the 3-D and near-field views compute from the
  // solution of the last run, which must belong to the model as it is.
  const bool current = document_.ResultsAreCurrent();
  c[Command::PlotFarField2D]->setEnabled(document_.ResultHistory().Count() > 0);
  c[Command::PlotFarField3D]->setEnabled(current);
  c[Command::PlotNearField]->setEnabled(current && document_.Solution()->Engine == EngineKind::Nec2);
  const bool currents = current && document_.TheResult().CurrentsPresent != 0;
  for (Command result_file : {Command::SaveFarFields, Command::CurrentTable, Command::NearFieldTable,
                              Command::AngleGainTable, Command::FrequencySweepTable, Command::ImpedanceList}) {
    c[result_file]->setEnabled(currents);
  }

  const bool has_elements = model.ElementCount > 0;
  if (has_elements) {
    if (AnySourceEnabled(model)) {
      if (model.LowestZ >= 0.0) c[Command::Optimization]->setEnabled(true);
    } else {
      c[Command::Optimization]->setEnabled(false);
    }
  } else {
    for (Command command : {Command::Optimization, Command::OptimizationLog, Command::SaveOptimizationLog,
                            Command::WireScale, Command::RoundValue, Command::MakeStack}) {
      c[command]->setEnabled(false);
    }
  }
  // Commands whose handlers come with the file and editing commands stay disabled until
  // then, whatever the model holds.
  for (Command command :
       {Command::Rotate, Command::RestoreBeforeOptimization, Command::DeleteElement, Command::AddElement}) {
    c[command]->setEnabled(false);
  }
  edit_commands_->UpdateEditCommandStates();  // the wire commands of the editing pages
}

}  // namespace vorlix
