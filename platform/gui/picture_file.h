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

// `jpeg_quality` (1..100) is used for JPEG only; the JPEG is baseline and in colour (YCbCr).
PictureSaveResult SavePicture(const QImage& image, const QString& path, PictureFormat format, int jpeg_quality = 90);

}  // namespace vorlix
