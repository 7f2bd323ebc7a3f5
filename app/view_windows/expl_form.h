#pragma once
// TExplForm "Open - Explore": a small stay-on-top browser of model files beside the main
// window. Selecting a file previews it in the main window at once, "Calculate" (or Enter)
// presses Start on it, and closing hands the choice back to the main window: the
// double-clicked file, or the file that was open before (the main window keeps a preview
// that was calculated). The window deletes itself when it closes.
#include <QSize>
#include <QString>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeView;

namespace vorlix {

class EngineBusyState;
class ExplorerHost;
class StartCommand;

class TExplForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 208;  // the narrowest first size the font may widen
  static constexpr int kClientHeight = 300;
  static constexpr int kMinimumWidth = 190;
  static constexpr int kMinimumPanelWidth = 106;
  static constexpr int kAllModelsFilter = 3;

  // `owner` is the main window it floats beside, `main` what it asks of it, `start` the Start
  // its "Calculate" presses and `busy` the engine calls during which it loads nothing;
  // `settings_file` is Kivra.ini, whose section "Explore" keeps the window's place, size,
  // folder-panel width and filter.
  TExplForm(QWidget& owner, ExplorerHost& main, StartCommand& start, const EngineBusyState& busy,
            QString settings_file);

  // Before the window is shown: the file the main window shows (may be empty), and the
  // folder to start in when there is none.
  void SetChosenFile(const QString& file_name) { chosen_file_ = file_name; }
  void SetStartFolder(const QString& folder);
  // Closes without handing a choice back (the main window is closing).
  void CloseWithoutChoice();

  const QString& ChosenFile() const { return chosen_file_; }
  const QString& CurrentFolder() const { return folder_; }

  // The size of a first opening (nothing stored): room for a folder tree of some depth, model
  // file names of some 30 characters and a screenful of them, in the window's font.
  QSize FirstSize() const;

  // the controls, as the user sees them
  QListWidget* FileList() const { return FileLB; }
  QComboBox* FilterBox() const { return FilterCB; }
  QComboBox* DriveBox() const { return DriveCB; }
  QTreeView* FolderTree() const { return DirectoryLB; }
  QWidget* FolderPanel() const { return Panel1; }
  QToolButton* PanelToggle() const { return SpeedButton1; }
  QPushButton* CalculateButton() const { return ExCalc; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void FormActivate();
  void FileLBChange();
  void FileLBDblClick();
  void ExCalcClick();
  void SpeedButton1Click();
  void ReadIni();
  void WriteIni() const;

  void DriveCBChange();
  void DirectoryLBChange();
  void FilterCBChange();
  // The list shows the files of the current folder that match the filter's patterns.
  void RefreshFileList();
  void SetFolder(const QString& folder);
  // Selects the named file without previewing it again.
  void SelectFileQuietly(const QString& name);
  QString FullName(const QListWidgetItem* item) const;

  ExplorerHost& main_;
  StartCommand& start_;
  const EngineBusyState& busy_;
  QString settings_file_;
  QString chosen_file_;          // the file the main window shows when the explorer closes
  QString last_selected_file_;   // full name of the file last selected in the list
  bool double_clicked_ = false;  // a double click closed the window
  bool hand_back_choice_ = true;
  QString folder_;
  int selected_row_ = -1;  // the row a refused selection goes back to

  QSplitter* Splitter1 = nullptr;
  QWidget* Panel1 = nullptr;
  QWidget* Panel2 = nullptr;
  QWidget* Panel3 = nullptr;
  QWidget* Panel6 = nullptr;
  QComboBox* DriveCB = nullptr;
  QTreeView* DirectoryLB = nullptr;
  QFileSystemModel* folders_ = nullptr;
  QComboBox* FilterCB = nullptr;
  QListWidget* FileLB = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QPushButton* ExCalc = nullptr;
};

}  // namespace vorlix
