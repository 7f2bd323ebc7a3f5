#pragma once
// Saving a picture of a window as a ".bmp" file, a JPEG or a PNG file. Either the whole file is
// written or, on failure, the target stays as it was: the data go to a temporary file beside
// the target, which replaces it only once complete.
#include <QImage>
#include <QString>

namespace vorlix {

enum class PictureFormat { kBmp, kJpeg, kPng };

struct PictureSaveResult {
  bool ok = false;
  QString error;  // a message naming the file, empty when ok
};

// The file a save dialog's answer names and the format it is written in: a typed ".bmp",
// ".jpg", ".jpeg" or ".png" (in any case) decides the format; any other name gets the
// extension of `otherwise`, and `note` says so when the name had an extension of its own.
// The name keeps its case (file names are case-sensitive here).
struct PictureName {
  QString path;
  PictureFormat format = PictureFormat::kBmp;
  QString note;  // empty when the name is written as typed
};
PictureName SettlePictureName(const QString& chosen, PictureFormat otherwise);

// `jpeg_quality` (1..100) is used for JPEG only; the JPEG is baseline and in colour (YCbCr).
PictureSaveResult SavePicture(const QImage& image, const QString& path, PictureFormat format, int jpeg_quality = 90);

}  // namespace vorlix
