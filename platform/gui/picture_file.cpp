#include "platform/gui/picture_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace vorlix {
namespace {

// libjpeg's default error handler ends the process; this one jumps back to the encoder.
struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void JumpOnJpegError(j_common_ptr cinfo) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  std::longjmp(manager->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// Runs libjpeg between setjmp and its error jump with nothing that owns resources on the
// stack, so a jump skips no destructor. Returns the malloc'ed output or nullptr.
unsigned char* CompressRgbRows(const QImage& rgb, int quality, unsigned long* size) {
  jpeg_compress_struct cinfo;
  JpegErrorManager error;
  cinfo.err = jpeg_std_error(&error.base);
  error.base.error_exit = JumpOnJpegError;
  error.base.output_message = IgnoreJpegMessage;
  unsigned char* buffer = nullptr;
  *size = 0;
  if (setjmp(error.jump) != 0) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return nullptr;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, size);
  cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
  cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);  // YCbCr, sequential (baseline) Huffman coding
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return buffer;
}

// The JPEG bytes of `image`, or an empty array when libjpeg fails.
QByteArray EncodeJpeg(const QImage& image, int quality) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  unsigned long size = 0;
  unsigned char* buffer = CompressRgbRows(rgb, quality, &size);
  if (buffer == nullptr) return {};
  QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  std::free(buffer);
  return bytes;
}

PictureSaveResult Failure(const QString& path, const QString& reason) {
  return {false, QStringLiteral("Cannot save the picture to %1: %2").arg(path, reason)};
}

}  // namespace

PictureSaveResult SavePicture(const QImage& image, const QString& path, PictureFormat format, int jpeg_quality) {
  if (image.isNull()) return Failure(path, QStringLiteral("there is no picture"));
  if (format == PictureFormat::kJpeg && (jpeg_quality < 1 || jpeg_quality > 100))
    return Failure(path, QStringLiteral("JPEG quality %1 is outside 1..100").arg(jpeg_quality));

  QByteArray bytes;
  if (format == PictureFormat::kJpeg) {
    bytes = EncodeJpeg(image, jpeg_quality);
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // 24 bits a pixel, as a window picture has no transparency.
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, format == PictureFormat::kPng ? "PNG" : "BMP"))
      bytes.clear();
  }
  if (bytes.isEmpty()) return Failure(path, QStringLiteral("the picture could not be encoded"));

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Failure(path, file.errorString());
  if (file.write(bytes) != bytes.size()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    return Failure(path, reason);
  }
  if (!file.commit()) return Failure(path, file.errorString());
  return {true, {}};
}

PictureName SettlePictureName(const QString& chosen, PictureFormat otherwise) {
  const QString suffix = QFileInfo(chosen).suffix();
  const QString typed = suffix.toLower();
  if (typed == "bmp") return {chosen, PictureFormat::kBmp, {}};
  if (typed == "jpg" || typed == "jpeg") return {chosen, PictureFormat::kJpeg, {}};
  if (typed == "png") return {chosen, PictureFormat::kPng, {}};
  PictureName name{chosen, otherwise, {}};
  name.path += otherwise == PictureFormat::kJpeg ? ".jpg" : otherwise == PictureFormat::kPng ? ".png" : ".bmp";
  if (!suffix.isEmpty())
    name.note =
        QString("\".%1\" is no picture format Vorlix writes: the picture is saved as %2.").arg(suffix, name.path);
  return name;
}

}  // namespace vorlix
