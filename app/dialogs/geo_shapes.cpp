/*
 * Computes the equivalent diameter De of a non-round conductor and offers it in a dialog. The five
 * ShapePicture buttons are auto-exclusive: a click goes through Image1Click, which stores
 * ShapeKind, repaints every picture, enables b only for shapes that have it, and recomputes. Each
 * edit of a or b runs AEditChange, which clears the shown result and shows De only when
 * ShapeEquivalentDiameter gives a finite value. StoreFields lets OK through only while such a De
 * is shown and above 0.
 */
#include "app/dialogs/geo_shapes.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/gui/numeric_edit.h"

namespace vorlix {

namespace {
// Matches the ConductorShape values 1 to 5; pictures, names and Images are indexed by shape - 1.
constexpr int kShapeCount = 5;
// Pictures that are not chosen are drawn faded at this opacity, so the chosen one stands out.
constexpr double kUnchosenOpacity = 0.3;
const char* const kShapeNames[kShapeCount] = {"Flat strip (width a)", "Rectangle a x b",
                                              "Ellipse with the axes a and b", "Square of side a",
                                              "Angle profile with the legs a and b"};

// A dimension line with end ticks and its letter beside the middle.
void DrawDimension(QPainter& painter, QPointF from, QPointF to, const QString& letter, QPointF letter_offset) {
  painter.drawLine(from, to);
  const QPointF along = to - from;
  // The floor of 1 keeps the division below finite when both ends meet.
  const double length = std::max(1.0, std::hypot(along.x(), along.y()));
  // A unit normal to the line, scaled to 3 px, so each end tick runs 3 px to either side of its
  // end.
  const QPointF tick(-along.y() / length * 3.0, along.x() / length * 3.0);
  painter.drawLine(from - tick, from + tick);
  painter.drawLine(to - tick, to + tick);
  painter.drawText((from + to) / 2.0 + letter_offset, letter);
}
}  // namespace

// Worked values: strip a = 10 gives 5; rectangle 10 x 5 gives 2·10·(0.25 + 0.34·0.5) = 8.4;
// ellipse 10 and 6 gives 8; square 10 gives 11.8; angle 10 and 6 gives 6.4.
std::optional<double> ShapeEquivalentDiameter(ConductorShape shape, double a, double b) {
  switch (shape) {
    case ConductorShape::Strip:  // a thin strip is a wire of a quarter of its width as radius
      return 0.5 * a;
    case ConductorShape::Rectangle: {  // from the strip (s = 0) to the square (s = l)
      const double s = std::min(a, b);
      const double l = std::max(a, b);
      // A rectangle with a side of 0 gives no diameter, which also keeps s / l from dividing by 0
      // when both sides are 0.
      if (s == 0.0) return std::nullopt;
      return 2.0 * l * (0.25 + 0.34 * s / l);
    }
    case ConductorShape::Ellipse:  // a, b the full axes: the equivalent radius is (a/2 + b/2) / 2
      return 0.5 * (a + b);
    case ConductorShape::Square:
      return 1.18 * a;
    case ConductorShape::Angle:
      return 0.4 * (a + b);
  }
  // Reached only for a value outside the enumeration, such as a tag cast from an out-of-range int.
  return std::nullopt;
}

bool ShapeUsesSideB(ConductorShape shape) {
  return shape == ConductorShape::Rectangle || shape == ConductorShape::Ellipse || shape == ConductorShape::Angle;
}

ShapePicture::ShapePicture(ConductorShape shape, QWidget* parent) : QAbstractButton(parent), shape_(shape) {
  setCheckable(true);
  setAutoExclusive(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // The enumeration starts at 1, so the name table is read at shape - 1.
  setToolTip(kShapeNames[static_cast<int>(shape) - 1]);
  setAccessibleName(toolTip());
}

QSize ShapePicture::sizeHint() const { return QSize(96, 80); }

void ShapePicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette().base());
  if (hasFocus()) painter.drawRect(rect().adjusted(0, 0, -1, -1));
  // Everything after this is drawn faded unless this picture is the chosen one.
  painter.setOpacity(isChecked() ? 1.0 : kUnchosenOpacity);
  const QColor metal(110, 110, 130);
  painter.setPen(QPen(Qt::black, 1.0));
  painter.setBrush(metal);
  const double w = width();
  const double h = height();
  // The centre sits 6 px below the middle to leave room for the dimension lines above the shapes.
  const QPointF centre(w / 2.0, h / 2.0 + 6.0);
  switch (shape_) {
    case ConductorShape::Strip: {
      const QRectF strip(w * 0.15, centre.y() - 2.0, w * 0.7, 4.0);
      painter.drawRect(strip);
      DrawDimension(painter, QPointF(strip.left(), strip.top() - 12.0), QPointF(strip.right(), strip.top() - 12.0), "a",
                    QPointF(-3.0, -4.0));
      break;
    }
    case ConductorShape::Rectangle:
    case ConductorShape::Square: {
      // A square uses half the height for both sides; a rectangle is wider than high so that a and
      // b look different.
      const double side_b = shape_ == ConductorShape::Square ? h * 0.5 : h * 0.3;
      const double side_a = shape_ == ConductorShape::Square ? side_b : w * 0.55;
      const QRectF body(centre.x() - side_a / 2.0, centre.y() - side_b / 2.0, side_a, side_b);
      painter.drawRect(body);
      DrawDimension(painter, QPointF(body.left(), body.top() - 8.0), QPointF(body.right(), body.top() - 8.0), "a",
                    QPointF(-3.0, -4.0));
      if (shape_ == ConductorShape::Rectangle)
        DrawDimension(painter, QPointF(body.right() + 8.0, body.top()), QPointF(body.right() + 8.0, body.bottom()), "b",
                      QPointF(5.0, 4.0));
      break;
    }
    case ConductorShape::Ellipse: {
      const QRectF body(w * 0.15, centre.y() - h * 0.2, w * 0.6, h * 0.4);
      painter.drawEllipse(body);
      DrawDimension(painter, QPointF(body.left(), body.top() - 8.0), QPointF(body.right(), body.top() - 8.0), "a",
                    QPointF(-3.0, -4.0));
      DrawDimension(painter, QPointF(body.right() + 8.0, body.top()), QPointF(body.right() + 8.0, body.bottom()), "b",
                    QPointF(5.0, 4.0));
      break;
    }
    case ConductorShape::Angle: {
      const double leg_a = w * 0.5;
      const double leg_b = h * 0.55;
      const double thickness = 5.0;
      // The corner is the outer bottom-left of the profile; leg a runs right and leg b runs up,
      // each 5 px thick.
      const QPointF corner(centre.x() - leg_a / 2.0, centre.y() + leg_b / 2.0);
      QPainterPath profile;
      profile.moveTo(corner);
      profile.lineTo(corner + QPointF(leg_a, 0.0));
      profile.lineTo(corner + QPointF(leg_a, -thickness));
      profile.lineTo(corner + QPointF(thickness, -thickness));
      profile.lineTo(corner + QPointF(thickness, -leg_b));
      profile.lineTo(corner + QPointF(0.0, -leg_b));
      profile.closeSubpath();
      painter.drawPath(profile);
      DrawDimension(painter, corner + QPointF(0.0, -leg_b - 6.0), corner + QPointF(leg_a, -leg_b - 6.0), "a",
                    QPointF(-3.0, -3.0));
      DrawDimension(painter, corner + QPointF(leg_a + 7.0, 0.0), corner + QPointF(leg_a + 7.0, -leg_b), "b",
                    QPointF(4.0, 4.0));
      break;
    }
  }
}

