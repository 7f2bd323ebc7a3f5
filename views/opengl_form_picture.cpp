// "Save image as...": the pattern area, without the bottom panel, as ".bmp", ".jpg" or ".png".
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <optional>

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

// The format a typed extension asks for, compared without regard to case; none for another.
std::optional<PictureFormat> FormatOfExtension(const QString& suffix) {
  const QString typed = suffix.toLower();
  if (typed == "bmp") return PictureFormat::kBmp;
  if (typed == "jpg" || typed == "jpeg") return PictureFormat::kJpeg;
  if (typed == "png") return PictureFormat::kPng;
  return std::nullopt;
}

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
  // A typed ".bmp", ".jpg", ".jpeg" or ".png" decides the format; any other name gets the
  // filter's extension, and a note says so when it had an extension of its own. The name
  // stays as chosen (file names are case-sensitive here).
  QString name = dialog.selectedFiles().first();
  const QString suffix = QFileInfo(name).suffix();
  std::optional<PictureFormat> format = FormatOfExtension(suffix);
  QString note;
  if (!format) {
    const QString filter = dialog.selectedNameFilter();
    format = filter == kJpgFilter   ? PictureFormat::kJpeg
             : filter == kPngFilter ? PictureFormat::kPng
                                    : PictureFormat::kBmp;
    name += format == PictureFormat::kJpeg ? ".jpg" : format == PictureFormat::kPng ? ".png" : ".bmp";
    if (!suffix.isEmpty())
      note = QString("\".%1\" is no picture format Vorlix writes: the picture is saved as %2.").arg(suffix, name);
  }
  if (QFileInfo::exists(name)) {
    if (!QFileInfo(name).isWritable()) {
      QMessageBox::warning(this, "Info", QString("%1 is read-only.").arg(name));
      return;
    }
    if (QMessageBox::question(this, "Confirm", QString("%1 already exists.\nDo you want to replace it?").arg(name),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
      return;
  }
  if (!note.isEmpty()) ShowInfoBox(this, note);
  SaveFileName = name;
  SaveFormat = *format;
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
