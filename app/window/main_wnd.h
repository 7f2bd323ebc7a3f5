#pragma once
// TMainWnd: the program's main window. It owns the document (the antenna model and the state
// around it) for the whole run, makes its parts and wires them, and holds the handlers of the
// frame, the files, the explorer and the settings by their established names. The parts
// (the calculation control, the editing pages, the antenna view, the edit commands and the
// view windows) are given each other's narrow interfaces when they are made; what one tells
// another the window connects, and it forwards nothing. Its implementation is split by
// responsibility:
//   main_wnd.cpp           construction order, first showing, splash, program texts, the
//                          orderly close and the window's lock during every engine call
//   main_wnd_parts.cpp     the parts made in their order and wired to one another
//   main_wnd_widgets.cpp   the controls of the frame (pages, view, bottom panel, zoom bars)
//   main_wnd_menus.cpp     menus, tool bar, their commands' captions and shortcuts, the command
//                          lock, exit, the tool-bar toggle and enabling the commands from the
//                          model state
//   main_wnd_layout.cpp    relayout after a resize, fitting to the screen
//   main_wnd_files.cpp     file commands: open, new, save, the save question, recent files;
//                          the explorer window's command, previews and choice at its close
//   main_wnd_pages.cpp     the model in the editing lists; the window as the parts' host
//   main_wnd_exchange.cpp  copying between the model and the window's own controls
//   main_settings.cpp      the settings file Kivra.ini
//   desktop_commands.cpp   calculator, help page and web page
// The parts live in their own files: calculation_*.cpp (CalculationControl), editing_pages.cpp
// with *_page.cpp (EditingPages), antenna_view_*.cpp (AntennaViewController), edit_*.cpp
// (EditCommands) and view_windows.cpp (ViewWindows).
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/antenna_view/antenna_view_host.h"
#include "app/calculation/calculation_host.h"
#include "app/calculation/engine_shelf.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/shared/main_commands.h"
#include "app/shared/program_texts.h"
#include "app/view_windows/explorer_host.h"
#include "app/window/desktop_commands.h"
#include "app/window/recent_files.h"
#include "app/window/start_options.h"
#include "model/document/document.h"
#include "platform/gui/one_shot_timer.h"

class QAction;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolBar;

