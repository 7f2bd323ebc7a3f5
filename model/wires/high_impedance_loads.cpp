/*
 * Builds warning lines for lumped loads NEC-2 may model badly. HighImpedanceLoadLines first
 * compares each load with 0.05 times SegmentLoadScale; a load above that gets a line to shorten
 * its segment. A load within it is instead checked with LoadSpreadShare against kLoadSpreadShare.
 */
#include "model/wires/high_impedance_loads.h"

#include <cmath>
#include <numbers>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

constexpr double kFreeSpaceImpedance = 376.730313;  // ohm

// "28 kOhm", "650 Ohm": two figures.
std::string ImpedanceText(double ohm) {
  // The step is a power of ten one below the leading digit, so rounding to it keeps two figures:
  // 28350 gives step 1000, 28000, "28 kOhm".
  const double step = std::pow(10.0, std::floor(std::log10(ohm)) - 1.0);
  const double rounded = std::round(ohm / step) * step;
  return rounded >= 1000.0 ? FormatText("%g kOhm", rounded / 1000.0) : FormatText("%g Ohm", rounded);
}

}  // namespace

double SegmentLoadScale(double length, double wavelength) { return kFreeSpaceImpedance * wavelength / length; }

double LoadSpreadShare(const LoadSegment& load, double wavelength) {
  // The negated test also returns 0 for a NaN wavelength.
  if (load.OnSource || !(wavelength > 0.0)) return 0.0;
  return load.Weight * 2.0 * std::numbers::pi * load.Impedance * (0.2 * load.Length + 13.0 * load.Radius) /
         (kFreeSpaceImpedance * wavelength);
}

std::vector<std::string> HighImpedanceLoadLines(std::span<const LoadSegment> loads, double wavelength) {
  std::vector<std::string> lines;
  for (const LoadSegment& load : loads) {
    // Skips loads whose scale would divide by a non-positive length or come from a non-finite
    // impedance.
    if (!(load.Length > 0.0) || !(wavelength > 0.0) || !std::isfinite(load.Impedance)) continue;
    const double scale = SegmentLoadScale(load.Length, wavelength);
    // Example: a 0.2 m segment at 14.28 m gives a scale of about 26900 Ohm, so the limit is about
    // 1345 Ohm.
    if (!(load.Impedance > kLoadShareOfSegmentScale * scale)) {
      const double spread = LoadSpreadShare(load, wavelength);
      if (!(spread > kLoadSpreadShare) || !std::isfinite(spread)) continue;
      lines.push_back(FormatText(
          "NEC-2 results are unreliable: load %d of about %s is spread over segment %d of wire %d, %.3g m long "
          "and %.3g mm in radius, and the impedance hangs on it (it moves %.2g %% for each per cent of the load): "
          "the load across the segment and the load at its centre differ by about %.0f %% of the impedance; make "
          "the segment as long as the part the load stands for (a coil's own length), or compare with MININEC.",
          load.Load, ImpedanceText(load.Impedance).c_str(), load.Segment, load.Wire, load.Length, 1000.0 * load.Radius,
          load.Weight, 100.0 * spread));
      // Each load yields at most one line.
      continue;
    }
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
