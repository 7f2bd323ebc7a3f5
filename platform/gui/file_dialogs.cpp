#include "platform/gui/file_dialogs.h"

#include <QFileDialog>

namespace vorlix {
namespace {

FileDialogs* installed = nullptr;

void Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setWindowTitle(request.title);
  dialog.setNameFilter(request.filter);
  dialog.setDirectory(request.folder);
  dialog.setDefaultSuffix(request.default_extension);
  if (!request.file_name.isEmpty()) dialog.selectFile(request.file_name);
}

QString Chosen(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QString QtFileDialogs::GetOpenFileName(QWidget* owner, const FileDialogRequest& request) {
  QFileDialog dialog(owner);
  Prepare(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return Chosen(dialog);
}

QString QtFileDialogs::GetSaveFileName(QWidget* owner, const FileDialogRequest& request) {
  QFileDialog dialog(owner);
  Prepare(dialog, request);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  return Chosen(dialog);
}

void InstallFileDialogs(FileDialogs* dialogs) { installed = dialogs; }

FileDialogs& InstalledFileDialogs() {
  static QtFileDialogs qt_dialogs;
  return installed ? *installed : qt_dialogs;
}

}  // namespace vorlix
