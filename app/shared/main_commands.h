#pragma once
// The main window's commands: one QAction each, placed in the menus File, Edit, Service,
// Tools and Help and, for some, on the tool bar. Captions and shortcuts are the program's
// own. A command whose handler belongs to a part of the window not built yet stays
// disabled; parts that enable commands look them up here.
//
// The commands' lock is one gate of two groups. Every action that changes the model (the
// marked commands, the recent-file items, the view pop-up's Move and Wire definition, the
// editing lists' pop-up entries and their keys) is also in `model_changing`: the group is
// disabled while an engine call runs and while the explorer is open, which stops their
// shortcuts as well. The other commands of the File, Edit, Service and Tools menus are in
// `menu_other`, disabled while the explorer is open. Each action takes back its own state when
// its group is enabled again. The handlers still refuse during a call by themselves.
#include <QList>
#include <QString>
#include <array>
#include <cstddef>

class QAction;
class QActionGroup;
class QMenu;

namespace vorlix {

enum class Command : std::size_t {
  // File
  New,
  Open,
  Save,
  SaveAs,
  Comment,
  SaveFarFields,  // hidden result-file items: enabled while results hold currents
  CurrentTable,
  NearFieldTable,
  AngleGainTable,
  FrequencySweepTable,
  ImpedanceList,
  Exit,
  // Edit
  MoveRotate,
  SearchReplace,
  WireDefinition,
  Rotate,
  Parallel,
  WireScale,
  RoundValue,
  MakeStack,
  TaperTable,
  SaveTemporary,
  RestoreTemporary,
  RestoreBeforeOptimization,
  DeleteElement,  // hidden
  AddElement,     // hidden
  AntennaDefinitionEdit,
  // Service
  Optimization,  // hidden
  OptimizationLog,
  SaveOptimizationLog,
  Explorer,
  Setup,
  OptionsAndSetup,
  Options,
  // Tools
  Calculator,
  ToolBarVisible,  // hidden
  // Help
  Help,
  WebPage,
  About,
  // tool bar only
  PlotFarField2D,
  PlotFarField3D,
  PlotNearField,
  Count
};

inline constexpr int kRecentFileItemCount = 10;

struct MainCommands {
  std::array<QAction*, static_cast<std::size_t>(Command::Count)> actions{};
  QMenu* file_menu = nullptr;     // K1 "&File"
  QMenu* edit_menu = nullptr;     // KE1 "&Edit"
  QMenu* service_menu = nullptr;  // KV1 "&Service"
  QMenu* tools_menu = nullptr;    // T0 "&Tools"
  QMenu* help_menu = nullptr;
  QMenu* reopen_menu = nullptr;                               // F4 "Reopen"
  std::array<QAction*, kRecentFileItemCount> recent_items{};  // Tag 1..10 (1 = newest)
  QAction* pen_width_x2 = nullptr;                            // "Pen width x 2" of the view's pop-up menu
  QActionGroup* model_changing = nullptr;                     // non-exclusive; see above
  QActionGroup* menu_other = nullptr;                         // non-exclusive; see above

  QAction* operator[](Command command) const { return actions[static_cast<std::size_t>(command)]; }
};

}  // namespace vorlix
