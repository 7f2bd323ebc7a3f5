/*
 * Maps the model's real wires between 3-D space and the 2-D view, and changes view state from
 * mouse picks. ComputeViewScale measures the wires' bounding box, stores the rotation centre
 * relative to the build's lowest z and returns a fitting scale. MakeViewFrame turns the view state
 * into a ViewFrame, adding that lowest z back when centring on the rotation centre.
 * ViewFrame::Pixel subtracts the frame offset, projects and scales each point. The hit tests use
 * the same projection to match a click against drawn lines, and the check helpers set CheckMark on
 * real wires.
 */
#include "views/antenna_view_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorlix {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

int RoundToPixel(double value) {
  // NaN and infinite values land on pixel 0.
  if (!std::isfinite(value)) return 0;
  // Far outside any picture; keeps the conversion defined for absurd zooms.
  return static_cast<int>(std::lround(std::clamp(value, -1.0e8, 1.0e8)));
}

bool IsArcOrHelix(const REALWIRE& wire) { return wire.Kind == CardKind::GA || wire.Kind == CardKind::GH; }

// Where wire i is hit in the view: the end points of its drawn line.
bool NearDrawnLine(QPoint p1, QPoint p2, int x, int y) {
  // The click's distance from p1, as a fraction t of the line's length, picks the point that far
  // along the line. That point must lie within 3 pixels of the click on both axes. Example: p1
  // (0,0), p2 (10,0), click (5,2) gives d 5.39, t 0.54 and q (5,0), which is a hit. A zero-length
  // line, or a click farther from p1 than the line is long, never hits.
  const double d = std::hypot(static_cast<double>(x - p1.x()), static_cast<double>(y - p1.y()));
  const double length = std::hypot(static_cast<double>(p2.x() - p1.x()), static_cast<double>(p2.y() - p1.y()));
  if (length == 0.0) return false;
  const double t = d / length;
  if (t > 1.0) return false;
  const int qx = p1.x() + RoundToPixel(t * (p2.x() - p1.x()));
  const int qy = p1.y() + RoundToPixel(t * (p2.y() - p1.y()));
  return std::abs(qx - x) < 4 && std::abs(qy - y) < 4;
}

}  // namespace

ViewAngles MakeViewAngles(double azimuthDeg, double elevationDeg) {
  return {std::sin(azimuthDeg * kDegree), std::cos(azimuthDeg * kDegree), std::sin(elevationDeg * kDegree),
          std::cos(elevationDeg * kDegree)};
}

// u is the horizontal screen axis and v the vertical one. At elevation 0, v is just z; at
// elevation 90, v lies in the xy plane, giving a view from above.
void ProjectPoint(const ViewAngles& a, double x, double y, double z, double& u, double& v) {
  u = a.CosAz * y + a.SinAz * x;
  v = a.SinEl * (a.SinAz * y - a.CosAz * x) + a.CosEl * z;
}

// The middle position gives factor 1 and each step multiplies by kZoomStep. Example: position 85
// of maximum 170 gives exponent 0.
double ZoomFactor(int position, int maximum) { return std::pow(kZoomStep, position - maximum / 2); }

QPoint ViewFrame::Pixel(double x, double y, double z) const {
  double u = 0.0, v = 0.0;
  ProjectPoint(Angles, x - Offset.X, y - Offset.Y, z - Offset.Z, u, v);
  // Screen y grows downward, so v is subtracted.
  return {CentreX + RoundToPixel(Scale * u), CentreY - RoundToPixel(Scale * v)};
}

// No frame offset and no Scale: the vector is already in pixels, relative to origin.
QPoint ViewFrame::PixelOffset(QPoint origin, double x, double y, double z) const {
  double u = 0.0, v = 0.0;
  ProjectPoint(Angles, x, y, z, u, v);
  return {origin.x() + RoundToPixel(u), origin.y() - RoundToPixel(v)};
}

