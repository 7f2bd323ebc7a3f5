/*
 * Turns pattern gains into scene geometry and colours for the 3-D view, and chooses the
 * reference-grid rings and cuts and the placing of the antenna wires. GainToColorVertex makes each
 * gain relative to the peak, takes its position from GainToVertex (which takes its radius from
 * GainRadius) and takes its colour from the pattern colour or from a ramp through RampIndex. The
 * built-in ramp is made once, on the first call to GradientColours, from the stop table. The grid
 * and antenna functions only read their inputs and return new vectors.
 */
#include "views/pattern3d_scene_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "views/arrl_scale.h"

namespace vorlix {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Exact zero gives 0; NaN also gives 0, since both comparisons fail.
double Sign(double value) { return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0); }

// One stop of the ramp: its entry index and its 0..255 channel values.
struct RampStop {
  int index;
  int r, g, b;
};
// The ramp runs linearly between these entries.
constexpr RampStop kRampStops[] = {{0, 246, 38, 255},   {32, 255, 38, 163},  {64, 255, 82, 38},
                                   {96, 255, 255, 38},  {128, 152, 255, 38}, {160, 38, 255, 100},
                                   {192, 38, 255, 255}, {224, 38, 135, 255}, {254, 106, 38, 255}};

// Each neighbouring pair of stops fills entries a.index..b.index inclusive, so a shared index such
// as 32 is written twice with the same stop colour. The last stop sits at kGradientTop, so every
// one of the 255 entries is written. Example: entry 16 lies halfway between stops 0 and 32, t =
// 0.5, red = round(246 + 4.5) = 251, blue = round(255 - 46) = 209, each then divided by 255.
std::vector<GlColour> MakeRamp() {
  std::vector<GlColour> ramp(kGradientTop + 1);
  for (std::size_t s = 0; s + 1 < std::size(kRampStops); ++s) {
    const RampStop& a = kRampStops[s];
    const RampStop& b = kRampStops[s + 1];
    for (int i = a.index; i <= b.index; ++i) {
      const double t = static_cast<double>(i - a.index) / (b.index - a.index);
      // Whole channel values, as read from a picture.
      auto channel = [t](int from, int to) { return std::round(from + t * (to - from)) / 255.0; };
      ramp[static_cast<std::size_t>(i)] = {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
    }
  }
  return ramp;
}

}  // namespace

// Gains below -999 dB are raised to -999 first. On the dB scale the radius runs linearly from 0 at
// MinDb to 1 at 0 dB and is held at 0 below MinDb: with MinDb -40, -20 dB gives 0.5. The linear
// scale is the power ratio, so -3 dB gives about 0.501. Any other ScaleKind uses ArrlFraction.
double GainRadius(double relativeGain, const PatternLook& look) {
  const double g = std::max(relativeGain, -999.0);
  switch (look.ScaleKind) {
    case kScaleDb: {
      const double r = (g - look.MinDb) / -look.MinDb;
      return r > 0.0 ? r : 0.0;
    }
    case kScaleLinear:
      return std::pow(10.0, 0.1 * g);
    default:
      return ArrlFraction(g);
  }
}

// Elevation is measured up from the horizon and azimuth from model X towards model Y: azimuth 0
// lands on GL +y and azimuth 90 on GL -x.
GlVertex GainToVertex(double azimuth, double elevation, double relativeGain, const PatternLook& look, bool signsOnly) {
  const double r = GainRadius(relativeGain, look);
  double sin_e = std::sin(elevation * kDegree);
  double cos_e = std::cos(elevation * kDegree);
  // Scaling by 1e12 and rounding snaps residues such as cos 90 (about 6e-17) to 0 before taking
  // the sign. At elevation 90 the point becomes (0, 0, r); at elevation 45 both factors become 1,
  // so z = r and the horizontal distance is also r.
  if (signsOnly) {
    // The exact zero of sin 0 and sin 180 matters here; cos 90 is only near zero.
    sin_e = Sign(std::round(sin_e * 1e12));
    cos_e = Sign(std::round(cos_e * 1e12));
  }
  const double z = r * sin_e;
  const double h = r * cos_e;
  const double x = h * std::sin(azimuth * kDegree);
  const double y = h * std::cos(azimuth * kDegree);
  return {-x, y, z};
}

// A function-local static, made on the first call and shared by every later caller.
const std::vector<GlColour>& GradientColours() {
  static const std::vector<GlColour> ramp = MakeRamp();
  return ramp;
}

// Zero, negative or NaN power and a negative top give entry 0; a power above 1 is held at top. The
// square root spreads the weak end: p = 0.25 gives trunc(254 x 0.5) = 127.
int RampIndex(double relativePower, int top) {
  if (!(relativePower > 0.0) || top < 0) return 0;
  const double index = std::trunc(top * std::sqrt(relativePower));
  return static_cast<int>(std::clamp(index, 0.0, static_cast<double>(top)));
}

