// "Save image" of the view's pop-up menu: the view's picture as ".jpg" (quality 100), ".bmp"
// or ".png". The user's name keeps its case; the extension is settled, compared without regard
// to case, before any existing file is replaced, and a failed write leaves no partial file.
#include <QFileInfo>
#include <QMainWindow>

#include "app/antenna_view/antenna_view_controller.h"
#include "app/antenna_view/antenna_view_host.h"
#include "app/antenna_view/antenna_view_image.h"
#include "model/document/document.h"
#include "platform/gui/file_dialogs.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/picture_file.h"

namespace vorlix {
namespace {

constexpr int kViewJpegQuality = 100;

}  // namespace

void AntennaViewController::SavImBtnClick() {
  if (ViewCommandRefused()) return;
  FileDialogRequest request;
  request.title = "Save image";
  request.filter = "*.jpg (*.jpg);;*.bmp (*.bmp);;*.png (*.png)";
  request.folder = host_.PictureFolder();
  const QString model_file = QString::fromStdString(document_.ModelFileName());
  request.file_name = model_file.isEmpty() ? QString() : QFileInfo(model_file.left(model_file.size() - 4)).fileName();
  const QString chosen = InstalledFileDialogs().GetSaveFileName(&window_, request);
  if (chosen.isEmpty()) return;

  // The dialog has asked about the name as chosen; a name that gets its extension here is
  // asked about again when that file exists.
  const PictureName name = SettlePictureName(chosen, PictureFormat::kJpeg);
  if (name.path != chosen && QFileInfo::exists(name.path) &&
      AskYesNoBox(&window_, QString("%1 already exists.\nDo you want to replace it?").arg(name.path)) !=
          DialogAnswer::Yes) {
    return;
  }
  if (!name.note.isEmpty()) ShowInfoBox(&window_, name.note);
  QString message;
  if (!SaveViewImage(name.path, name.format, message)) ShowErrorBox(&window_, message);
}

bool AntennaViewController::SaveViewImage(const QString& fileName, PictureFormat format, QString& message) const {
  const PictureSaveResult result = SavePicture(ViewImage->Picture(), fileName, format, kViewJpegQuality);
  message = result.error;
  return result.ok;
}

}  // namespace vorlix
