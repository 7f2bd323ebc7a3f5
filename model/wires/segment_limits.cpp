/*
 * Measures an engine's cut of the model against the segment and patch limits of the header. It
 * gives warning lines for runs that still give numbers (SegmentLimitLine, MininecSegmentLimitLine,
 * PatchLimitLine) and refusals for input beyond the method (SegmentBeyondMethodText,
 * RadiusBeyondMethodText, PatchBeyondMethodText). FirstWireBeyondLimits finds the first wire that
 * breaks a warning limit and gathers its extremes; SegmentLimitLine words them, and
 * MininecSegmentLimitLine runs the search again to add what MININEC's own division did. Warnings
 * allow a relative slack of kRounding, while refusals compare exactly, with tests that let NaN
 * fall outside.
 */
#include "model/wires/segment_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/records/segmentation_limits.h"
#include "model/text/number_format.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// A segment that meets a limit only to the rounding of its computation (MININEC cuts its
// wires in single precision) is within it.
constexpr double kRounding = 1e-6;

// The first wire of segments (in their order) with a segment beyond a limit, and its longest
// segment in wavelengths and shortest in radii beyond them; not Found when there is none.
struct WireBeyondLimits {
  bool Found = false;
  int Wire = 0;
  bool IsLong = false;
  bool IsShort = false;
  double Longest = 0.0;                                       // wavelengths
  // Starts at infinity so that the first too-short segment of the wire always sets it.
  double Shortest = std::numeric_limits<double>::infinity();  // radii
  double ShortestRadius = 0.0;                                // m, of the shortest segment
};

// Example: a 2 m wavelength makes a segment too long above 0.2 m (0.2000002 m with the slack), and
// a 1 mm radius with shortestRadii 2 makes one too short below 2 mm less the slack.
WireBeyondLimits FirstWireBeyondLimits(std::span<const WireSegment> segments, double wavelength, double shortestRadii) {
  const auto tooLong = [&](const WireSegment& s) {
    return s.Length > kLongestSegmentWavelengths * wavelength * (1.0 + kRounding);
  };
  const auto tooShort = [&](const WireSegment& s) { return s.Length < shortestRadii * s.Radius * (1.0 - kRounding); };
  // Only the wire of the first offending segment is reported; no later wire is named.
  const auto first =
      std::find_if(segments.begin(), segments.end(), [&](const WireSegment& s) { return tooLong(s) || tooShort(s); });
  WireBeyondLimits beyond;
  if (first == segments.end()) return beyond;
  // The wire's longest and shortest segments decide, wherever along it they lie.
  beyond.Found = true;
  beyond.Wire = first->Wire;
  for (const WireSegment& s : segments) {
    if (s.Wire != beyond.Wire) continue;
    if (tooLong(s)) {
      beyond.IsLong = true;
      beyond.Longest = std::max(beyond.Longest, s.Length / wavelength);
    }
    // The shortest ratio keeps its own radius, which MininecSegmentLimitLine needs to compute a
    // DM1.
    if (tooShort(s) && s.Length / s.Radius < beyond.Shortest) {
      beyond.IsShort = true;
      beyond.Shortest = s.Length / s.Radius;
      beyond.ShortestRadius = s.Radius;
    }
  }
  return beyond;
}

}  // namespace