// Keeps the model's size relative to the picture. Example: radius 200 becoming 300 multiplies
// ZoomBase by 1.5. While ViewRadius is 0, nothing changes.
void AdaptZoomBase(AntennaViewState& state, int width, int height) {
  const int radius = std::min(width / 2, height / 2);
  if (radius != state.ViewRadius && state.ViewRadius != 0.0) {
    state.ZoomBase *= radius / state.ViewRadius;
    state.ViewRadius = radius;
  }
}

ViewFrame MakeViewFrame(const AntennaViewState& state, double azimuthDeg, double elevationDeg, int width, int height,
                        int zoomPosition, int zoomMaximum, const CRealWires& realWires) {
  ViewFrame frame;
  frame.Angles = MakeViewAngles(azimuthDeg, elevationDeg);
  frame.Scale = state.ZoomBase * ZoomFactor(zoomPosition, zoomMaximum);
  // width / 2 is integer division before PanX is added.
  frame.CentreX = RoundToPixel(width / 2 + state.PanX);
  frame.CentreY = RoundToPixel(height / 2 + state.PanY);
  // RotationCentre is stored above LowestZ, so LowestZ is added back here. With any other mode the
  // offset keeps its default.
  if (state.CentreMode == 1) {
    const WirePoint& c = state.RotationCentre;
    frame.Offset = {c.X, c.Y, c.Z + realWires.LowestZ};
  }
  return frame;
}

// Counts the real wires an arc or helix was split into, from its Segments, cut so it cannot run
// past the used wires. Example: 10 wires, index 7, Segments 5 gives 3.
int ArcPieceCount(const CRealWires& realWires, int index) {
  const int count = realWires.UsedWireCount();
  if (index < 0 || index >= count) return 0;
  return std::clamp(realWires.Wires[static_cast<std::size_t>(index)].Segments, 0, count - index);
}

// Returns pixels per model unit. Example: half sizes 300 and 200, x from -5 to 5, y 0, z from 0 to
// 4: the extent is max(5, 0, 3) = 5, so the scale is 200 / 5 = 40.
double ComputeViewScale(const ANTDEF& model, const CRealWires& realWires, AntennaViewState& state, double halfWidth,
                        double halfHeight) {
  constexpr double kNothingToFit = 20.0;
  const int count = realWires.UsedWireCount();
  // A model of only move or copy cards has no real wire to measure.
  if (model.ElementCount <= 0 || count == 0) return kNothingToFit;
  double minX = 9999.0, minY = 9999.0, minZ = 9999.0;
  double maxX = -9999.0, maxY = -9999.0, maxZ = -9999.0;
  for (int i = 0; i < count; ++i) {
    const REALWIRE& w = realWires.Wires[static_cast<std::size_t>(i)];
    minX = std::min({minX, w.X1, w.X2});
    minY = std::min({minY, w.Y1, w.Y2});
    minZ = std::min({minZ, w.Z1, w.Z2});
    maxX = std::max({maxX, w.X1, w.X2});
    maxY = std::max({maxY, w.Y1, w.Y2});
    maxZ = std::max({maxZ, w.Z1, w.Z2});
  }
  // The view keeps its own extent and puts the centre above the build's lowest z, where the
  // frame adds it.
  state.RotationCentre = {(minX + maxX) / 2.0, (minY + maxY) / 2.0, (minZ + maxZ) / 2.0 - realWires.LowestZ};
  const WirePoint& c = state.RotationCentre;
  const double half_height = (maxZ - minZ) / 2.0;
  // The real wires hold the stack's copies: their extent is the stack's.
  const double extent = std::max({std::abs(c.X - maxX), std::abs(c.Y - maxY), std::abs(1.5 * half_height)});
  // The negated test also catches NaN.
  if (!(extent > 0.0) || !std::isfinite(extent)) return kNothingToFit;
  return std::min(halfWidth, halfHeight) / extent;
}

