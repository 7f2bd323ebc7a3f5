/*
 * Builds a Qt file dialog from each request and returns the chosen path, or an empty text.
 * InstalledFileDialogs hands out the dialogs set by InstallFileDialogs, or a function-local
 * QtFileDialogs while none is set.
 */
#include "platform/gui/file_dialogs.h"

#include <QFileDialog>

namespace vorlix {
namespace {

FileDialogs* installed = nullptr;

QString Run(QWidget* owner, const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(owner);
  dialog.setWindowTitle(request.title);
  dialog.setNameFilter(request.filter);
  dialog.setDirectory(request.folder);
  dialog.setDefaultSuffix(request.default_extension);
  if (!request.file_name.isEmpty()) dialog.selectFile(request.file_name);
  dialog.setAcceptMode(mode);
  // Open takes only an existing file; save takes any name, so a new file can be typed.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Cancel and an accepted dialog with no selection both give the empty text.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QString QtFileDialogs::GetOpenFileName(QWidget* owner, const FileDialogRequest& request) {
  return Run(owner, request, QFileDialog::AcceptOpen);
}

QString QtFileDialogs::GetSaveFileName(QWidget* owner, const FileDialogRequest& request) {
  return Run(owner, request, QFileDialog::AcceptSave);
}

void InstallFileDialogs(FileDialogs* dialogs) { installed = dialogs; }

FileDialogs& InstalledFileDialogs() {
  static QtFileDialogs qt_dialogs;
  return installed ? *installed : qt_dialogs;
}

}  // namespace vorlix
