#pragma once
// TMainWnd: the program's main window. It owns the document (the antenna model and the state
// around it) for the whole run and holds the handlers of the main window by their
// established names. Its implementation is split by responsibility:
//   main_wnd.cpp           construction order, first showing, splash, program texts, the
//                          orderly close and the engine-busy guard
//   main_wnd_widgets.cpp   the controls of the frame (pages, view, bottom panel, zoom bars)
//   main_wnd_menus.cpp     menus, tool bar, their commands' captions and shortcuts, exit,
//                          the tool-bar toggle and enabling the commands from the model state
//   main_wnd_layout.cpp    relayout after a resize, fitting to the screen
//   main_wnd_files.cpp     file commands: open, new, save, the save question, recent files;
//                          the explorer window's command, previews and choice at its close
//   desktop_commands.cpp   calculator, help page and web page
//   view_windows.cpp       (ViewWindows) the 2-D, 3-D far-field and near-field windows
//   main_wnd_exchange.cpp  copying between the model and the controls; the end of every edit
//   calculation_control.cpp, calculation_page.cpp  (CalculationControl) the calculation control:
//                          Start/Stop, the engines, the calculation page and the engine switch;
//                          the window as its CalculationHost is in main_wnd_pages.cpp
//   antenna_view_*.cpp          (AntennaViewController) the antenna view: drawing, mouse and
//                               keys, its controls and pop-up menu, saving its picture; the
//                               window as its AntennaViewHost is in main_wnd_pages.cpp
//   main_wnd_parts.cpp          the handlers and host entries that hand their call on to one of
//                               the parts above or to the edit commands
//   main_wnd_pages.cpp          the pages on the tabs, the lists they share, tab change, Enter key;
//                               the window as the pages' PageHost and the handlers that forward to them
//   editing_pages.cpp           (EditingPages) the four pages as one part: the selected wire, its
//                               pending edit, the check marks and the chosen rows
//   source_page.cpp             (SourcePage) the sources page
//   load_page.cpp               (LoadPage) the loads page
//   line_page.cpp               (LinePage) the transmission-line and network page
//   wire_page.cpp               (WirePage) the wire page: its controls and the editing of the selected wire
//   edit_commands.h             (EditCommands) the Edit menu's commands, the lists' pop-up menu and
//                               the dialogs they open, working with the pages, the view and the
//                               calculation control; the window is its EditCommandHost
//   main_settings.cpp      the settings file Kivra.ini
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/antenna_view_host.h"
#include "app/calculation_host.h"
#include "app/desktop_commands.h"
#include "app/edit_command_host.h"
#include "app/engine_busy.h"
#include "app/explorer_host.h"
#include "app/main_commands.h"
#include "app/page_host.h"
#include "app/program_texts.h"
#include "app/recent_files.h"
#include "app/start_options.h"
#include "app/view_windows_host.h"
#include "model/document/document.h"
#include "platform/gui/one_shot_timer.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTabWidget;
class QToolBar;

