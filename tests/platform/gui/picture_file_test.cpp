// Saving window pictures: both formats read back at their size and colours, the JPEG is
// baseline colour, and a failed save leaves neither a partial file nor a changed target.
#include "platform/gui/picture_file.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vorlix {
namespace {

// A picture with flat colour blocks, so JPEG's loss stays small away from the block edges.
QImage TestPicture() {
  // A 96 by 64 white picture with a red 48 by 32 block in the top left quadrant and a blue one in
  // the bottom right, so each quadrant is one flat colour whose centre is sampled later.
  QImage image(96, 64, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.fillRect(0, 0, 48, 32, QColor(200, 30, 30));
  painter.fillRect(48, 32, 48, 32, QColor(20, 40, 220));
  return image;
}

// Fields are listed in the order ReadJpegHeader fills them by aggregate initialisation.
struct JpegHeader {
  int width = 0, height = 0, components = 0;
  bool progressive = true;
  J_COLOR_SPACE colour_space = JCS_UNKNOWN;
};

// Reads only the JPEG header from memory, without decoding pixels; with libjpeg's standard error
// manager a fatal error in the bytes ends the process instead of returning.
JpegHeader ReadJpegHeader(const QByteArray& bytes) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr error;
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
               static_cast<unsigned long>(bytes.size()));
  // TRUE makes libjpeg treat a stream that holds only tables and no image as an error.
  jpeg_read_header(&cinfo, TRUE);
  // jpeg_color_space is the colour space stored in the file, not the one a decoder would output.
  JpegHeader header{static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height), cinfo.num_components,
                    cinfo.progressive_mode != 0, cinfo.jpeg_color_space};
  jpeg_destroy_decompress(&cinfo);
  return header;
}

// An unopenable file gives an empty array, so the checks that follow fail instead of crashing.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Alpha is ignored; for example (200, 30, 30) against (196, 33, 30) gives 4.
int MaxChannelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TEST(PictureFileTest, BmpAndJpegReadBackWithTheirSizeAndColours) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QImage picture = TestPicture();
  const QString bmp_path = dir.filePath("Pattern.BMP");  // the case of the name is kept
  const QString jpeg_path = dir.filePath("Pattern.jpg");
  // BMP is saved without a quality argument.
  const PictureSaveResult bmp = SavePicture(picture, bmp_path, PictureFormat::kBmp);
  const PictureSaveResult jpeg = SavePicture(picture, jpeg_path, PictureFormat::kJpeg, 90);
  ASSERT_TRUE(bmp.ok) << bmp.error.toStdString();
  ASSERT_TRUE(jpeg.ok) << jpeg.error.toStdString();
  EXPECT_TRUE(bmp.error.isEmpty());

  const QByteArray bmp_bytes = ReadAll(bmp_path);
  // Every BMP file starts with the two bytes "BM".
  ASSERT_TRUE(bmp_bytes.startsWith("BM"));
  const QImage bmp_back = QImage::fromData(bmp_bytes, "BMP");
  ASSERT_EQ(bmp_back.size(), picture.size());
  // BMP is lossless, so every pixel must come back exactly.
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ASSERT_EQ(bmp_back.pixel(x, y), picture.pixel(x, y)) << x << "," << y;

  const QByteArray jpeg_bytes = ReadAll(jpeg_path);
  const JpegHeader header = ReadJpegHeader(jpeg_bytes);
  EXPECT_EQ(header.width, 96);
  EXPECT_EQ(header.height, 64);
  // Three YCbCr components and no progressive mode together mean a baseline colour JPEG.
  EXPECT_EQ(header.components, 3);
  EXPECT_EQ(header.colour_space, JCS_YCbCr);
  EXPECT_FALSE(header.progressive);
  const QImage jpeg_back = QImage::fromData(jpeg_bytes, "JPEG");
  ASSERT_EQ(jpeg_back.size(), picture.size());
  // Block centres, away from edges where quality 90 rings: a few levels of 255 at most.
  for (const QPoint p : {QPoint(24, 16), QPoint(72, 48), QPoint(72, 16), QPoint(24, 48)})
    EXPECT_LE(MaxChannelDifference(jpeg_back.pixel(p), picture.pixel(p)), 8) << p.x() << "," << p.y();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary left behind
}

TEST(PictureFileTest, LowerQualityGivesASmallerFile) {
  // Pixels change from one to the next, so quality has to change the size; a flat picture could
  // compress to nearly the same size at both qualities.
  QImage noise(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + 3 * y) % 256));
  QTemporaryDir dir;
  ASSERT_TRUE(SavePicture(noise, dir.filePath("q90.jpg"), PictureFormat::kJpeg, 90).ok);
  ASSERT_TRUE(SavePicture(noise, dir.filePath("q20.jpg"), PictureFormat::kJpeg, 20).ok);
  EXPECT_LT(ReadAll(dir.filePath("q20.jpg")).size(), ReadAll(dir.filePath("q90.jpg")).size());
}

TEST(PictureFileTest, FailuresNameTheFileAndLeaveNothingBehind) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The folder is never created, so the save fails before any data is written.
  const QString missing_folder = dir.filePath("no such folder/picture.bmp");
  const PictureSaveResult no_folder = SavePicture(TestPicture(), missing_folder, PictureFormat::kBmp);
  EXPECT_FALSE(no_folder.ok);
  EXPECT_TRUE(no_folder.error.contains(missing_folder)) << no_folder.error.toStdString();

  // An existing target survives a save that cannot even start.
  const QString kept = dir.filePath("kept.jpg");
  {
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old contents");
  }
  // A null image and the qualities 0 and 101 must each fail before the target is touched, and each
  // message must name the target.
  for (const PictureSaveResult& result :
       {SavePicture(QImage(), kept, PictureFormat::kJpeg), SavePicture(TestPicture(), kept, PictureFormat::kJpeg, 0),
        SavePicture(TestPicture(), kept, PictureFormat::kJpeg, 101)}) {
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(kept)) << result.error.toStdString();
  }
  EXPECT_EQ(ReadAll(kept), QByteArray("old contents"));

  // A read-only folder: the temporary file cannot be made beside the target.
  const QString locked = dir.filePath("locked");
  ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
  // Owner read and execute without write: the folder can be listed but nothing can be created in
  // it.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
  const PictureSaveResult read_only = SavePicture(TestPicture(), locked + "/p.bmp", PictureFormat::kBmp);
  // Write permission is restored so the temporary directory can delete its contents when it goes
  // out of scope.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (getuid() != 0) {  // root writes anywhere
    EXPECT_FALSE(read_only.ok);
    // Hidden files are listed too, so a dot-named temporary left behind would also be found.
    EXPECT_TRUE(QDir(locked).entryList(QDir::Files | QDir::Hidden).isEmpty());
  }
}

}  // namespace
}  // namespace vorlix
