#pragma once
// CWRED: the editable copy of one wire that the main window's wire page and the wire
// definition dialog work on, with the list of real-wire ends that touch it, so that
// moving an end of the edited wire drags the touching ends along. Its helpers set a wire
// from a length or from a length and two angles and read them back.
#include <array>
#include <cstdint>
#include <span>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"

namespace vorlix {

class CWRED {
 public:
  ANTCARD EditedWire;           // slot 0: the wire as currently edited
  ANTCARD LoadedWire;           // slot 1: the wire as loaded, returned to when an edit is cancelled
  ANTCARD ConnectPageWire;      // slot 2: reset image of the connect page
  std::int32_t WireIndex = -1;  // index of the edited wire among the real wires; -1 for none
  std::int32_t ConnectionCount = 0;
  // Wire: i + 1 when end 1 of the edited wire touches real wire i, -(i + 1) for its end 2;
  // End: the touched end of real wire i (1 or 2).
  std::array<WireConnection, kConnectionCapacity> Connections = {};

  void ClearConnections();
  // Records the ends of the first count real wires (other than n) that coincide exactly
  // with an end of real wire n; at most kConnectionCapacity entries.
  void FindConnectedWires(int n, int count, std::span<const REALWIRE> wires);
  // Copies the ends of real wire n onto the recorded touching ends.
  void MoveConnectedEnds(int n, int count, std::span<REALWIRE> wires) const;

  // As ANTDEF::SetWireLength and ANTDEF::SetWirePolar (ANTDEF::kKeepEnd1 ... kKeepMiddle).
  static bool SetWireLength(ANTCARD& wire, double length, int mode);
  static bool SetWirePolar(double length, ANTCARD& wire, double azimuthDeg, double zenithDeg, int mode);
  // Length, azimuth (from +X toward +Y) and zenith angle (from +Z) in degrees: the inverse
  // of SetWirePolar. A wire of zero length gives 0, 0, 0.
  static void WireLengthAzZenith(double& length, double& azimuthDeg, double& zenithDeg, const ANTCARD& wire);
  static double AngleDeg(double x, double y);                       // atan2(y, x) in degrees
  static bool PointsEqual(const WirePoint& a, const WirePoint& b);  // exact comparison
  // The first of the count real wires, other than skip, in one place with a wire from a to
  // b of that radius (model/wires/coincident_wires.h); -1 when none.
  static int FindCoincidentWire(int skip, int count, const WirePoint& a, const WirePoint& b, double radius,
                                std::span<const REALWIRE> wires);
  // The length the taper set of element i spans: the first step plus each further step
  // (twice for mirrored modes 0 and 2) up to the 99999.9 end mark; 0 without a set.
  static double TaperSetLength(const ANTDEF& model, int i);
};

}  // namespace vorlix
