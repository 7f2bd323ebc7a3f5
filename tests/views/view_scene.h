#pragma once
// A hand-built antenna scene for the view tests: a model, its real wires and a picture
// seen along a coordinate plane at a known scale, so every expected pixel can be worked
// out by hand.
#include <QImage>
#include <cmath>
#include <memory>

#include "model/records/antdef.h"
#include "model/results/segment_current_set.h"
#include "model/wires/real_wires.h"
#include "views/antenna_drawing.h"

namespace vorlix::view_test {

inline REALWIRE Straight(int tag, double x1, double y1, double z1, double x2, double y2, double z2, int segments = 5) {
  REALWIRE w;
  w.Kind = CardKind::GW;
  w.Tag = w.OriginTag = tag;
  w.Segments = w.SegmentSetting = segments;
  w.X1 = x1, w.Y1 = y1, w.Z1 = z1, w.X2 = x2, w.Y2 = y2, w.Z2 = z2;
  w.Radius = 0.001;
  w.Enabled = 1;
  return w;
}

// An arc of `pieces` straight pieces in the X-Z plane around (0, 0, cz), from 0 to 180 degrees.
inline void AddArc(CRealWires& wires, int tag, double radius, double cz, int pieces) {
  for (int k = 0; k < pieces; ++k) {
    const double a1 = M_PI * k / pieces, a2 = M_PI * (k + 1) / pieces;
    REALWIRE w = Straight(tag, radius * std::cos(a1), 0, cz + radius * std::sin(a1), radius * std::cos(a2), 0,
                          cz + radius * std::sin(a2));
    w.Kind = CardKind::GA;
    w.Segments = k == 0 ? pieces : -(k + 1);
    w.SegmentSetting = 0;
    wires.Wires[static_cast<std::size_t>(wires.Count++)] = w;
  }
}

struct Scene {
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;
  static constexpr double kScale = 50.0;  // pixels per metre: zoom base at the zoom bar's middle

  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
  AntennaViewState view;
  QImage picture{kWidth, kHeight, QImage::Format_RGB32};
  double azimuth = 90.0;  // X-Y plane: X to the right, Y upward
  double elevation = 90.0;
  SegmentCurrentSet currents;
  QImage result;

  Scene() { view.ZoomBase = kScale; }

  void Add(const REALWIRE& wire) { wires->Wires[static_cast<std::size_t>(wires->Count++)] = wire; }
  // One wire element per tag, so the wire page can select it.
  void AddElement(int tag) {
    ANTCARD& e = model->Elements[static_cast<std::size_t>(model->ElementCount++)];
    e.Kind = CardKind::GW;
    e.I1 = tag;
    e.F7 = 0.001;
  }

  AntennaPictureInputs Inputs() {
    AntennaPictureInputs in;
    in.Model = model.get();
    in.RealWires = wires.get();
    in.View = &view;
    in.Azimuth = azimuth;
    in.Elevation = elevation;
    in.Currents = &currents;
    in.ResultPicture = result.isNull() ? nullptr : &result;
    return in;
  }
  void Draw(const AntennaPictureInputs& in) { DrawAntennaPicture(picture, in); }
  void Draw() { Draw(Inputs()); }
  ViewFrame Frame() const { return MakeViewFrame(view, azimuth, elevation, kWidth, kHeight, 85, 170, *wires); }
  QRgb At(QPoint p) const { return picture.pixel(p); }
  QRgb At(int x, int y) const { return picture.pixel(x, y); }
  // Pixels of a colour inside a rectangle.
  int Count(const QRect& area, std::uint32_t win) const {
    const QRgb wanted = ColourOf(win);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (picture.valid(x, y) && picture.pixel(x, y) == wanted) ++n;
      }
    }
    return n;
  }
  static QRgb ColourOf(std::uint32_t win) {
    return qRgb(static_cast<int>(win & 0xFF), static_cast<int>((win >> 8) & 0xFF),
                static_cast<int>((win >> 16) & 0xFF));
  }
};

}  // namespace vorlix::view_test
