// Wire geometry on the model's elements: coincident and connected wires, backup and
// restore of the edited wire, taper coverage, length and direction setters, captions.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <numbers>

#include "model/records/antdef.h"
#include "model/text/length_units.h"
#include "model/text/number_format.h"
#include "model/wires/coincident_wires.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// Clamps a stored count into 0..capacity, so a negative or oversized count never indexes past the
// fixed arrays.
int Used(std::int32_t count, int capacity) { return std::clamp<int>(count, 0, capacity); }

// Coordinates must be exactly equal, with no tolerance, so ends that differ only by rounding do
// not count as the same point.
bool SamePoint(double x1, double y1, double z1, double x2, double y2, double z2) {
  return x1 == x2 && y1 == y2 && z1 == z2;
}
bool End1Equals(const ANTCARD& a, double x, double y, double z) { return SamePoint(a.F1, a.F2, a.F3, x, y, z); }
bool End2Equals(const ANTCARD& a, double x, double y, double z) { return SamePoint(a.F4, a.F5, a.F6, x, y, z); }

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Ends of a wire placed from a keep point and the vector v from end 1 to end 2.
bool PlaceEnds(ANTCARD& wire, double vx, double vy, double vz, int mode) {
  // Works on local copies, so the wire is written only when the mode is known and all six new
  // coordinates are finite; otherwise it is left untouched and false is returned. For example,
  // keep-middle with ends (0,0,0) and (2,0,0) and v = (4,0,0) keeps the midpoint (1,0,0) and gives
  // ends (-1,0,0) and (3,0,0).
  double x1 = wire.F1, y1 = wire.F2, z1 = wire.F3, x2 = wire.F4, y2 = wire.F5, z2 = wire.F6;
  switch (mode) {
    case ANTDEF::kKeepEnd1:
      x2 = x1 + vx, y2 = y1 + vy, z2 = z1 + vz;
      break;
    case ANTDEF::kKeepEnd2:
      x1 = x2 - vx, y1 = y2 - vy, z1 = z2 - vz;
      break;
    case ANTDEF::kKeepMiddle: {
      const double mx = (x1 + x2) / 2.0, my = (y1 + y2) / 2.0, mz = (z1 + z2) / 2.0;
      x1 = mx - vx / 2.0, y1 = my - vy / 2.0, z1 = mz - vz / 2.0;
      x2 = mx + vx / 2.0, y2 = my + vy / 2.0, z2 = mz + vz / 2.0;
      break;
    }
    default:
      return false;
  }
  if (!AllFinite({x1, y1, z1, x2, y2, z2})) return false;
  wire.F1 = x1, wire.F2 = y1, wire.F3 = z1, wire.F4 = x2, wire.F5 = y2, wire.F6 = z2;
  return true;
}

// Truncates toward zero and clamps to ±1e15 before the cast, so a huge value cannot overflow long
// long, and NaN gives 0: 3.9 gives 3 and -2.7 gives -2.
long long WholePart(double value) {
  const double clamped = std::clamp(std::trunc(value), -1e15, 1e15);  // NaN stays NaN
  return std::isnan(clamped) ? 0 : static_cast<long long>(clamped);
}

}  // namespace

// Returns the index of the first other GW card that WiresInOnePlace reports as lying where wire i
// lies, or -1 when i is out of range, is not a GW card, or has no such partner.
int ANTDEF::FindCoincidentWire(int i) const {
  const int count = Used(ElementCount, kElementCapacity);
  if (i < 0 || i >= count) return -1;
  const ANTCARD& a = Elements[static_cast<std::size_t>(i)];
  if (a.Kind != CardKind::GW) return -1;
  // A negative radius names a taper wire set: no thickness to go by.
  const auto ends = [](const ANTCARD& w) {
    return WireEnds<std::array<double, 3>>{{w.F1, w.F2, w.F3}, {w.F4, w.F5, w.F6}, 0, std::max(w.F7, 0.0)};
  };
  for (int k = 0; k < count; ++k) {
    const ANTCARD& b = Elements[static_cast<std::size_t>(k)];
    if (k == i || b.Kind != CardKind::GW) continue;
    if (WiresInOnePlace(ends(a), ends(b))) return k;
  }
  return -1;
}

// Only GA, GH and GW cards count as wire-like; an out-of-range index gives false.
bool ANTDEF::IsWireLike(int i) const {
  if (i < 0 || i >= Used(ElementCount, kElementCapacity)) return false;
  const std::int32_t kind = Elements[static_cast<std::size_t>(i)].Kind;
  return kind == CardKind::GA || kind == CardKind::GH || kind == CardKind::GW;
}

bool ANTDEF::HasWireLike() const {
  for (int i = 0; i < Used(ElementCount, kElementCapacity); ++i)
    if (IsWireLike(i)) return true;
  return false;
}

