// The main window's side of the explorer window: the "Explorer" command, the loads the
// explorer asks for while the user browses, and the choice carried out when it closes.
//
// The explorer opens only after the save question, so a preview never replaces unsaved
// work. A preview is read into a scratch model: a file that cannot be read leaves the
// model, its file name and caption as they were. While an engine call runs, nothing the
// explorer asks for may replace the model; the choice at its close waits for the run.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "app/expl_form.h"
#include "app/main_wnd.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/files/vxq_file.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "platform/gui/message_boxes.h"
#include "views/far_field_2d_window.h"

namespace vorlix {
namespace {

constexpr int kExplorerChoiceAction = 2;  // the choice at the explorer's close, after a run

}  // namespace

void TMainWnd::CreateExplorerCommand() {
  QAction* explorer = commands_[Command::Explorer];
  explorer->setEnabled(true);
  connect(explorer, &QAction::triggered, this, [this] { OpenExplorExecute(); });
}

void TMainWnd::OpenExplorExecute() {
  if (RefuseWhileBusy()) return;
  if (explorer_) {
    explorer_->raise();
    explorer_->activateWindow();
    return;
  }
  if (ConfirmSaveChanges() != 1) return;
  DrawAntenna();
  CloseFarField2DWindow();
  auto* explorer = new TExplForm(*this, SettingsFilePath());
  const QString current = CurrentModelFile();
  explorer->SetChosenFile(current);
  if (current.isEmpty()) {
    QString folder = ModelFolder;
    if (folder.isEmpty() || !QDir(folder).exists()) folder = StartFolder;
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::currentPath();
    explorer->SetStartFolder(folder);
  }
  explorer_ = explorer;
  LockCommandsForExplorer(true);
  explorer->show();
}

bool TMainWnd::StartEnabled() const { return CalTrgBtn->isEnabled(); }

TExplForm* TMainWnd::Explorer() const { return explorer_; }

bool TMainWnd::OpenFromExplorer(const QString& file_name) {
  const bool opened = OpenModelFile(file_name);
  if (opened) AfterExplorerLoad();
  return opened;
}

bool TMainWnd::PreviewOwnModel(const QString& file_name) { return PreviewModelFile(file_name, false); }

bool TMainWnd::PreviewNecDeck(const QString& file_name) { return PreviewModelFile(file_name, true); }

// A preview skips the model check, the recent list and the model folder; Start follows
// the previewed model itself.
bool TMainWnd::PreviewModelFile(const QString& file_name, bool deck) {
  if (RefuseWhileBusy()) return false;
  const std::string path = file_name.toStdString();
  auto scratch = std::make_unique<ANTDEF>(document_.TheAntDef);
  scratch->Reset();
  std::string comment;
  ModelFileResult result;
  if (deck) {
    NecDeck cards;
    result = ReadNecFile(path, cards);
    if (result) result = BuildFromNecCards(*scratch, cards, comment, path);
  } else {
    result = LoadModelFile(*scratch, path, comment);
  }
  if (!result) {
    ShowErrorBox(this, QString::fromStdString(result.message + (result.detail.empty() ? "" : "\n" + result.detail)));
    return false;
  }

  ClearRunFlags();
  ResetModel();
  document_.TheAntDef = *scratch;
  document_.ModelComment = comment;
  document_.ModelFileName = path;
  document_.TheAntDef.Recalculate = 0;
  document_.JobSettings.CalcLog = 1;
  AfterModelLoaded(file_name);
  const ANTDEF& model = document_.TheAntDef;
  if (deck || model.LineCount > 0 || model.SecondTwoPortCount > 0) {
    NcRB->setChecked(true);
    NECRBClick(2);
  }
  AfterExplorerLoad();
  return true;
}

// What every load from the explorer ends with: the 2-D far-field window of the previous
// model closes. The sources and loads pages select their first entries here once they are
// built.
void TMainWnd::AfterExplorerLoad() {
  for (Command plot : {Command::PlotFarField2D, Command::PlotFarField3D, Command::PlotNearField})
    commands_[plot]->setEnabled(false);
  CloseFarField2DWindow();
  DrawAntenna();
}

void TMainWnd::OpenExplorerChoice(const QString& file_name) {
  if (CalcSucceeded) return;  // the calculated preview stays with its results
  // The name is offered to the recent list even when it does not open.
  if (!OpenModelFile(file_name)) AddRecentFile(file_name, true);
}

void TMainWnd::ExplorerClosed(const QString& chosen_file) {
  explorer_ = nullptr;
  engine_busy_.RunAfterCalls(kExplorerChoiceAction, [this, chosen_file] {
    if (WindowClosing) return;
    if (!chosen_file.isEmpty()) OpenExplorerChoice(chosen_file);
    LockCommandsForExplorer(false);
  });
}

void TMainWnd::CloseExplorerWithoutChoice() {
  if (explorer_) explorer_->CloseWithoutChoice();
}

// The file, editing, service and tool commands are locked while the explorer is open (a
// disabled command has no shortcut either) and get their states back when it closes.
void TMainWnd::LockCommandsForExplorer(bool lock) {
  const std::initializer_list<QMenu*> menus = {commands_.file_menu, commands_.edit_menu, commands_.service_menu,
                                               commands_.tools_menu};
  if (lock) {
    explorer_locked_commands_.clear();
    for (QMenu* menu : menus) {
      for (QAction* action : menu->actions()) {
        explorer_locked_commands_.emplace_back(action, action->isEnabled());
        action->setEnabled(false);
      }
      menu->menuAction()->setEnabled(false);
    }
    return;
  }
  for (const auto& [action, enabled] : std::exchange(explorer_locked_commands_, {})) action->setEnabled(enabled);
  for (QMenu* menu : menus) menu->menuAction()->setEnabled(true);
  UpdateCommandStates();
}

}  // namespace vorlix
