#include "model/wires/calc_wire_segmenter.h"

#include <algorithm>
#include <cmath>

#include "model/wires/segment_limits.h"

namespace vorlix {

namespace {

constexpr double kThickWireDensityFactor = 0.8333333333333334;

double TruncValue(double value) { return std::isnan(value) ? 0.0 : std::clamp(std::trunc(value), -1e9, 1e9); }

double Distance(const CalcPoint& a, const CalcPoint& b) {
  return std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y) + (b.Z - a.Z) * (b.Z - a.Z));
}

CalcPoint Along(const CalcPoint& p, const CalcPoint& v, double factor) {
  return {p.X + v.X * factor, p.Y + v.Y * factor, p.Z + v.Z * factor};
}

}  // namespace

bool CalcWireSegmenter::Fail(CalcWireError error) {
  if (error_ == CalcWireError::None) error_ = error;
  return false;
}

bool CalcWireSegmenter::AddCalcWire(const CalcPoint& end1, const CalcPoint& end2, double radius, int segments,
                                    int elementIndex) {
  if (error_ != CalcWireError::None) return false;
  const int capacity = std::min<int>(kCalcWireCapacity, static_cast<int>(model_.CalcWires.size()));
  if (model_.CalcWireCount < 0 || model_.CalcWireCount >= capacity) return Fail(CalcWireError::TooManyWires);
  CALCWIRE& wire = model_.CalcWires[model_.CalcWireCount++];
  wire = CALCWIRE{};
  wire.SegmentCount = segments;
  wire.ElementIndex = elementIndex;
  wire.OriginTag = originTag_;
  wire.X1 = end1.X;
  wire.Y1 = end1.Y;
  wire.Z1 = end1.Z;
  wire.X2 = end2.X;
  wire.Y2 = end2.Y;
  wire.Z2 = end2.Z;
  wire.Radius = radius;
  return true;
}

bool CalcWireSegmenter::SegmentWire(int elementIndex, const ANTCARD& wire) {
  return SegmentTapered({wire.F1, wire.F2, wire.F3}, {wire.F4, wire.F5, wire.F6}, wire.F7, model_.DM1, elementIndex);
}

bool CalcWireSegmenter::SegmentTaperWire(const TAPERSET& set, int elementIndex, const ANTCARD& wire) {
  TaperSplit pieces;
  const int count = SplitTaperWire(pieces, model_, set, wire);
  for (int k = 0; k < count; ++k) {
    if (!SegmentWire(elementIndex, pieces[k])) return false;
  }
  return true;
}

bool CalcWireSegmenter::SegmentUniform(const CalcPoint& end1, const CalcPoint& end2, double radius, double density,
                                       int elementIndex) {
  const double length = Distance(end1, end2);
  const double minimum = 2.0 * std::fabs(radius);
  const double segment = std::max(model_.Wavelength / density, minimum);
  double k = TruncValue(length / segment);
  while (k > 0.0 && length / k < minimum) k -= 2.0;
  if (std::fmod(k, 2.0) != 0.0) k += 1.0;
  k = std::max(k, 2.0);
  return AddCalcWire(end1, end2, radius, static_cast<int>(k), elementIndex);
}

bool CalcWireSegmenter::SegmentTapered(const CalcPoint& end1, const CalcPoint& end2, double radius, double density,
                                       int elementIndex) {
  if (error_ != CalcWireError::None) return false;
  const double r = std::fabs(radius);
  const double wl = model_.Wavelength;
  // From half a wavelength on no density is left that keeps segments longer than the
  // diameter; the reductions below would never end.
  if (!(wl > 0.0) || !std::isfinite(wl) || RadiusBeyondMethod(r, wl)) {
    errorRadius_ = radius;
    return Fail(CalcWireError::RadiusTooLarge);
  }
  const CalcPoint v{end2.X - end1.X, end2.Y - end1.Y, end2.Z - end1.Z};
  const double length = Distance(end1, end2);
  double a = density;
  double b = model_.DM2;
  // No end density: one wire of two segments, as for a wire shorter than one end segment.
  if (!(a > 0.0)) return AddCalcWire(end1, end2, radius, 2, elementIndex);

  if (wl / a < 2.0 * r) {  // thick wire: lower both densities
    a = TruncValue(wl / (2.0 * r));
    while (b >= a) b = TruncValue(b * kThickWireDensityFactor);
  }
  if (wl / a > length) return AddCalcWire(end1, end2, radius, 2, elementIndex);
  if (wl / b < 2.0 * r) {
    // Steps of 10 down to the density whose segments are a diameter long: jump to within
    // one step of it (a stored DM2 may be two billion), then step as before.
    const double steps = std::min(std::ceil((b - wl / (2.0 * r)) / 10.0), std::ceil((b - 10.0) / 10.0)) - 1.0;
    if (steps > 0.0) b -= 10.0 * steps;
    while (2.0 * r > wl / b && b - 10.0 > 0.0) b -= 10.0;
  }
  // A middle density below one segment per wavelength leaves nothing to grade toward.
  if (b < 1.0) return SegmentUniform(end1, end2, radius, a, elementIndex);

  const double ec = model_.EC;
  const double sc = model_.SC;
  if (b < a && (ec < 1.0 || !(sc > 1.0) || !std::isfinite(sc))) return Fail(CalcWireError::BadGradedSettings);

  // Each density step lays one calculation wire at each end: a grading of more steps than
  // half the calculation wires a model holds could never be laid, and a growth factor
  // barely above 1 would take billions of steps.
  const int stepLimit = kCalcWireCapacity / 2;
  while (b < a) {
    // Length of one graded end: EC segments at the end density, then one segment per
    // density step down to the middle density. Once both ends take half the piece no
    // middle is left, whatever further steps add.
    double s = a;
    double sum = 0.0;
    int steps = 0;
    for (; s > b && sum < length / 2.0; ++steps, s /= sc) {
      if (steps >= stepLimit) return Fail(CalcWireError::GradingTooFine);
      sum += (steps == 0 ? ec : 1.0) * wl / s;
    }
    const double rest = length - 2.0 * sum;
    double k = TruncValue(rest / (wl / b));
    k -= std::fmod(k, 2.0);
    if (rest > 0.0 && k >= 2.0) {
      const auto clampToEnd = [&](const CalcPoint& p) { return Distance(end1, p) > length ? end2 : p; };
      CalcPoint p = end1;
      int i = 0;
      for (s = a; s > b; s /= sc, ++i) {
        const int n = i == 0 ? static_cast<int>(ec) : 1;
        const CalcPoint next = clampToEnd(Along(p, v, n * wl / (s * length)));
        if (!AddCalcWire(p, next, radius, n, elementIndex)) return false;
        p = next;
      }
      const CalcPoint middleEnd = clampToEnd(Along(p, v, rest / length));
      if (k <= 4.0 && wl / b < 0.85 * rest / (k * k)) k += 2.0;
      if (!AddCalcWire(p, middleEnd, radius, static_cast<int>(k), elementIndex)) return false;
      p = middleEnd;
      for (s *= sc; i > 0; s *= sc, --i) {
        const CalcPoint next = i == 1 ? end2 : clampToEnd(Along(p, v, wl / (s * length)));
        if (!AddCalcWire(p, next, radius, i == 1 ? static_cast<int>(ec) : 1, elementIndex)) return false;
        p = next;
      }
      return true;
    }
    b *= 2.0;
  }
  return SegmentUniform(end1, end2, radius, TruncValue(a), elementIndex);
}

}  // namespace vorlix