namespace vorlix {

class AntennaViewController;
class CalculationControl;
class EditCommands;
class EditingPages;
class IniFile;
class TExplForm;
class ViewWindows;

class TMainWnd : public QMainWindow,
                 private CalculationHost,
                 private AntennaViewHost,
                 private EditCommandHost,
                 private ExplorerHost {
  Q_OBJECT
 public:
  // The engines of the window's calls come from `make_engine`.
  explicit TMainWnd(StartOptions options, EngineMaker make_engine = MakeCalculationEngine, QWidget* parent = nullptr);
  ~TMainWnd() override;

  // --- frame (start-up and main-window frame) ---
  void UpdateCommandStates();
  void FitToScreen();
  void K10Click(QObject* sender);  // about box; a null sender makes it the first-start splash
  void K6Click();                  // "e&Xit"
  void K17Click() { ShowCalculator(*this); }
  void Pellidohelp1Click() { ShowHelpPage(*this, options_.program_folder); }  // "Vorlix help"
  void KPellidoWebW1Click() { ShowWebPage(*this); }                           // "Vorlix  WWW"
  void ToolBVClick();                                                         // "toolbar visible"

  // --- file commands ---
  // Empties the model and the per-model state of the window; R is the reset model's
  // wavelength and the engines' log is on again, as for every model loaded.
  void ResetModel();
  // Opens a model file by its extension; true when it was loaded. A file that cannot be
  // read changes nothing and its reader's message is shown.
  bool OpenModelFile(const QString& given_name);
  // 1 to go on, 0 when the user cancelled (or a save failed).
  int ConfirmSaveChanges();
  // Saves to the model's ".vxq" file, or through the save dialog; false when nothing was
  // written (cancelled or failed, the failure shown).
  bool K4Click();
  bool F6Click();  // "save &As ..."
  void New_AntExecute();
  void OpenExecute();
  void ReopenClick(int tag);
  void AddRecentFile(const QString& file_name, bool add);
  QString CurrentModelFile() const { return QString::fromStdString(document_.ModelFileName()); }

  // --- explorer window ---
  // "Explorer": asks the save question, then opens the explorer and locks the file,
  // editing, service and tool commands until it closes.
  void OpenExplorExecute();
  // At the explorer's close: keeps a calculated preview, else opens the chosen file.
  void OpenExplorerChoice(const QString& file_name);
  TExplForm* Explorer() const;  // null while none is open

  // --- model and form exchange ---
  // Every control that shows a model value shows the model again; the lists are filled again.
  void ModelToForm();
  void AntNameChange();
  void UnitCBChange();

  // --- settings file ---
  // 1 when the settings file did not exist before the call, else 0.
  int ReadMainSettings();
  // False (after telling the user) when the file could not be written.
  bool WriteMainSettings();
  QString SettingsFilePath() const override;

  // --- program texts ---
  void ApplyLanguageTexts();
  static bool LoadLanguage(int language);

  // --- state read by the parts of the window ---
  // The window's document: the model and everything that belongs to it.
  Document& Doc() { return document_; }
  const ANTDEF& AntDef() const { return document_.TheAntDef(); }
  const MainCommands& Commands() const { return commands_; }
  bool FormShownFlag() const override { return FormShown; }
  int DialogFontOffsetValue() const override { return DialogFontOffset; }
  // The texts copied by ApplyLanguageTexts.
  const ProgramTexts& TextsShown() const override { return Texts; }

  static constexpr int kRelayoutDelayMs = 100;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // construction (main_wnd.cpp)
  void SetStartDefaults();
  void DetermineStartFolder();
  void FormCreate();
  void FormShow();

  // the parts (main_wnd_parts.cpp): made once the pages' tab widget exists, wired once the
  // frame is complete
  void CreateParts();
  void WireParts();

  // controls and commands (main_wnd_widgets.cpp, main_wnd_menus.cpp)
  void CreateFrameControls();
  void CreateMenusAndToolBar();
  void CreateRecentFileItems();
  void ShowRecentFileItems();

  // relayout (main_wnd_layout.cpp)
  void FormResize();
  void Timer1Timer();
  void SizeViewPictures();
  bool FitsOnScreen() const;

  // close (main_wnd.cpp)
  bool FormCloseQuery();
  void FormClose();
  // During every engine call the rest of the window and its dialogs are locked (enable false)
  // and the cursor waits; the antenna view and the message log stay live.
  void LockWindowForCalc(bool enable);
  // The commands' gate, closed during every engine call and while the explorer is open
  // (main_wnd_menus.cpp).
  void ApplyCommandLock();

  // settings helpers (main_settings.cpp)
  void ReadWindowSettings(const IniFile& ini);
  void ReadEnvironmentSettings(const IniFile& ini);
  void ReadJobSettings(const IniFile& ini);
  void ReadRecentFileSettings(const IniFile& ini);
  void WriteEnvironmentSettings(IniFile& ini) const;
  void WriteRecentFileSettings(IniFile& ini) const;

  // files (main_wnd_files.cpp)
  bool WriteModelFile(const QString& file_name);
  // What "Save" and "save &As ..." do, without their refusal during an engine call: the save
  // question of a close may save during one, as the engine works on its own copy of the model.
  bool SaveModel();
  bool SaveModelAs();
  // A model read in whole replaces the window's.
  void TakeLoadedModel(const ANTDEF& read, const std::string& comment, const std::string& path);

  // explorer (main_wnd_files.cpp); the window as the explorer's host
  void CreateExplorerCommand();
  // Loads the explorer selected: a ".pzl" opens fully, a ".vxq" or ".nec" is previewed
  // (no model check, no recent list). A file that cannot be read changes nothing.
  bool OpenFromExplorer(const QString& file_name) override;
  bool PreviewOwnModel(const QString& file_name) override;
  bool PreviewNecDeck(const QString& file_name) override;
  // Called by the closing explorer; the choice waits for a running calculation.
  void ExplorerClosed(const QString& chosen_file) override;
  bool PreviewModelFile(const QString& file_name, bool deck);
  void AfterExplorerLoad();
  void CloseExplorerWithoutChoice();

  // the model in the editing lists (main_wnd_pages.cpp)
  void FillModelLists();

  // the window as the calculation control's host (main_wnd_exchange.cpp)
  std::string ModelNameShown() const override;

  // the window as the antenna view's host
  QAction* PenWidthCommand() const override { return commands_.pen_width_x2; }
  QAction* FarField2DCommand() const override { return commands_[Command::PlotFarField2D]; }
  QString PictureFolder() const override { return ResultFolder; }

  // the window as the edit commands' host
  void ChooseLengthUnit(int unit) override;
  void ShowEditingPages(bool show) override;  // main_wnd_layout.cpp
  void TakeDialogFontOffset(int dialog_font_offset) override { DialogFontOffset = dialog_font_offset; }
  void Relayout() override { FormResize(); }

  // The window's side of a change of the document (main_wnd_exchange.cpp).
  void ModelChanged(const DocumentChange& change);
  void ShowModelFileInTitle();
  void ShowLengthUnit();  // the unit box and every length shown follow the display unit

  StartOptions options_;
  QStringList command_line_files_;

  // The document: the model, its results and everything that belongs to them.
  Document document_;
  bool Refilling = false;  // controls are being filled from the model
  // The parts, each declared after the parts it refers to, so it goes before them. The
  // calculation control comes first: the members that refer to its busy state or its
  // currents go before it.
  std::unique_ptr<CalculationControl> calculation_;
  // The editing pages on the tabs 1..4, made with the frame's controls.
  std::unique_ptr<EditingPages> editing_pages_;
  // The antenna view and what the user does with it.
  std::unique_ptr<AntennaViewController> view_;
  // The edit commands, their menus and dialogs.
  std::unique_ptr<EditCommands> edit_commands_;
  // The 2-D, 3-D far-field and near-field windows of this window.
  std::unique_ptr<ViewWindows> view_windows_;

  // flags of the frame
  bool FirstShow = false;
  bool FormShown = false;
  bool RelayoutBusy = false;
  bool WindowClosing = false;
  bool CloseConfirmed = false;  // the save question of the close was answered: it is not asked again
  bool ResizeBound = false;     // the resize event reaches FormResize
  bool SettingsFileMissing = false;
  bool SettingsWritten = false;

  // values set during start
  QString StartFolder;
  QString ModelFolder;
  QString ResultFolder;
  int LanguageIndex = -1;
  int DialogFontOffset = 1;
  std::array<QString, 3> UserPrograms;
  std::array<bool, 3> UserProgramPzl{};
  std::int32_t WindowStateSetting = 0;
  ProgramTexts Texts;

  // controls
  QTabWidget* ContrPageC = nullptr;
  QWidget* BttmPan = nullptr;
  QLineEdit* AntName = nullptr;
  QComboBox* UnitCB = nullptr;  // hidden: the display unit of wire lengths
  QToolBar* ToolBar1 = nullptr;
  QWidget* splash_ = nullptr;

  MainCommands commands_;
  RecentFileList recent_files_;
  OneShotTimer Timer1;

  // explorer window; it locks the commands from its opening until its choice is carried out
  QPointer<TExplForm> explorer_;
  bool ExplorerLock = false;
  // The window follows the document's changes while it lives.
  Document::Subscription document_subscription_;
};

}  // namespace vorlix
