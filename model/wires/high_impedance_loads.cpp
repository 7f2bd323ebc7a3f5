#include "model/wires/high_impedance_loads.h"

#include <cmath>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

constexpr double kFreeSpaceImpedance = 376.730313;  // ohm

// "28 kOhm", "650 Ohm": two figures.
std::string ImpedanceText(double ohm) {
  const double step = std::pow(10.0, std::floor(std::log10(ohm)) - 1.0);
  const double rounded = std::round(ohm / step) * step;
  return rounded >= 1000.0 ? FormatText("%g kOhm", rounded / 1000.0) : FormatText("%g Ohm", rounded);
}

}  // namespace

double SegmentLoadScale(double length, double wavelength) { return kFreeSpaceImpedance * wavelength / length; }

std::vector<std::string> HighImpedanceLoadLines(std::span<const LoadSegment> loads, double wavelength) {
  std::vector<std::string> lines;
  for (const LoadSegment& load : loads) {
    if (!(load.Length > 0.0) || !(wavelength > 0.0) || !std::isfinite(load.Impedance)) continue;
    const double scale = SegmentLoadScale(load.Length, wavelength);
    if (!(load.Impedance > kLoadShareOfSegmentScale * scale)) continue;
    // The segment on which the load would stay within the limit.
    const double shorter = kLoadShareOfSegmentScale * kFreeSpaceImpedance * wavelength / load.Impedance;
    lines.push_back(FormatText(
        "NEC-2 results are unreliable: load %d of about %s is on segment %d of wire %d, %.3g m long, which NEC-2 "
        "takes as if about %s lay across the load (377 Ohm over the segment's length in wavelengths); the limit "
        "is %g times that; shorten its segment to %.2g m or less, or calculate with MININEC.",
        load.Load, ImpedanceText(load.Impedance).c_str(), load.Segment, load.Wire, load.Length,
        ImpedanceText(scale).c_str(), kLoadShareOfSegmentScale, shorter));
  }
  return lines;
}

}  // namespace vorlix
