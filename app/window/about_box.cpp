/*
 * Builds the about box: a caption, a painted picture and an OK button in a vertical layout, with
 * the fixed-size dialog centred on the primary screen's free area. AboutPicture paints the picture
 * into a pixmap once, at construction. Timer1 is given the splash delay and calls Timer1Timer,
 * which stops it and accepts the dialog, closing it as OK does.
 */
#include "app/window/about_box.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace vorlix {
namespace {

// The box's picture: a half-wave dipole over its doughnut-shaped pattern cut.
QPixmap AboutPicture(int width, int height) {
  QPixmap picture(width, height);
  picture.fill(QColor(0xF4, 0xF6, 0xFA));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(width / 2.0, height / 2.0);
  const double radius = height * 0.42;
  QPolygonF lobe;
  for (int degree = 0; degree <= 360; ++degree) {
    const double angle = degree * M_PI / 180.0;
    const double gain = std::fabs(std::sin(angle));  // the dipole's E-plane cut, sin(theta)
    // Each point lies radius*gain from the centre in the direction of angle, measured from the
    // vertical. At 90 degrees the gain is 1 and the point is radius to the right; at 0 and 180
    // degrees it falls on the centre, which splits the outline into two lobes.
    lobe << QPointF(centre.x() + radius * gain * std::sin(angle), centre.y() - radius * gain * std::cos(angle));
  }
  painter.setPen(QPen(QColor(0x1F, 0x5F, 0xBF), 2));
  painter.setBrush(QColor(0x1F, 0x5F, 0xBF, 40));
  painter.drawPolygon(lobe);
  painter.setPen(QPen(QColor(0x80, 0x00, 0x00), 4));
  painter.drawLine(QPointF(centre.x(), centre.y() - radius * 0.7), QPointF(centre.x(), centre.y() + radius * 0.7));
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::black);
  painter.drawEllipse(centre, 4, 4);
  return picture;
}

}  // namespace

TVerDspDlg::TVerDspDlg(QWidget* parent, int splash_ms) : QDialog(parent), Timer1(splash_ms, [this] { Timer1Timer(); }) {
  setWindowTitle("Vorlix");
  setFixedSize(640, 420);
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel("<h2>Vorlix</h2>Wire antenna modelling with the MININEC and NEC-2 methods", this);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  auto* picture = new QLabel(this);
  picture->setPixmap(AboutPicture(600, 280));
  picture->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // 320 and 210 are half the fixed 640 by 420 size, so the box's centre lands on the area's
    // centre.
    move(area.center() - QPoint(320, 210));
  }
}

void TVerDspDlg::Timer1Timer() {
  Timer1.Stop();
  accept();
}

}  // namespace vorlix
