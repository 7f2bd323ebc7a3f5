// "Save image as...": the pattern area, without the bottom panel, as ".bmp", ".jpg" or ".png".
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "platform/gui/message_boxes.h"
#include "platform/gui/picture_file.h"
#include "views/opengl_form.h"
#include "views/pattern3d_view.h"

namespace vorlix {
namespace {

constexpr int kJpegQuality = 90;
constexpr const char* kBmpFilter = "*.bmp (*.bmp)";
constexpr const char* kJpgFilter = "*.jpg (*.jpg)";
constexpr const char* kPngFilter = "*.png (*.png)";

}  // namespace

void TOpenGL_Form::M8Click() {
  QFileDialog dialog(this);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({kBmpFilter, kJpgFilter, kPngFilter});
  dialog.selectFile("Noname");
  // The overwrite question comes below, once the extension is known.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);  // the filters behave alike everywhere
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // The filter chosen gives the format of a name without a picture extension of its own.
  const QString filter = dialog.selectedNameFilter();
  const PictureName settled =
      SettlePictureName(dialog.selectedFiles().first(), filter == kJpgFilter   ? PictureFormat::kJpeg
                                                        : filter == kPngFilter ? PictureFormat::kPng
                                                                               : PictureFormat::kBmp);
  const QString& name = settled.path;
  if (QFileInfo::exists(name)) {
    if (!QFileInfo(name).isWritable()) {
      QMessageBox::warning(this, "Info", QString("%1 is read-only.").arg(name));
      return;
    }
    if (QMessageBox::question(this, "Confirm", QString("%1 already exists.\nDo you want to replace it?").arg(name),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
      return;
  }
  if (!settled.note.isEmpty()) ShowInfoBox(this, settled.note);
  SaveFileName = name;
  SaveFormat = settled.format;
  // The picture is taken once the dialog has gone and the window has been drawn again.
  Timer2.stop();
  disconnect(timer2_handler_);
  timer2_handler_ = connect(&Timer2, &QTimer::timeout, this, &TOpenGL_Form::SaveImageCallback);
  Timer2.start();
}

void TOpenGL_Form::SaveImageCallback() {
  disconnect(timer2_handler_);
  SaveImage();
  timer2_handler_ = connect(&Timer2, &QTimer::timeout, this, &TOpenGL_Form::Timer1Timer);
  Timer2.start();  // one more draw, then idle
}

QImage TOpenGL_Form::PatternPicture() {
  // The view is the pattern area: the bottom panel lies outside it.
  return view_->grabFramebuffer();
}

void TOpenGL_Form::SaveImage() {
  const PictureSaveResult result = SavePicture(PatternPicture(), SaveFileName, SaveFormat, kJpegQuality);
  if (!result.ok) QMessageBox::critical(this, "Error!!!", result.error);
}

}  // namespace vorlix