TGeoShapes::TGeoShapes(QWidget* parent, const QString& font_family, int font_offset)
    : DialogBase(parent, "Conductor geometrical shapes", font_family, font_offset) {
  setObjectName("TGeoShapes");
  auto* layout = new QGridLayout(this);
  auto* pictures = new QHBoxLayout;
  // Tags 1 to 5 are the ConductorShape values; each click passes its tag to Image1Click.
  for (int tag = 1; tag <= kShapeCount; ++tag) {
    auto* image = new ShapePicture(static_cast<ConductorShape>(tag), this);
    image->setObjectName(QString("Image%1").arg(tag));
    connect(image, &QAbstractButton::clicked, this, [this, tag] { Image1Click(tag); });
    pictures->addWidget(image);
    Images[static_cast<std::size_t>(tag - 1)] = image;
  }
  layout->addLayout(pictures, 0, 0, 1, 4);
  AEdit = new NumericEdit(NumericEdit::Keys::Unsigned, this);
  AEdit->setObjectName("AEdit");
  BEdit = new NumericEdit(NumericEdit::Keys::Unsigned, this);
  BEdit->setObjectName("BEdit");
  for (NumericEdit* edit : {AEdit, BEdit}) {
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance("0000000.000"));
    connect(edit, &QLineEdit::textChanged, this, [this] { AEditChange(); });
  }
  layout->addWidget(new QLabel("a = ", this), 1, 0, Qt::AlignRight);
  layout->addWidget(AEdit, 1, 1);
  layout->addWidget(new QLabel("mm", this), 1, 2);
  layout->addWidget(new QLabel("b = ", this), 2, 0, Qt::AlignRight);
  layout->addWidget(BEdit, 2, 1);
  layout->addWidget(new QLabel("mm", this), 2, 2);
  DStText = new QLabel(this);
  DStText->setObjectName("DStText");
  DStText->setAutoFillBackground(true);
  QPalette white = DStText->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  DStText->setPalette(white);
  DStText->setMinimumWidth(DStText->fontMetrics().horizontalAdvance("De = 00000.0 mm  "));
  layout->addWidget(DStText, 1, 3, 2, 1);
  layout->setColumnStretch(3, 1);
  layout->addWidget(Buttons(), 3, 0, 1, 4);
  // Checks and shows the shape kept in ShapeKind, so the first result matches the chosen picture.
  Images[static_cast<std::size_t>(ShapeKind - 1)]->setChecked(true);
  Image1Click(ShapeKind);
  ScaleToScreen();
}

