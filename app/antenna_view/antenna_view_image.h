#pragma once
// The image control of the antenna view: shows its picture unscaled, top-left, with a
// cross cursor, and hands its mouse events to the antenna view controller's handlers.
#include <QImage>
#include <QWidget>
#include <functional>

namespace vorlix {

// The view's pictures are 32-bit: Qt's raster engine draws unsmoothed text into 16-bit
// images with a stray second copy of the glyphs.
inline constexpr QImage::Format kViewPictureFormat = QImage::Format_RGB32;

class AntennaViewImage : public QWidget {
  Q_OBJECT
 public:
  using ButtonHandler = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)>;

  explicit AntennaViewImage(QWidget* parent = nullptr);

  QImage& Picture() { return picture_; }
  const QImage& Picture() const { return picture_; }
  // Makes the picture the size of the control (cleared to white).
  void SizePictureToControl();

  ButtonHandler OnMouseDown;
  ButtonHandler OnMouseUp;
  std::function<void(int x, int y)> OnMouseMove;
  std::function<void()> OnDoubleClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace vorlix
