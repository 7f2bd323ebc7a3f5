#pragma once
// The segment lengths a method-of-moments result can be trusted with. Along a segment (a
// MININEC pulse) the current is taken as nearly constant, which needs segments no longer
// than a tenth of the wavelength at the calculation frequency; and the thin-wire kernel
// puts the current on the wire's axis and the field on its surface, which needs segments
// no shorter than twice the wire's radius (half the radius with NEC-2's extended kernel).
// A run beyond either limit still gives numbers, so both engines name the first wire that
// breaks one in a line after the impedances (and NEC-2 the first patch too large).
#include <span>
#include <string>
#include <string_view>

namespace vorlix {

// Beyond these a segment is outside any sense of either method, and a preparation refuses
// it: far longer than the wavelength, the current along it is no pulse of any shape; far
// shorter, its potential integrals are differences of equal numbers; and either way the
// integration of the fill would halve its steps to its limit for every element near it.
inline constexpr double kLongestSensibleSegmentWavelengths = 1000.0;
inline constexpr double kShortestSensibleSegmentWavelengths = 1e-6;
// A wire as thick as half a wavelength has no thin-wire current on its axis at all, and one
// far thicker than its segments are long is a stack of discs: the kernel's own limits
// (kShortestSegmentRadii, kShortestSegmentRadiiExtendedKernel) are warned of, these refused.
inline constexpr double kShortestSensibleSegmentRadii = 0.01;

inline constexpr double kLongestSegmentWavelengths = 0.1;
inline constexpr double kShortestSegmentRadii = 2.0;
inline constexpr double kShortestSegmentRadiiExtendedKernel = 0.5;

// One segment as an engine cuts a wire: the wire's number as the wire list shows it, and
// the segment's length and radius in metres.
struct WireSegment {
  int Wire = 0;
  double Length = 0.0;
  double Radius = 0.0;
};

// The line naming the first wire of segments (in their order) that has a segment beyond
// a limit at the wavelength (metres), with that wire's longest segment in wavelengths and
// its shortest in radii; empty when every segment is within both limits. engine names the
// engine whose results the line qualifies ("MININEC", "NEC-2").
std::string SegmentLimitLine(std::string_view engine, std::span<const WireSegment> segments, double wavelength,
                             bool extendedKernel);

// A wire as the model segments it, for MININEC's line: its length (m) and segment count (0
// when it has none of its own).
struct ModelWireSegments {
  int Wire = 0;  // as WireSegment::Wire
  double Length = 0.0;
  int Segments = 0;
};

// The settings of MININEC's own division of the wires (the model's DM1, EC and SC).
struct MininecDivision {
  int DM1 = 0;
  int EC = 0;
  double SC = 0.0;
};

// MININEC's SegmentLimitLine. Where MININEC's own division made the named wire's segments too
// short while the model's own segments of that wire are within the limit, the line goes on to
// say so, with the division's settings and, where one does, the DM1 that keeps the end
// segments long enough.
std::string MininecSegmentLimitLine(std::span<const WireSegment> segments, std::span<const ModelWireSegments> wires,
                                    double wavelength, const MininecDivision& division);

// The reason for refusing the first wire of segments (in their order) with a segment
// beyond the sensible lengths at the wavelength (metres), a length that is not a number
// included, or with a radius beyond the method (RadiusBeyondMethodText, or more than
// 1 / kShortestSensibleSegmentRadii segment lengths); empty when every segment is within
// them.
std::string SegmentBeyondMethodText(std::span<const WireSegment> segments, double wavelength);

// The reason for refusing wire (as the wire list numbers it) of radius (m) from half the
// wavelength (m) on, the radius as the model holds it, however large.
std::string RadiusBeyondMethodText(int wire, double radius, double wavelength);
// Whether a radius (m) is beyond the method at the wavelength (m): half of it or more.
bool RadiusBeyondMethod(double radius, double wavelength);

// A surface patch carries one constant current, which needs patches no larger than a
// small part of a square wavelength; one of a square wavelength or more holds a whole
// period of the current's phase, and one of no size has integrals of equal numbers.
inline constexpr double kLargestPatchSquareWavelengths = 0.04;
inline constexpr double kLargestSensiblePatchSquareWavelengths = 1.0;
inline constexpr double kSmallestSensiblePatchSquareWavelengths = 1e-12;

// The line naming the first of the patches (their areas in m², numbered from 1) larger than
// kLargestPatchSquareWavelengths at the wavelength (m), the engine's results it qualifies;
// empty when none is.
std::string PatchLimitLine(std::string_view engine, std::span<const double> areas, double wavelength);
// The reason for refusing the first patch whose area (m²) is beyond the sensible sizes at
// the wavelength (m), an area that is not a number included; empty when none is.
std::string PatchBeyondMethodText(std::span<const double> areas, double wavelength);

}  // namespace vorlix