double ANTDEF::WireLength(int i) const {
  if (i < 0 || i >= Used(ElementCount, kElementCapacity)) return 0.0;
  const ANTCARD& w = Elements[static_cast<std::size_t>(i)];
  // The nested hypot gives the 3D distance between F1..F3 and F4..F6 for any card kind: ends
  // (0,0,0) and (3,4,12) give 13.
  return std::hypot(std::hypot(w.F4 - w.F1, w.F5 - w.F2), w.F6 - w.F3);
}

// The GW caption is the tag padded to three digits and the length in the display unit, with two
// decimals for inches and three otherwise. The unit mark is added only for units from kUnitMetres
// to kUnitInches, so tag 7 reads "W007  L = " followed by the number.
std::string ANTDEF::CardCaption(const ANTCARD& element, const DisplayUnit& unit) {
  switch (element.Kind) {
    case CardKind::GW: {
      const int lengthUnit = unit.LengthUnit;
      const double length =
          std::hypot(std::hypot(element.F4 - element.F1, element.F5 - element.F2), element.F6 - element.F3);
      static constexpr const char* kUnitMarks[] = {"(m)", "(LW)", "'", "''"};
      const bool known = lengthUnit >= kUnitMetres && lengthUnit <= kUnitInches;
      const int digits = lengthUnit == kUnitInches ? 2 : 3;
      return FormatText("W%03d  L = ", element.I1) + FloatToTextDigits(MetresToUnits(length, unit), digits) +
             (known ? kUnitMarks[lengthUnit] : "");
    }
    case CardKind::GA:
      return FormatText("GA%d", element.I1);
    case CardKind::GH:
      return FormatText("GH%d", element.I1);
    case CardKind::GM:
      // The GM caption shows only the whole part of F7, taken through WholePart.
      return FormatText("GM from wire %lld", WholePart(element.F7));
    case CardKind::GR:
      return FormatText("GR Rotate%d", element.I2);
    case CardKind::GC:
      return "GC Taper - NEC";
    case CardKind::GX: {
      std::string caption = "GX Axe:";
      if ((element.I2 & 100) != 0) caption += " X,";
      if ((element.I2 & 10) != 0) caption += " Y,";
      if ((element.I2 & 1) != 0) caption += " Z";
      return caption;
    }
    case CardKind::SP: {
      // I2 from 0 to 3 picks a shape word; any other value gives plain "SP".
      static constexpr const char* kShapes[] = {" arbitare shape", " rectangular", " triangular", " quadrilateral"};
      return element.I2 >= 0 && element.I2 <= 3 ? std::string("SP") + kShapes[element.I2] : std::string("SP");
    }
    case CardKind::SM:
      return "SM";
    case CardKind::SC:
      return "SC";
    default:
      return "";
  }
}

// Clears the list first, so no stale entry survives even an early return. Entries are 1-based wire
// numbers: positive means joined to end 1 of wire a, negative to its end 2, and End tells which
// end of the other wire touches. Wire index 2 with its end 2 on a's end 2 gives {-3, 2}. When both
// ends of the other wire sit on the same point, only its end 1 is recorded.
int ANTDEF::FindConnections(int a) {
  ConnectionCount = 0;
  Connections.fill(WireConnection{});
  const int count = Used(ElementCount, kElementCapacity);
  if (count == 0 || a < 0 || a >= count || Elements[static_cast<std::size_t>(a)].Kind != CardKind::GW) return 0;
  const ANTCARD& wire = Elements[static_cast<std::size_t>(a)];
  const auto record = [this](std::int32_t w, std::int32_t end) {
    // Entries beyond kConnectionCapacity are dropped silently.
    if (ConnectionCount < kConnectionCapacity) Connections[static_cast<std::size_t>(ConnectionCount++)] = {w, end};
  };
  for (int i = 0; i < count && ConnectionCount < kConnectionCapacity; ++i) {
    const ANTCARD& other = Elements[static_cast<std::size_t>(i)];
    if (i == a || other.Kind != CardKind::GW) continue;
    if (End1Equals(other, wire.F1, wire.F2, wire.F3)) {
      record(i + 1, 1);
    } else if (End2Equals(other, wire.F1, wire.F2, wire.F3)) {
      record(i + 1, 2);
    }
    if (End1Equals(other, wire.F4, wire.F5, wire.F6)) {
      record(-(i + 1), 1);
    } else if (End2Equals(other, wire.F4, wire.F5, wire.F6)) {
      record(-(i + 1), 2);
    }
  }
  return ConnectionCount;
}