// Azimuth is measured in the xy plane from +x, zenith from +z, both in degrees. A zero-length wire
// keeps WireDirection's defaults for both angles.
WireDirection WireLengthAzZenith(const ANTCARD& element) {
  const double dx = element.F4 - element.F1;
  const double dy = element.F5 - element.F2;
  const double dz = element.F6 - element.F3;
  WireDirection result;
  result.Length = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (result.Length > 0.0) {
    result.Azimuth = std::atan2(dy, dx) / kDegree;
    result.Zenith = std::acos(std::clamp(dz / result.Length, -1.0, 1.0)) / kDegree;
  }
  return result;
}

// The first wire in order that is hit wins. The picked real Tag goes into state, but the element's
// OriginTag is returned; 0 means nothing was hit.
std::int32_t HitTestRealWire(const CRealWires& realWires, AntennaViewState& state, const ViewFrame& frame, int x,
                             int y) {
  const int count = realWires.UsedWireCount();
  for (int i = 0; i < count; ++i) {
    const REALWIRE& w = realWires.Wires[static_cast<std::size_t>(i)];
    if (!NearDrawnLine(frame.Pixel(w.End1()), frame.Pixel(w.End2()), x, y)) continue;
    state.PickedTag = w.Tag;
    return w.OriginTag;
  }
  return 0;
}

// Returns the index of the first line hit, or -1.
int HitTestLine(const ANTDEF& model, const CRealWires& realWires, const ViewFrame& frame, int x, int y) {
  const int count = std::clamp(model.LineCount, 0, kLineCapacity);
  for (int i = 0; i < count; ++i) {
    const LineEndPoints& ends = realWires.LineEnds[static_cast<std::size_t>(i)];
    if (NearDrawnLine(frame.Pixel(ends.End1), frame.Pixel(ends.End2), x, y)) return i;
  }
  return -1;
}

// Only the first wire with the tag counts, and an unknown tag leaves the state unchanged. For an
// arc or helix, the centre is the midpoint between the first piece's start and the last piece's
// end.
void CentreOnTag(const CRealWires& realWires, AntennaViewState& state, std::int32_t tag) {
  const int count = realWires.UsedWireCount();
  for (int i = 0; i < count; ++i) {
    const REALWIRE& w = realWires.Wires[static_cast<std::size_t>(i)];
    if (w.Tag != tag) continue;
    WirePoint start = w.End1();
    WirePoint end = w.End2();
    if (IsArcOrHelix(w)) {
      const int pieces = ArcPieceCount(realWires, i);
      if (pieces > 0) end = realWires.Wires[static_cast<std::size_t>(i + pieces - 1)].End2();
    }
    state.RotationCentre = {(start.X + end.X) / 2.0, (start.Y + end.Y) / 2.0,
                            (start.Z + end.Z) / 2.0 - realWires.LowestZ};
    return;
  }
}

// Matching OriginTag marks the element together with all its stack copies.
void SetRealWireChecked(CRealWires& realWires, std::int32_t tag, std::int32_t value) {
  const int count = realWires.UsedWireCount();
  for (int i = 0; i < count; ++i) {
    REALWIRE& w = realWires.Wires[static_cast<std::size_t>(i)];
    if (w.OriginTag == tag) w.CheckMark = value;
  }
}

void SetGroupChecked(CRealWires& realWires, int group, std::int32_t value) {
  // An invalid group is ignored. The wire range runs from First up to, but not including, End,
  // clipped to the used wires.
  if (group < 0 || group >= std::clamp(realWires.CopyGroupCount, 0, kCopyGroupCapacity)) return;
  const CopyGroup& range = realWires.CopyGroups[static_cast<std::size_t>(group)];
  const int end = std::min(range.End, realWires.UsedWireCount());
  for (int i = std::max(range.First, 0); i < end; ++i) realWires.Wires[static_cast<std::size_t>(i)].CheckMark = value;
}

void CheckOriginalWires(CRealWires& realWires, std::int32_t value) {
  const int count = realWires.UsedWireCount();
  for (int i = 0; i < count; ++i) {
    REALWIRE& w = realWires.Wires[static_cast<std::size_t>(i)];
    // Wires whose Tag equals OriginTag get value, and every copy is cleared to 0.
    w.CheckMark = w.Tag == w.OriginTag ? value : 0;
  }
}

}  // namespace vorlix
