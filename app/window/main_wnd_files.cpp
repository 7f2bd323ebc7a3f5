// File commands of the main window: opening a model by its file kind, "New", "Open",
// "Reopen", "Save" and "save &As ...", the save question and the recent-file list.
//
// A file is read into a scratch model; the window's model, comment, file name, caption,
// engine and recent list change only when the whole file was read. A file name becomes
// the model's only after a successful open or save, so Save never writes one model over
// another file, and a text or deck file is never overwritten with the program's format.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>

#include "app/antenna_view/antenna_view_controller.h"
#include "app/calculation/calculation_control.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "app/view_windows/expl_form.h"
#include "app/view_windows/view_windows.h"
#include "app/window/main_wnd.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/files/pzl_text.h"
#include "model/files/vxq_file.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/results/result_records.h"
#include "platform/gui/file_dialogs.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/qt_text.h"
#include "views/far_field_2d_window.h"

namespace vorlix {
namespace {

constexpr const char* kOpenFilter = "All ant (*.vxq *.pzl *.nec);;Vorlix (*.vxq);;Pellido-Dovek (*.pzl);;NEC (*.nec)";
constexpr const char* kSaveFilter = "Vorlix (*.vxq)";

enum class ModelKind { Own, Text, Deck, Unknown };

ModelKind KindOf(const QString& file_name) {
  const QString extension = QFileInfo(file_name).suffix().toLower();
  if (extension == "vxq") return ModelKind::Own;
  if (extension == "pzl") return ModelKind::Text;
  if (extension == "nec") return ModelKind::Deck;
  return ModelKind::Unknown;
}

QString WithName(const std::string& text, const QString& name) {
  return QString::fromStdString(text).replace("%s", name);
}

// The recent items show "&" as itself; the path stays whole in the item's data.
QString MenuCaption(const QString& path) { return QString(path).replace("&", "&&"); }

constexpr int kExplorerChoiceAction = 2;  // the choice at the explorer's close, after a run

}  // namespace

void TMainWnd::ResetModel() {
  edit_commands_->EndModelEditing();
  auto empty = std::make_unique<ANTDEF>(document_.TheAntDef());
  empty->Reset();
  // A reset keeps the calculation frequency; a new model runs at its own design frequency, as
  // an opened one runs at its file's.
  empty->CalcFrequency = empty->DesignFrequency;
  document_.Load(*empty, {}, {});
}

bool TMainWnd::OpenModelFile(const QString& given_name) {
  // A relative name (command line) is kept whole, so the recent list still finds it later.
  const QString file_name = given_name.isEmpty() ? given_name : QFileInfo(given_name).absoluteFilePath();
  const QFileInfo info(file_name);
  const std::string path = file_name.toStdString();
  const QString cannot_load = WithName(Texts.prompts[1].empty() ? "Can not load %s" : Texts.prompts[1], file_name);
  // The message says why under "Can not load": no such file, a folder, or the system's reason.
  const auto failed = [this, &cannot_load](const std::string& reason) {
    ShowErrorBox(this, reason.empty() ? cannot_load : cannot_load + "\n" + Text(reason));
    return false;
  };
  if (const std::string reason = UnreadableFileReason(path); !reason.empty()) return failed(reason);

  auto scratch = std::make_unique<ANTDEF>(document_.TheAntDef());
  scratch->Reset();
  std::string comment;
  ModelFileResult result;
  const ModelKind kind = KindOf(file_name);
  switch (kind) {
    case ModelKind::Text: {
      TextLines lines;
      if (const FileResult loaded = lines.LoadFromFile(path); !loaded) {
        const std::string reason = UnreadableFileReason(path);
        return failed(reason.empty() ? loaded.message : reason);
      }
      if (lines.Empty()) {
        ShowPlainMessage(this, "File " + file_name + " is empty");
        return false;
      }
      const PzlTextResult text_result = ParsePzlText(*scratch, lines, comment, path);
      if (text_result) calculation_->SetRunFrequencyText(RunFrequencyText(text_result.RunFrequency));
      result = text_result;
      break;
    }
    case ModelKind::Own:
      result = LoadModelFile(*scratch, path, comment);
      break;
    case ModelKind::Deck: {
      NecDeck deck;
      result = ReadNecFile(path, deck);
      if (result) result = BuildFromNecCards(*scratch, deck, comment, path);
      break;
    }
    case ModelKind::Unknown:
      return failed("Vorlix reads models from .vxq, .pzl and .nec files.");
  }
  if (!result) {
    ShowErrorBox(this, Text(result.MessageWithDetail()));
    return false;
  }

  // The whole file was read: it replaces the model. Start's verdict comes from one check of it
  // as opened, with the engine it chose, when the user's command ends.
  TakeLoadedModel(*scratch, comment, path);
  const ANTDEF& model = document_.TheAntDef();
  if (kind == ModelKind::Deck || (kind == ModelKind::Own && (model.LineCount > 0 || model.SecondTwoPortCount > 0))) {
    calculation_->SwitchEngine(2);
  } else if (kind == ModelKind::Text && calculation_->NecEngineChosen()) {
    calculation_->SwitchEngine(1);
  }
  calculation_->ShowNotes(result.notes);
  ModelFolder = info.absolutePath();
  AddRecentFile(file_name, true);
  calculation_->ValidateModel();
  return true;
}

// A model read in whole replaces the window's, with the log on. Geometry, controls, view and
// command states follow.
void TMainWnd::TakeLoadedModel(const ANTDEF& read, const std::string& comment, const std::string& path) {
  edit_commands_->EndModelEditing();
  document_.Load(read, comment, path);  // the window, its pages and the view follow
  ContrPageC->setCurrentIndex(0);
}

int TMainWnd::ConfirmSaveChanges() {
  edit_commands_->CloseMoveDlgAsCancel();  // the question and a save see the model without the unconfirmed move
  const ANTDEF& model = document_.TheAntDef();
  if (model.Modified == 0 || model.ElementCount == 0) return 1;
  switch (AskYesNoCancelBox(this, QString::fromStdString(Texts.prompts[3]))) {
    case DialogAnswer::Yes:
      return SaveModel() ? 1 : 0;
    case DialogAnswer::No:
      document_.MarkUnchanged(editing_pages_->PendingEdit());
      return 1;
    case DialogAnswer::Cancel:
      break;
  }
  return 0;
}

bool TMainWnd::K4Click() { return !calculation_->RefuseWhileBusy() && SaveModel(); }

bool TMainWnd::F6Click() { return !calculation_->RefuseWhileBusy() && SaveModelAs(); }

bool TMainWnd::SaveModel() {
  const QString current = CurrentModelFile();
  if (KindOf(current) == ModelKind::Own) return WriteModelFile(current);
  return SaveModelAs();
}

bool TMainWnd::SaveModelAs() {
  const QString current = CurrentModelFile();
  FileDialogRequest request;
  request.title = "Save antenna file";
  request.filter = kSaveFilter;
  request.folder = ModelFolder;
  request.default_extension = "vxq";
  request.file_name = current.isEmpty() ? QString("noname.vxq") : QFileInfo(current).completeBaseName() + ".vxq";
  const QString chosen = InstalledFileDialogs().GetSaveFileName(this, request);
  if (chosen.isEmpty()) return false;
  // Only ".vxq" is written: a text model's or deck's name becomes its ".vxq" (the user is told
  // why), another ending gets ".vxq" added. A name the dialog did not ask about is checked here.
  QString target = chosen;
  QString note;
  const QFileInfo typed(chosen);
  const ModelKind kind = KindOf(chosen);
  if (kind == ModelKind::Text || kind == ModelKind::Deck) {
    target = typed.dir().filePath(typed.completeBaseName() + ".vxq");
    note = QString("Saved as %1: Vorlix reads \".%2\" files but writes only its own \".vxq\" files.")
               .arg(QDir::toNativeSeparators(target), typed.suffix());
  } else if (kind != ModelKind::Own) {
    target += ".vxq";
  }
  if (target != chosen && QFileInfo::exists(target) &&
      AskYesNoBox(this, QString("%1 already exists. Replace it?").arg(QDir::toNativeSeparators(target))) !=
          DialogAnswer::Yes)
    return false;
  if (!WriteModelFile(target)) return false;
  if (!note.isEmpty()) ShowInfoBox(this, note);
  return true;
}

bool TMainWnd::WriteModelFile(const QString& file_name) {
  calculation_->ReadControlValues();
  const ModelFileResult result =
      SaveModelFile(document_.TheAntDef(), file_name.toStdString(), document_.ModelComment(), kVxqElementsFirst);
  if (!result) {
    ShowErrorBox(this, Text(result.MessageWithDetail()));
    return false;
  }
  document_.MarkSaved(file_name.toStdString(), editing_pages_->PendingEdit());  // the title follows
  ModelFolder = QFileInfo(file_name).absolutePath();
  AddRecentFile(file_name, true);
  return true;
}

void TMainWnd::New_AntExecute() {
  if (ConfirmSaveChanges() == 1) ResetModel();  // a model without a file: the window and the view follow
  ContrPageC->setCurrentIndex(0);
}

void TMainWnd::OpenExecute() {
  if (ConfirmSaveChanges() != 1) return;
  FileDialogRequest request;
  request.title = "Open antenna files";
  request.filter = kOpenFilter;
  request.folder = ModelFolder;
  request.default_extension = "vxq";
  const QString chosen = InstalledFileDialogs().GetOpenFileName(this, request);
  if (!chosen.isEmpty()) {
    OpenModelFile(chosen);
    // The 2-D far-field window would go on showing a run of the previous model.
    view_windows_->CloseFarField2DWindow();
  }
  ContrPageC->setCurrentIndex(0);
}

void TMainWnd::ReopenClick(int tag) {
  if (tag < 1 || tag > kRecentFileItemCount) return;
  const QString name = commands_.recent_items[static_cast<std::size_t>(tag - 1)]->data().toString();
  if (name.isEmpty()) return;
  if (ConfirmSaveChanges() != 1) return;
  if (!QFileInfo::exists(name)) {
    ShowPlainMessage(this, "File " + name + " not found");
    AddRecentFile(name, false);
    return;
  }
  OpenModelFile(name);
}

void TMainWnd::AddRecentFile(const QString& file_name, bool add) {
  if (add) {
    recent_files_.Add(file_name.toStdString(), document_.JobSettings().OnlyPZL != 0);
  } else {
    recent_files_.Remove(file_name.toStdString());
  }
  ShowRecentFileItems();
}

void TMainWnd::ShowRecentFileItems() {
  const auto& names = recent_files_.Names();
  for (std::size_t i = 0; i < commands_.recent_items.size(); ++i) {
    QAction* item = commands_.recent_items[i];
    const QString name = i < names.size() ? QString::fromStdString(names[i]) : QString();
    item->setText(MenuCaption(name));
    item->setData(name);
    item->setVisible(!name.isEmpty());
  }
  commands_.reopen_menu->setEnabled(!names.empty());
}

// The main window's side of the explorer window: the "Explorer" command, the loads the
// explorer asks for while the user browses, and the choice carried out when it closes.
//
// The explorer opens only after the save question, so a preview never replaces unsaved
// work. A preview is read into a scratch model: a file that cannot be read leaves the
// model, its file name and caption as they were. While an engine call runs, nothing the
// explorer asks for may replace the model; the choice at its close waits for the run.

void TMainWnd::CreateExplorerCommand() {
  QAction* explorer = commands_[Command::Explorer];
  explorer->setEnabled(true);
  connect(explorer, &QAction::triggered, this, [this] { OpenExplorExecute(); });
}

void TMainWnd::OpenExplorExecute() {
  if (explorer_) {
    explorer_->raise();
    explorer_->activateWindow();
    return;
  }
  if (ConfirmSaveChanges() != 1) return;
  view_->DrawAntenna();
  view_windows_->CloseFarField2DWindow();
  auto* explorer = new TExplForm(*this, static_cast<ExplorerHost&>(*this), *calculation_, calculation_->EngineBusy(),
                                 SettingsFilePath());
  const QString current = CurrentModelFile();
  explorer->SetChosenFile(current);
  if (current.isEmpty()) {
    QString folder = ModelFolder;
    if (folder.isEmpty() || !QDir(folder).exists()) folder = StartFolder;
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::currentPath();
    explorer->SetStartFolder(folder);
  }
  explorer_ = explorer;
  ExplorerLock = true;
  ApplyCommandLock();
  explorer->show();
}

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
  const std::string path = file_name.toStdString();
  auto scratch = std::make_unique<ANTDEF>(document_.TheAntDef());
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
    ShowErrorBox(this, Text(result.MessageWithDetail()));
    return false;
  }

  TakeLoadedModel(*scratch, comment, path);
  const ANTDEF& model = document_.TheAntDef();
  if (deck || model.LineCount > 0 || model.SecondTwoPortCount > 0) {
    calculation_->SwitchEngine(2);
  }
  calculation_->ShowNotes(result.notes);
  AfterExplorerLoad();
  return true;
}

// What every load from the explorer ends with: the 2-D far-field window of the previous
// model closes. The load itself has refreshed the window and the view.
void TMainWnd::AfterExplorerLoad() {
  for (Command plot : {Command::PlotFarField2D, Command::PlotFarField3D, Command::PlotNearField})
    commands_[plot]->setEnabled(false);
  view_windows_->CloseFarField2DWindow();
}

void TMainWnd::OpenExplorerChoice(const QString& file_name) {
  if (document_.ResultsAreCurrent()) return;  // the calculated preview stays with its results
  // The name is offered to the recent list even when it does not open.
  if (!OpenModelFile(file_name)) AddRecentFile(file_name, true);
}

void TMainWnd::ExplorerClosed(const QString& chosen_file) {
  explorer_ = nullptr;
  calculation_->EngineBusy().RunAfterCalls(kExplorerChoiceAction, [this, chosen_file] {
    if (WindowClosing) return;
    if (!chosen_file.isEmpty()) OpenExplorerChoice(chosen_file);
    ExplorerLock = false;
    ApplyCommandLock();
    UpdateCommandStates();
  });
}

void TMainWnd::CloseExplorerWithoutChoice() {
  if (explorer_) explorer_->CloseWithoutChoice();
}

}  // namespace vorlix
