#pragma once
// The image control of the antenna view: shows its picture scaled to nothing, top-left,
// with a cross cursor. The drawing of the antenna into the picture is done elsewhere.
#include <QImage>
#include <QWidget>

namespace vorlix {

class AntennaViewImage : public QWidget {
  Q_OBJECT
 public:
  explicit AntennaViewImage(QWidget* parent = nullptr);

  QImage& Picture() { return picture_; }
  // Makes the picture the size of the control (16-bit colour, cleared to white).
  void SizePictureToControl();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace vorlix
