/*
 * Implements the CWRED members: the connection list that lets one real wire drag the ends touching
 * it, and static geometry helpers. FindConnectedWires matches positions exactly, so it must run
 * while the ends still coincide. After real wire n has moved, MoveConnectedEnds copies n's new
 * ends onto every recorded end. The length and polar setters pass through to ANTDEF, and
 * WireLengthAzZenith reads those quantities back.
 */
#include "model/editing/wire_editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "model/wires/coincident_wires.h"

namespace vorlix {

namespace {

// Clamping to the span size keeps every index below count within the span, even when count is
// negative or larger than the span.
int UsedCount(int count, std::size_t size) { return std::clamp<int>(count, 0, static_cast<int>(size)); }

}  // namespace

void CWRED::ClearConnections() {
  ConnectionCount = 0;
  // Emptied entries get Wire 0, which MoveConnectedEnds skips.
  Connections.fill(WireConnection{});
}

void CWRED::FindConnectedWires(int n, int count, std::span<const REALWIRE> wires) {
  ClearConnections();
  const int used = UsedCount(count, wires.size());
  if (n < 0 || n >= used) return;
  const WirePoint end1 = wires[static_cast<std::size_t>(n)].End1();
  const WirePoint end2 = wires[static_cast<std::size_t>(n)].End2();
  const auto record = [this](std::int32_t wire, std::int32_t end) {
    if (ConnectionCount < kConnectionCapacity) Connections[static_cast<std::size_t>(ConnectionCount++)] = {wire, end};
  };
  for (int i = 0; i < used && ConnectionCount < kConnectionCapacity; ++i) {
    if (i == n) continue;
    const REALWIRE& other = wires[static_cast<std::size_t>(i)];
    // For each end of wire n, End1 of the other wire is checked first, so that end records at most
    // one end of the other wire. One other wire can still give two entries, one for each end of n.
    if (PointsEqual(end1, other.End1())) {
      record(i + 1, 1);
    } else if (PointsEqual(end1, other.End2())) {
      record(i + 1, 2);
    }
    if (PointsEqual(end2, other.End1())) {
      // Example: end 2 of wire n lying on end 1 of real wire 4 is stored as {-5, 1}.
      record(-(i + 1), 1);
    } else if (PointsEqual(end2, other.End2())) {
      record(-(i + 1), 2);
    }
  }
}

void CWRED::MoveConnectedEnds(int n, int count, std::span<REALWIRE> wires) const {
  const int used = UsedCount(count, wires.size());
  if (n < 0 || n >= used) return;
  const REALWIRE& wire = wires[static_cast<std::size_t>(n)];
  for (int c = 0; c < std::clamp<int>(ConnectionCount, 0, kConnectionCapacity); ++c) {
    const WireConnection& connection = Connections[static_cast<std::size_t>(c)];
    const int index = std::abs(connection.Wire) - 1;
    // The check on index == n keeps wire n from overwriting its own ends.
    if (connection.Wire == 0 || index >= used || index == n) continue;
    // The sign of Wire says which end of n the touching end followed: positive copies end 1,
    // negative copies end 2.
    const WirePoint to = connection.Wire > 0 ? wire.End1() : wire.End2();
    REALWIRE& other = wires[static_cast<std::size_t>(index)];
    if (connection.End == 1) {
      other.X1 = to.X, other.Y1 = to.Y, other.Z1 = to.Z;
    } else if (connection.End == 2) {
      other.X2 = to.X, other.Y2 = to.Y, other.Z2 = to.Z;
    }
  }
}

bool CWRED::SetWireLength(ANTCARD& wire, double length, int mode) { return ANTDEF::SetWireLength(wire, length, mode); }

bool CWRED::SetWirePolar(double length, ANTCARD& wire, double azimuthDeg, double zenithDeg, int mode) {
  return ANTDEF::SetWirePolar(length, wire, azimuthDeg, zenithDeg, mode);
}

void CWRED::WireLengthAzZenith(double& length, double& azimuthDeg, double& zenithDeg, const ANTCARD& wire) {
  const double dx = wire.F4 - wire.F1, dy = wire.F5 - wire.F2, dz = wire.F6 - wire.F3;
  // For a wire from (0,0,0) to (1,1,0): horizontal and length are both √2, azimuth is atan2(1, 1)
  // = 45°, and zenith is atan2(√2, 0) = 90°.
  const double horizontal = std::hypot(dx, dy);
  length = std::hypot(horizontal, dz);
  azimuthDeg = AngleDeg(dx, dy);
  zenithDeg = AngleDeg(dz, horizontal);
}

double CWRED::AngleDeg(double x, double y) { return std::atan2(y, x) * 180.0 / std::numbers::pi; }

bool CWRED::PointsEqual(const WirePoint& a, const WirePoint& b) {
  return a.X - b.X == 0.0 && a.Y - b.Y == 0.0 && a.Z - b.Z == 0.0;
}

int CWRED::FindCoincidentWire(int skip, int count, const WirePoint& a, const WirePoint& b, double radius,
                              std::span<const REALWIRE> wires) {
  // A negative radius names a taper wire set: no thickness to go by.
  const auto ends = [](const WirePoint& p, const WirePoint& q, double r) {
    // Negative radii are clamped to 0, so a taper wire is compared as a thin line.
    return WireEnds<std::array<double, 3>>{{p.X, p.Y, p.Z}, {q.X, q.Y, q.Z}, 0, std::max(r, 0.0)};
  };
  const int used = UsedCount(count, wires.size());
  for (int i = 0; i < used; ++i) {
    if (i == skip) continue;
    const REALWIRE& wire = wires[static_cast<std::size_t>(i)];
    if (WiresInOnePlace(ends(a, b, radius), ends(wire.End1(), wire.End2(), wire.Radius))) return i;
  }
  return -1;
}

double CWRED::TaperSetLength(const ANTDEF& model, int i) {
  if (i < 0 || i >= model.UsedElementCount()) return 0.0;
  const double radius = model.Elements[static_cast<std::size_t>(i)].F7;
  if (radius >= 0.0) return 0.0;
  const TAPERSET* set = model.FindTaperSet(radius);
  // A set whose first length is already the end mark spans no length.
  if (set == nullptr || set->Lengths[0] == 99999.9) return 0.0;
  // Example: mode 0 with lengths 0.5, 0.2, 0.1 and then the end mark gives 0.5 + 2·0.2 + 2·0.1 =
  // 1.1.
  const double factor = (set->Mode == 0 || set->Mode == 2) ? 2.0 : 1.0;  // mirrored about the centre
  double sum = set->Lengths[0];
  for (int k = 1; k < kTaperStepCount; ++k) {
    const double step = set->Lengths[static_cast<std::size_t>(k)];
    if (step == 99999.9) break;
    sum += factor * step;
  }
  return sum;
}

}  // namespace vorlix