std::string SegmentLimitLine(std::string_view engine, std::span<const WireSegment> segments, double wavelength,
                             bool extendedKernel) {
  // 0.5 radii with NEC-2's extended kernel, 2 otherwise.
  const double shortestRadii = extendedKernel ? kShortestSegmentRadiiExtendedKernel : kShortestSegmentRadii;
  const WireBeyondLimits beyond = FirstWireBeyondLimits(segments, wavelength, shortestRadii);
  if (!beyond.Found) return {};
  const std::string wavelengths = FigureBesideLimit(beyond.Longest, kLongestSegmentWavelengths);
  // The singular is used only when the figure prints as exactly 1.
  const std::string longText = "as long as " + wavelengths + (wavelengths == "1" ? " wavelength" : " wavelengths");
  const std::string shortText =
      FormatText("as short as %s times its radius", FigureBesideLimit(beyond.Shortest, shortestRadii).c_str());
  const std::string longLimit = FormatText("%g wavelength", kLongestSegmentWavelengths);
  const std::string shortLimit =
      FormatText("%g times the radius%s", shortestRadii, extendedKernel ? " with the extended kernel" : "");
  std::string line = std::string(engine) + FormatText(" results are unreliable: wire %d has segments ", beyond.Wire);
  // A wire breaking both limits names both; otherwise the line names only the limit it breaks.
  if (beyond.IsLong && beyond.IsShort)
    return line + longText + " and " + shortText + "; the limits are " + longLimit + " and " + shortLimit + ".";
  return line + (beyond.IsLong ? longText : shortText) + "; the limit is " + (beyond.IsLong ? longLimit : shortLimit) +
         ".";
}

std::string MininecSegmentLimitLine(std::span<const WireSegment> segments, std::span<const ModelWireSegments> wires,
                                    double wavelength, const MininecDivision& division) {
  // MININEC has no extended kernel, so the thin-wire limit holds.
  std::string line = SegmentLimitLine("MININEC", segments, wavelength, false);
  // The same search with the thin-wire limit finds the wire the line named, with its shortest
  // segment's radius.
  const WireBeyondLimits beyond = FirstWireBeyondLimits(segments, wavelength, kShortestSegmentRadii);
  // Only a too-short wire gets the further text.
  if (!beyond.IsShort) return line;
  const auto wire =
      std::find_if(wires.begin(), wires.end(), [&](const ModelWireSegments& w) { return w.Wire == beyond.Wire; });
  // The model's own segments as short, or none: the wire itself makes them.
  const double own = wire != wires.end() && wire->Segments > 0 ? wire->Length / wire->Segments : 0.0;
  // The negated test also returns on a NaN. Own segments of 10 mm on a 2 mm radius are 5 radii,
  // within the limit of 2, so the short segments are MININEC's.
  if (!(own >= kShortestSegmentRadii * beyond.ShortestRadius * (1.0 - kRounding))) return line;
  line += FormatText(
      " MININEC's own division near the wire's ends and junctions made them (DM1 = %d, EC = %d, SC = %s on the Calc "
      "page); the model's own segments of the wire are %s times its radius.",
      division.DM1, division.EC, ShortestNumberText(division.SC).c_str(),
      FormatText("%.3g", own / beyond.ShortestRadius).c_str());
  // The EC end segments are a wavelength / DM1 long, and one more segment shares their length
  // at an end that meets no wire before it: a DM1 up to this keeps even those long enough, on a
  // wire no shorter than one of them (a shorter one is cut in two whatever DM1 is).
  const double ec = std::max(division.EC, 1);
  // Example: EC 1, a 2 m wavelength and a 1 mm radius give floor(1 * 2 / (2 * 0.001 * 2)) = 500,
  // so end segments of 4 mm, 4 radii. An EC below 1 is taken as 1.
  const double dm1 = std::floor(ec * wavelength / (kShortestSegmentRadii * beyond.ShortestRadius * (ec + 1.0)));
  // The DM1 is offered only when DM1Allowed accepts it, when it is below the model's DM1, and when
  // the wire is at least one end segment long.
  if (DM1Allowed(dm1) && dm1 < division.DM1 && wire->Length >= wavelength / dm1)
    line += FormatText(" A DM1 of %d or less gives end segments long enough.", static_cast<int>(dm1));
  return line;
}

// fabs ignores the radius's sign, and the negated test makes a NaN radius beyond. At a 2 m
// wavelength a radius of 1 m is already beyond.
bool RadiusBeyondMethod(double radius, double wavelength) { return !(std::fabs(radius) < wavelength / 2.0); }