void ANTDEF::BackupWire(int a) {
  if (a < 0 || a >= Used(ElementCount, kElementCapacity)) return;
  WireBackup = Elements[static_cast<std::size_t>(a)];
}

// Writes the saved card back and then moves the ends in the current connection list onto it, so
// those neighbours return as well.
void ANTDEF::RestoreWire(int a) {
  if (a < 0 || a >= Used(ElementCount, kElementCapacity)) return;
  Elements[static_cast<std::size_t>(a)] = WireBackup;
  DragConnectedEnds(a);
}

// A positive Wire takes a's end 1 (F1..F3) and a negative one takes a's end 2 (F4..F6); End picks
// which end of the other wire moves. Empty slots, indices past the element count and wire a itself
// are skipped.
void ANTDEF::DragConnectedEnds(int a) {
  const int count = Used(ElementCount, kElementCapacity);
  if (a < 0 || a >= count) return;
  const ANTCARD& wire = Elements[static_cast<std::size_t>(a)];
  for (int c = 0; c < Used(ConnectionCount, kConnectionCapacity); ++c) {
    const WireConnection& connection = Connections[static_cast<std::size_t>(c)];
    const int index = std::abs(connection.Wire) - 1;
    if (connection.Wire == 0 || index >= count || index == a) continue;
    ANTCARD& other = Elements[static_cast<std::size_t>(index)];
    const double x = connection.Wire > 0 ? wire.F1 : wire.F4;
    const double y = connection.Wire > 0 ? wire.F2 : wire.F5;
    const double z = connection.Wire > 0 ? wire.F3 : wire.F6;
    if (connection.End == 1) {
      other.F1 = x, other.F2 = y, other.F3 = z;
    } else if (connection.End == 2) {
      other.F4 = x, other.F5 = y, other.F6 = z;
    }
  }
}

// Matches a taper set whose Id equals the radius exactly and returns the first one, or nullptr.
const TAPERSET* ANTDEF::FindTaperSet(double radius) const {
  for (int i = 0; i < Used(TaperSetCount, kTaperSetCapacity); ++i) {
    if (TaperSets[static_cast<std::size_t>(i)].Id == radius) return &TaperSets[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

// Applies only to negative radii. Lengths[0] is added once, and each later step is added times the
// factor while the sum stays below the wire length; a step equal to 99999.9 ends the list. For
// example, steps {1, 0.5, 0.5, 99999.9} in mode 0 on a 2.5 wire give 1, then 2; adding the next
// step would give 3, which is at least 2.5, so the result is 2.
double ANTDEF::TaperCoveredLength(int a) const {
  if (a < 0 || a >= Used(ElementCount, kElementCapacity)) return 0.0;
  const double radius = Elements[static_cast<std::size_t>(a)].F7;
  if (radius >= 0.0) return 0.0;
  const TAPERSET* set = FindTaperSet(radius);
  if (set == nullptr || set->Lengths[0] == 99999.9) return 0.0;
  const double length = WireLength(a);
  const double factor = (set->Mode == 0 || set->Mode == 2) ? 2.0 : 1.0;  // mirrored about the centre
  double sum = set->Lengths[0];
  for (int k = 1; k < kTaperStepCount; ++k) {
    const double step = set->Lengths[static_cast<std::size_t>(k)];
    if (step == 99999.9 || sum + factor * step >= length) break;
    sum += factor * step;
  }
  return sum;
}

// Keeps the wire's direction and scales its vector. Ends (0,0,0) and (3,4,0) set to length 10 with
// end 1 kept give scale 2 and end 2 at (6,8,0).
bool ANTDEF::SetWireLength(ANTCARD& wire, double length, int mode) {
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  const double dx = wire.F4 - wire.F1, dy = wire.F5 - wire.F2, dz = wire.F6 - wire.F3;
  const double now = std::hypot(std::hypot(dx, dy), dz);
  if (!(now > 0.0) || !std::isfinite(now)) return false;  // no direction to keep
  const double scale = length / now;
  return PlaceEnds(wire, dx * scale, dy * scale, dz * scale, mode);
}

// The zenith is measured from +Z and the azimuth from +X toward +Y. Length 2 at zenith 90 and
// azimuth 90 gives v of about (0,2,0).
bool ANTDEF::SetWirePolar(double length, ANTCARD& wire, double azimuthDeg, double zenithDeg, int mode) {
  if (!(length > 0.0) || !AllFinite({length, azimuthDeg, zenithDeg})) return false;
  constexpr double kDegree = std::numbers::pi / 180.0;
  const double az = azimuthDeg * kDegree, zen = zenithDeg * kDegree;
  return PlaceEnds(wire, length * std::sin(zen) * std::cos(az), length * std::sin(zen) * std::sin(az),
                   length * std::cos(zen), mode);
}

}  // namespace vorlix