ColourVertex GainToColorVertex(double azimuth, double elevation, double gain, double peak, const PatternLook& look) {
  // A gain below -999 dB (no value) is drawn as -100 dB below the peak; the vertex uses this
  // relative gain, not the absolute one.
  const double d = gain >= -999.0 ? gain - peak : -100.0;
  // PatternColour is 0x00BBGGRR, so the low byte is red: the default 0xF0C8D2 gives red 210, green
  // 200, blue 240.
  GlColour colour{(look.PatternColour & 0xFF) / 255.0, ((look.PatternColour >> 8) & 0xFF) / 255.0,
                  ((look.PatternColour >> 16) & 0xFF) / 255.0};
  const double p = std::pow(10.0, 0.1 * d);
  // The default colour scaled by its blue of 240 becomes (0.875, 0.833, 1).
  if (look.SurfaceColouring != kColouringRamp) {
    // Brightest channel to full; a black pattern colour stays black.
    const double top = std::max({colour.r, colour.g, colour.b});
    if (top > 0.0)
      colour = {std::min(colour.r / top, 1.0), std::min(colour.g / top, 1.0), std::min(colour.b / top, 1.0)};
  }
  if (look.SurfaceColouring == kColouringMonochromeGradient) {
    // A Gamma of zero or below falls back to 3. With gamma 3 the exponent is 1/1.2, so a point 10
    // dB down (p = 0.1) is dimmed to about 0.147 of full brightness; the factor never exceeds 1.
    const double gamma = look.Gamma > 0.0 ? look.Gamma : 3.0;
    const double factor = std::min(std::pow(p, 1.0 / (0.4 * gamma)), 1.0);
    colour = {colour.r * factor, colour.g * factor, colour.b * factor};
  } else if (look.SurfaceColouring == kColouringRamp) {
    // A lent ramp is used only when it is non-null and non-empty; its last index becomes
    // RampIndex's top, so any ramp length stays in range.
    const std::vector<GlColour>& ramp = look.Ramp != nullptr && !look.Ramp->empty() ? *look.Ramp : GradientColours();
    colour = ramp[static_cast<std::size_t>(RampIndex(p, static_cast<int>(ramp.size()) - 1))];
  }
  return {colour, GainToVertex(azimuth, elevation, d, look)};
}

// Any component other than vertical or horizontal, kFieldTotal included, gives the total gain.
double FieldGain(const PatternPoint& point, int fieldComponent) {
  switch (fieldComponent) {
    case kFieldVertical:
      return point.GainV;
    case kFieldHorizontal:
      return point.GainH;
    default:
      return point.GainTotal;
  }
}

namespace {

// Grid lines every 10 degrees: the index step for a grid step.
int TenDegreeStride(int step) { return 10 / ValidPattern3DStep(step) > 0 ? 10 / ValidPattern3DStep(step) : 1; }

}  // namespace

// The stride is 10 divided by the valid step, and 1 when the step exceeds 10. With a stride above
// 1 over free space, the first row past the middle is moved on by one ring, once: for stride 2 and
// 37 rings, rows 0, 2 .. 18 are kept, 20 becomes 21, and 23, 25 .. 35 follow. With stride 1 every
// ring is drawn, so no shift is needed.
std::vector<int> ReferenceGridRows(const Pattern3DShape& shape) {
  const int stride = TenDegreeStride(shape.EvStep);
  std::vector<int> rows;
  bool shifted = false;
  for (int row = 0; row < shape.RingCount; row += stride) {
    // The lower half begins one ring after the zenith ring (its horizon ring repeats 0 degrees).
    if (shape.FreeSpace && stride > 1 && !shifted && row > shape.RingCount / 2) {
      ++row;
      shifted = true;
      // The shift can run past the last ring; then no further row is added.
      if (row >= shape.RingCount) break;
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<int> ReferenceGridCuts(const Pattern3DShape& shape) {
  std::vector<int> cuts;
  // Cuts start at 0 and step by the azimuth stride, the same 10-degree rule as the rows.
  for (int cut = 0; cut < shape.CutCount; cut += TenDegreeStride(shape.AzStep)) cuts.push_back(cut);
  return cuts;
}

// An empty wire list gives no lines. The scale is the farthest end from the origin before any
// centring; the bounding box gives the offsets. Without vertical centring the lowest end is moved
// to z = 0. The axes are swapped as in GainToVertex: model (x, y, z) becomes GL (-y, x, z).
std::vector<AntennaLine> PlaceAntenna(const std::vector<AntennaWireEnds>& wires, bool centreHorizontally,
                                      bool centreVertically) {
  std::vector<AntennaLine> lines;
  if (wires.empty()) return lines;
  double scale = 0.0;
  double min_x = wires[0].X1, max_x = min_x, min_y = wires[0].Y1, max_y = min_y, min_z = wires[0].Z1, max_z = min_z;
  for (const AntennaWireEnds& w : wires) {
    for (const auto& [x, y, z] : {std::array{w.X1, w.Y1, w.Z1}, std::array{w.X2, w.Y2, w.Z2}}) {
      scale = std::max(scale, std::sqrt(x * x + y * y + z * z));
      min_x = std::min(min_x, x), max_x = std::max(max_x, x);
      min_y = std::min(min_y, y), max_y = std::max(max_y, y);
      min_z = std::min(min_z, z), max_z = std::max(max_z, z);
    }
  }
  // Also catches NaN from non-finite coordinates.
  if (!(scale > 0.0)) scale = 1.0;
  const double off_x = centreHorizontally ? (min_x + max_x) / 2.0 : 0.0;
  const double off_y = centreHorizontally ? (min_y + max_y) / 2.0 : 0.0;
  const double off_z = centreVertically ? (min_z + max_z) / 2.0 : min_z;
  auto place = [&](double x, double y, double z) {
    return GlVertex{-(y - off_y) / scale, (x - off_x) / scale, (z - off_z) / scale};
  };
  for (const AntennaWireEnds& w : wires) lines.push_back({place(w.X1, w.Y1, w.Z1), place(w.X2, w.Y2, w.Z2)});
  return lines;
}

}  // namespace vorlix