void TGeoShapes::Image1Click(int tag) {
  // The clamp keeps the index into Images within its five entries.
  ShapeKind = std::clamp(tag, 1, kShapeCount);
  Images[static_cast<std::size_t>(ShapeKind - 1)]->setChecked(true);
  // Every picture is repainted because choosing one changes the opacity of the one chosen before.
  for (ShapePicture* image : Images) image->update();
  BEdit->setEnabled(ShapeUsesSideB(static_cast<ConductorShape>(ShapeKind)));
  AEditChange();
}

void TGeoShapes::AEditChange() {
  // The old De is cleared first: an early return below leaves no result, and StoreFields then
  // refuses OK.
  DStText->clear();
  ResultShown = false;
  if (AEdit->text().isEmpty()) return;
  SideA = AEdit->Value().value_or(0.0);  // a text that is no number counts as 0
  const auto shape = static_cast<ConductorShape>(ShapeKind);
  if (ShapeUsesSideB(shape)) {
    // A shape with side b shows nothing until b has text; b of a shape without it is not read, and
    // SideB keeps its last value.
    if (BEdit->text().isEmpty()) return;
    SideB = BEdit->Value().value_or(0.0);
  }
  const std::optional<double> diameter = ShapeEquivalentDiameter(shape, SideA, SideB);
  // No result, or an infinite or NaN one, leaves the field empty and ResultShown false.
  if (!diameter || !std::isfinite(*diameter)) return;
  EquivalentDiameter = *diameter;
  ResultShown = true;
  DStText->setText(QString::asprintf("De = %.1f mm", EquivalentDiameter));
}

bool TGeoShapes::StoreFields() {
  // Zero is refused as well, for example a strip with a = 0, which gives De = 0.
  if (ResultShown && EquivalentDiameter > 0.0) return true;
  RefuseField(AEdit, "De: the sizes give no equivalent diameter above 0 mm.");
  return false;
}

}  // namespace vorlix