namespace vorlix {

class AntennaViewController;
class CalculationControl;
class EditCommands;
class EngineShelf;
class ViewWindows;
class TFFmField;
class TNrFieldForm;
class IniFile;
class TExplForm;
class TMoveDlgBox;
class CheckListBox;
class EditingPages;
class LinePage;
class WirePage;
class TWireEdForm;

class TMainWnd : public QMainWindow,
                 private PageHost,
                 private ExplorerHost,
                 private ViewWindowsHost,
                 private AntennaViewHost,
                 private EditCommandHost,
                 private CalculationHost {
  Q_OBJECT
 public:
  explicit TMainWnd(StartOptions options, QWidget* parent = nullptr);
  ~TMainWnd() override;

  // --- frame (start-up and main-window frame) ---
  void UpdateCommandStates() override;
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
  // Every model load calls this first: a pending wire edit and the dialogs editing the old
  // model end, and no wire, source, load or line stays chosen.
  void EndModelEditing() override;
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
  void CommentActExecute();
  void AddRecentFile(const QString& file_name, bool add);
  QString CurrentModelFile() const { return QString::fromStdString(document_.ModelFileName()); }

  // --- explorer window ---
  // "Explorer": asks the save question, then opens the explorer and locks the file,
  // editing, service and tool commands until it closes.
  void OpenExplorExecute();
  // Loads the explorer selected: a ".pzl" opens fully, a ".vxq" or ".nec" is previewed
  // (no model check, no recent list). A file that cannot be read changes nothing.
  bool OpenFromExplorer(const QString& file_name) override;
  bool PreviewOwnModel(const QString& file_name) override;
  bool PreviewNecDeck(const QString& file_name) override;
  // At the explorer's close: keeps a calculated preview, else opens the chosen file.
  void OpenExplorerChoice(const QString& file_name);
  // Called by the closing explorer; the choice waits for a running calculation.
  void ExplorerClosed(const QString& chosen_file) override;
  bool StartEnabled() const override;
  TExplForm* Explorer() const;  // null while none is open

  // --- model and form exchange ---
  // Every control that shows a model value shows the model again; the lists are filled again.
  void ModelToForm();
  // The values of the controls into the model; false (and nothing copied) when a box holds a
  // value the model cannot take.
  bool ReadControlValues() override;
  std::string ModelNameShown() const override;
  void AntNameChange();
  void UnitCBChange();

  // --- calculation control (CalculationControl; these forward to it, main_wnd_parts.cpp) ---
  void CalTrgBtnClick() override;
  bool ValidateModel();
  void DoFreqChange(QObject* sender);
  // The ground and material dialogs are edit commands of the calculation page's controls.
  void GndSetBtnClick() override;
  void ShowUserMaterDlg() override;
  // ---- BEGIN edit commands and the dialogs they open (EditCommands; main_wnd_parts.cpp) ----
  void CreateEditDispatchCommands();
  void K7Click(int tag);        // the edit commands by tag
  void K47Click();              // the taper table
  void CreateAntEditCommand();  // the view pop-up's "Edit Antenna"
  bool EditingPagesShown() const;
  // The open wire definition dialog, null when none.
  TWireEdForm* WireEdForm() const;
  // The model is being replaced: the dialog closes as Cancel.
  void DropWireEdForm();
  // After a refill: the dialog closes when its wire is gone or changed.
  void WireEdFormFollowModel();
  TMoveDlgBox* MoveDialog() const;  // null while none is open
  // A command about to replace the model or change its element count calls this first:
  // the open dialog puts its saved elements back and closes.
  void CloseMoveDlgAsCancel();
  // ---- END edit commands ----
  bool NecEngineChosen() const override;
  bool CalculationRunning() const;
  // While an engine call runs, a command that would change what it uses is refused.
  bool RefuseWhileBusy() const override;
  // The progress of a Start run in the window: the stage's name and its bar (hidden when
  // no run is under way).
  QLabel* CalculationPhaseLabel() const;
  QProgressBar* CalculationProgressBar() const;

  // --- view windows (ViewWindows; main_wnd_parts.cpp) ---
  void Button1Click(int tag) { OpenPlotWindow(tag); }
  void OpenPlotWindow(int kind);
  TFFmField* FarField2DWindow() const;
  TNrFieldForm* NearFieldWindow() const;
  void CloseFarField2DWindow();
  void CloseNearFieldWindow();
  void CloseFarField3D();
  QWidget* OpenViewWindowForPicture(const QString& name);

  // --- antenna view: drawing (AntennaViewController; main_wnd_parts.cpp) ---
  void DrawAntenna() override;  // the whole view, drawn off-screen and shown once
  // The small result picture of the newest history entry with the current plot choices.
  void DrawResultPicture();

  // --- antenna view: interaction (AntennaViewController; main_wnd_parts.cpp) ---
  void WireCenterRBClick();
  QAction* ViewMenuItem(const char* name) const;
  // The model's fit in the view after a load: zoom base 0.7 x the fit scale.
  void FitViewScale();
  // ---- BEGIN editing pages ----
  // Lists (main_wnd_pages.cpp)
  void FillModelLists();
  void ContrPageCChange(int index);
  void WrsLBKeyPress(CheckListBox* list);
  // Wire page (wire_page.cpp; these forward to it, the radius dialog opens here).
  WirePage& WiresPage() const;
  void WrsLBClick(bool from_list);
  void WrsLBClickCheck(int row);
  void ShowSelectedWire();
  void RadEdDblClick() override;
  bool WireEditIsPending() const;
  // Line and network page (line_page.cpp; these forward to it).
  LinePage& LinesPage() const;
  void NTTLLBClick();
  // Pop-up menu of the lists (EditCommands): group 1 wires, 2 sources, 3 loads, 4 lines
  // and networks.
  void WeireEdPopUpPopup();
  QMenu* EditingPopupMenu() const;
  // Wire commands of the Edit menu and the view's pop-up (EditCommands).
  void UpdateEditCommandStates() override;
  void CreateWireCommands();
  // ---- END editing pages ----

  // --- settings file ---
  // 1 when the settings file did not exist before the call, else 0.
  int ReadMainSettings();
  // False (after telling the user) when the file could not be written.
  bool WriteMainSettings();
  QString SettingsFilePath() const override;

  // --- the model's values in the controls ---
  void SetRunFrequencyText(std::string_view text);

  // --- program texts ---
  void ApplyLanguageTexts();
  static bool LoadLanguage(int language);

  // --- calculation control: the engine-busy guard ---
  EngineBusyState& EngineBusy() override;

  // --- state read by the other parts of the window ---
  // The window's document: the model and everything that belongs to it.
  Document& Doc() { return document_; }
  const ANTDEF& AntDef() const { return document_.TheAntDef(); }
  const MainCommands& Commands() const { return commands_; }
  bool FormShownFlag() const override { return FormShown; }
  int MaxPulsesValue() const override { return MaxPulses; }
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

  // the window as the antenna view's host (main_wnd_pages.cpp)
  ViewChoices ChosenItems() const override;
  void ChooseWire(int index, bool toggle_check) override;
  void ChooseTwoPort(int index) override;
  bool EditingPagesOnScreen() const override;
  QAction* PenWidthCommand() const override { return commands_.pen_width_x2; }
  QAction* FarField2DCommand() const override { return commands_[Command::PlotFarField2D]; }
  QString PictureFolder() const override { return ResultFolder; }

  // close (main_wnd.cpp)
  bool FormCloseQuery();
  void FormClose();

  // settings helpers (main_settings.cpp)
  void ReadWindowSettings(const IniFile& ini);
  void ReadEnvironmentSettings(const IniFile& ini);
  void ReadJobSettings(const IniFile& ini);
  void ReadRecentFileSettings(const IniFile& ini);
  // files (main_wnd_files.cpp)
  bool WriteModelFile(const QString& file_name);
  // What "Save" and "save &As ..." do, without their refusal during an engine call: the save
  // question of a close may save during one, as the engine works on its own copy of the model.
  bool SaveModel();
  bool SaveModelAs();
  // A model read in whole replaces the window's.
  void TakeLoadedModel(const ANTDEF& read, const std::string& comment, const std::string& path);
  // what the view windows ask of the window
  EngineKind ChosenEngine() const override;
  EngineShelf& Engines() override;
  // explorer (main_wnd_files.cpp)
  void CreateExplorerCommand();
  bool PreviewModelFile(const QString& file_name, bool deck);
  void AfterExplorerLoad();
  void LockCommandsForExplorer(bool lock);
  void CloseExplorerWithoutChoice();
  // the window as the calculation control's host (main_wnd_parts.cpp)
  void OpenUserMaterialCommand() override;
  // During every engine call the rest of the window and its dialogs are locked (enable false)
  // and the cursor waits; the antenna view and the message log stay live.
  void LockWindowForCalc(bool enable);
  void WriteEnvironmentSettings(IniFile& ini) const;
  void WriteRecentFileSettings(IniFile& ini) const;
  void LockDialogsForCalc(bool enable);  // the move and wire definition dialogs, during an engine call
  void AbandonMoveDlg();                 // the model was changed under it
  // ---- BEGIN the window as the edit commands' host (EditCommandHost) ----
  // The host's other entries are the public names above of the same signature.
  void ChooseLengthUnit(int unit) override;
  bool ExplorerOpen() const override { return !explorer_.isNull(); }
  void ShowEditingPages(bool show) override;  // main_wnd_layout.cpp
  void TakeSetupSettings(int max_pulses, int dialog_font_offset) override {
    MaxPulses = max_pulses;
    DialogFontOffset = dialog_font_offset;
  }
  void Relayout() override { FormResize(); }
  // ---- END the window as the edit commands' host ----
  // ---- BEGIN editing pages ----
  void CreateEditingPages();
  void SetWirePageEnabled();
  // The user chose an item of a page: the model as it is now is what a typed change is
  // measured against, unless a wire edit is pending (Reset goes back to its start).
  void TakePageEditStart() override;
  // Whether clearing the modified flag keeps the start of a pending wire edit.
  Document::PendingEdit PendingPageEdit() const;
  // What a page tells the window beyond the names above (main_wnd_pages.cpp).
  void ChooseNecEngine() override;
  void WireChosen() override;
  void PickTag(std::int32_t tag) override;
  // ---- END editing pages ----

  // The window's side of a change of the document (main_wnd_exchange.cpp).
  void ModelChanged(const DocumentChange& change);
  void ShowModelFileInTitle();
  void ShowLengthUnit();  // the unit box and every length shown follow the display unit

  StartOptions options_;
  QStringList command_line_files_;

  // The document: the model, its results and everything that belongs to them.
  Document document_;
  bool Refilling = false;  // controls are being filled from the model
  // The calculation control; declared before the members that refer to its busy state or
  // its currents, it outlives them.
  std::unique_ptr<CalculationControl> calculation_;
  // The antenna view and what the user does with it.
  std::unique_ptr<AntennaViewController> view_;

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
  int MaxPulses = 1024;
  int DialogFontOffset = 1;
  std::array<QString, 3> UserPrograms;
  std::array<bool, 3> UserProgramPzl{};
  std::int32_t WindowStateSetting = 0;
  ProgramTexts Texts;

  // the 2-D, 3-D far-field and near-field windows of this window
  std::unique_ptr<ViewWindows> view_windows_;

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

  // explorer window; its commands' enabled states from before it opened
  QPointer<TExplForm> explorer_;
  std::vector<std::pair<QAction*, bool>> explorer_locked_commands_;
  // The editing pages on the tabs 1..4, made with the frame's controls.
  std::unique_ptr<EditingPages> editing_pages_;
  // The edit commands, their menus and dialogs; made with the editing pages, which they
  // work with, as they work with the view and the calculation control.
  std::unique_ptr<EditCommands> edit_commands_;
  // The window follows the document's changes while it lives.
  Document::Subscription document_subscription_;
};

}  // namespace vorlix
