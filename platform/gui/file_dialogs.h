#pragma once
// The open and save dialogs of the program behind a small interface, so tests can answer
// them without a native dialog. The program installs the Qt dialogs at start-up; with none
// installed the Qt dialogs are used.
#include <QString>

class QWidget;

namespace vorlix {

struct FileDialogRequest {
  QString title;
  QString filter;             // Qt filter text: "Label (*.a *.b);;Label (*.c)"
  QString folder;             // initial folder
  QString file_name;          // proposed file name (save)
  QString default_extension;  // without the dot; added when the user types none
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen file, or an empty text when the user cancelled.
  virtual QString GetOpenFileName(QWidget* owner, const FileDialogRequest& request) = 0;
  // Asks before an existing file is overwritten. Empty when cancelled.
  virtual QString GetSaveFileName(QWidget* owner, const FileDialogRequest& request) = 0;
};

class QtFileDialogs final : public FileDialogs {
 public:
  QString GetOpenFileName(QWidget* owner, const FileDialogRequest& request) override;
  QString GetSaveFileName(QWidget* owner, const FileDialogRequest& request) override;
};

// Not owned; null goes back to the Qt dialogs.
void InstallFileDialogs(FileDialogs* dialogs);
FileDialogs& InstalledFileDialogs();

}  // namespace vorlix
