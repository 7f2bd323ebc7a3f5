#include "model/wires/segment_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/text/number_format.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// A segment that meets a limit only to the rounding of its computation (MININEC cuts its
// wires in single precision) is within it.
constexpr double kRounding = 1e-6;

// The value with three significant digits, or as many more as it takes to differ from the
// limit's own text.
std::string Figure(double value, double limit) {
  const std::string limitText = FormatText("%g", limit);
  std::string text;
  for (int digits = 3; digits <= 9; ++digits) {
    text = FormatText("%.*g", digits, value);
    if (text != limitText) break;
  }
  return text;
}

}  // namespace

std::string SegmentLimitLine(std::string_view engine, std::span<const WireSegment> segments, double wavelength,
                             bool extendedKernel) {
  const double shortestRadii = extendedKernel ? kShortestSegmentRadiiExtendedKernel : kShortestSegmentRadii;
  const auto tooLong = [&](const WireSegment& s) {
    return s.Length > kLongestSegmentWavelengths * wavelength * (1.0 + kRounding);
  };
  const auto tooShort = [&](const WireSegment& s) { return s.Length < shortestRadii * s.Radius * (1.0 - kRounding); };
  const auto first =
      std::find_if(segments.begin(), segments.end(), [&](const WireSegment& s) { return tooLong(s) || tooShort(s); });
  if (first == segments.end()) return {};

  // The wire's longest and shortest segments decide, wherever along it they lie.
  const int wire = first->Wire;
  double longest = 0.0;
  double shortest = std::numeric_limits<double>::infinity();
  bool isLong = false;
  bool isShort = false;
  for (const WireSegment& s : segments) {
    if (s.Wire != wire) continue;
    if (tooLong(s)) {
      isLong = true;
      longest = std::max(longest, s.Length / wavelength);
    }
    if (tooShort(s)) {
      isShort = true;
      shortest = std::min(shortest, s.Length / s.Radius);
    }
  }
  const std::string wavelengths = Figure(longest, kLongestSegmentWavelengths);
  const std::string longText = "as long as " + wavelengths + (wavelengths == "1" ? " wavelength" : " wavelengths");
  const std::string shortText = FormatText("as short as %s times its radius", Figure(shortest, shortestRadii).c_str());
  const std::string longLimit = FormatText("%g wavelength", kLongestSegmentWavelengths);
  const std::string shortLimit =
      FormatText("%g times the radius%s", shortestRadii, extendedKernel ? " with the extended kernel" : "");
  std::string line = std::string(engine) + FormatText(" results are unreliable: wire %d has segments ", wire);
  if (isLong && isShort)
    return line + longText + " and " + shortText + "; the limits are " + longLimit + " and " + shortLimit + ".";
  return line + (isLong ? longText : shortText) + "; the limit is " + (isLong ? longLimit : shortLimit) + ".";
}

bool RadiusBeyondMethod(double radius, double wavelength) { return !(std::fabs(radius) < wavelength / 2.0); }

std::string RadiusBeyondMethodText(int wire, double radius, double wavelength) {
  return FormatText("Wire %d: R = %s m is not less than half the wavelength (%s m).", wire,
                    ShortestNumberText(radius).c_str(), FloatToText3(wavelength / 2.0).c_str());
}

std::string SegmentBeyondMethodText(std::span<const WireSegment> segments, double wavelength) {
  const auto beyondLength = [&](const WireSegment& s) {
    const double wavelengths = s.Length / wavelength;
    return !(wavelengths <= kLongestSensibleSegmentWavelengths && wavelengths >= kShortestSensibleSegmentWavelengths);
  };
  const auto beyondRadius = [&](const WireSegment& s) {
    return RadiusBeyondMethod(s.Radius, wavelength) || s.Length < kShortestSensibleSegmentRadii * std::fabs(s.Radius);
  };
  const auto beyond = std::find_if(segments.begin(), segments.end(),
                                   [&](const WireSegment& s) { return beyondLength(s) || beyondRadius(s); });
  if (beyond == segments.end()) return {};
  const double wavelengths = beyond->Length / wavelength;
  if (!std::isfinite(wavelengths)) return FormatText("Wire %d has segments of no finite length.", beyond->Wire);
  if (beyondLength(*beyond)) {
    const bool tooShort = wavelengths < kShortestSensibleSegmentWavelengths;
    return FormatText("Wire %d has segments %.3g wavelengths long; segments %s %g wavelengths are beyond the method.",
                      beyond->Wire, wavelengths, tooShort ? "shorter than" : "longer than",
                      tooShort ? kShortestSensibleSegmentWavelengths : kLongestSensibleSegmentWavelengths);
  }
  if (RadiusBeyondMethod(beyond->Radius, wavelength))
    return RadiusBeyondMethodText(beyond->Wire, beyond->Radius, wavelength);
  return FormatText(
      "Wire %d: R = %s m is %.3g times its segments' length; segments shorter than %g times the radius are beyond "
      "the method.",
      beyond->Wire, ShortestNumberText(beyond->Radius).c_str(), std::fabs(beyond->Radius) / beyond->Length,
      kShortestSensibleSegmentRadii);
}

std::string PatchLimitLine(std::string_view engine, std::span<const double> areas, double wavelength) {
  const double square = wavelength * wavelength;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const double size = areas[i] / square;
    if (size > kLargestPatchSquareWavelengths * (1.0 + kRounding))
      return std::string(engine) +
             FormatText(
                 " results are unreliable: patch %d has an area of %s square wavelengths; the limit is %g square "
                 "wavelength.",
                 static_cast<int>(i) + 1, Figure(size, kLargestPatchSquareWavelengths).c_str(),
                 kLargestPatchSquareWavelengths);
  }
  return {};
}

std::string PatchBeyondMethodText(std::span<const double> areas, double wavelength) {
  const double square = wavelength * wavelength;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const double size = areas[i] / square;
    if (size < kLargestSensiblePatchSquareWavelengths && size >= kSmallestSensiblePatchSquareWavelengths) continue;
    const int patch = static_cast<int>(i) + 1;
    if (!std::isfinite(size)) return FormatText("Patch %d has no finite area.", patch);
    const bool tooSmall = size < kSmallestSensiblePatchSquareWavelengths;
    return FormatText(
        "Patch %d has an area of %.3g square wavelengths; patches %s %g square wavelength%s are beyond "
        "the method.",
        patch, size, tooSmall ? "smaller than" : "of",
        tooSmall ? kSmallestSensiblePatchSquareWavelengths : kLargestSensiblePatchSquareWavelengths,
        tooSmall ? "s" : " or more");
  }
  return {};
}

}  // namespace vorlix