std::string RadiusBeyondMethodText(int wire, double radius, double wavelength) {
  return FormatText("Wire %d: R = %s m is not less than half the wavelength (%s m).", wire,
                    ShortestNumberText(radius).c_str(),
                    DigitsKept(wavelength / 2.0, FloatToText3(wavelength / 2.0)).c_str());
}

std::string SegmentBeyondMethodText(std::span<const WireSegment> segments, double wavelength) {
  const auto beyondLength = [&](const WireSegment& s) {
    const double wavelengths = s.Length / wavelength;
    // Sensible segments are 1e-6 to 1000 wavelengths, both bounds included; NaN falls outside.
    return !(wavelengths <= kLongestSensibleSegmentWavelengths && wavelengths >= kShortestSensibleSegmentWavelengths);
  };
  const auto beyondRadius = [&](const WireSegment& s) {
    return RadiusBeyondMethod(s.Radius, wavelength) || s.Length < kShortestSensibleSegmentRadii * std::fabs(s.Radius);
  };
  const auto beyond = std::find_if(segments.begin(), segments.end(),
                                   [&](const WireSegment& s) { return beyondLength(s) || beyondRadius(s); });
  if (beyond == segments.end()) return {};
  const double wavelengths = beyond->Length / wavelength;
  // A ratio that is not finite, from an infinite length or a zero wavelength, gets its own text,
  // since no figure can be printed.
  if (!std::isfinite(wavelengths)) return FormatText("Wire %d has segments of no finite length.", beyond->Wire);
  // When a segment breaks both, its length is reported rather than its radius.
  if (beyondLength(*beyond)) {
    const bool tooShort = wavelengths < kShortestSensibleSegmentWavelengths;
    return FormatText("Wire %d has segments %.3g wavelengths long; segments %s %g wavelengths are beyond the method.",
                      beyond->Wire, wavelengths, tooShort ? "shorter than" : "longer than",
                      tooShort ? kShortestSensibleSegmentWavelengths : kLongestSensibleSegmentWavelengths);
  }
  if (RadiusBeyondMethod(beyond->Radius, wavelength))
    return RadiusBeyondMethodText(beyond->Wire, beyond->Radius, wavelength);
  // The figure is radius over length: at a 10 m wavelength, a 0.01 m segment of radius 2 m prints
  // 200, beyond the 100 that 1 / kShortestSensibleSegmentRadii allows.
  return FormatText(
      "Wire %d: R = %s m is %.3g times its segments' length; segments shorter than %g times the radius are beyond "
      "the method.",
      beyond->Wire, ShortestNumberText(beyond->Radius).c_str(), std::fabs(beyond->Radius) / beyond->Length,
      kShortestSensibleSegmentRadii);
}

std::string PatchLimitLine(std::string_view engine, std::span<const double> areas, double wavelength) {
  const double square = wavelength * wavelength;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    // Example: at a 1 m wavelength a patch of 0.05 m² is 0.05 square wavelengths, above 0.04, so
    // it is named, with patches counted from 1.
    const double size = areas[i] / square;
    if (size > kLargestPatchSquareWavelengths * (1.0 + kRounding))
      return std::string(engine) +
             FormatText(
                 " results are unreliable: patch %d has an area of %s square wavelengths; the limit is %g square "
                 "wavelength.",
                 static_cast<int>(i) + 1, FigureBesideLimit(size, kLargestPatchSquareWavelengths).c_str(),
                 kLargestPatchSquareWavelengths);
  }
  return {};
}

std::string PatchBeyondMethodText(std::span<const double> areas, double wavelength) {
  const double square = wavelength * wavelength;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const double size = areas[i] / square;
    // Sizes from 1e-12 up to, but not including, 1 square wavelength pass; NaN fails both tests
    // and reaches the finite check.
    if (size < kLargestSensiblePatchSquareWavelengths && size >= kSmallestSensiblePatchSquareWavelengths) continue;
    const int patch = static_cast<int>(i) + 1;
    if (!std::isfinite(size)) return FormatText("Patch %d has no finite area.", patch);
    // The text reads as smaller than 1e-12 square wavelengths, or of 1 square wavelength or more.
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
