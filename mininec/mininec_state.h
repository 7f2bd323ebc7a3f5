#pragma once
// The working state of the MININEC engine shared by its phases: the constants of the run
// frequency, the ground, the geometry tables built from the calculation wires, the
// sources and loads, the impedance matrix and the solved pulse currents.
//
// Everything is single precision where the method is: lengths in metres as float,
// complex values as std::complex<float>. The point table and the impedance matrix are
// double: at fine segmentation the matrix holds differences of nearly equal potentials
// taken between points one short segment apart, and single precision left rounding noise
// of the size of the reactance in them. Pulses are numbered 0-based in the tables;
// wires 1-based (wire w lives at Wires[w - 1]); point numbers are 1-based and half
// numbers (x.5) denote the middle between points x and x + 1.
#include <array>
#include <complex>
#include <cstdint>
#include <vector>

#include "platform/core/large_block.h"

namespace vorlix {

using ComplexF = std::complex<float>;
using Vec3F = std::array<float, 3>;
using ComplexD = std::complex<double>;
using Vec3D = std::array<double, 3>;

inline constexpr float kMininecTwoPi = 6.283185307179586f;
inline constexpr float kMininecPi = 3.1415926535897932f;
inline constexpr int kMininecLoadOrderCapacity = 30;

// Solution states: nothing computed since the preparation, or the currents solved.
inline constexpr int kSolutionNone = 0;
inline constexpr int kSolutionSolved = 2;

// One calculation wire as the engine sees it.
struct MininecWire {
  float S = 0.0f;  // segment length
  float a = 0.0f;  // radius
  std::int32_t PulsesBefore = 0;
  std::int32_t PulsesUpTo = 0;  // pulses up to and including this wire
  Vec3F Direction = {};         // end 2 - end 1, normalised
  Vec3F End1 = {};
  Vec3F End2 = {};
  std::int32_t GroundFlag = 0;  // -1 end 1 on the ground, +1 end 2, 0 none
  std::int32_t FirstPulse = 0;  // 1-based; 0 when the wire has no pulse at that end
  std::int32_t LastPulse = 0;
  // Connection codes: 0 free, -w on the ground, -v meets the same-named end of wire v,
  // +v meets the other end of wire v.
  std::int32_t Code1 = 0;
  std::int32_t Code2 = 0;
  // Junction records for the near-term test: ends that meet share a value.
  std::int32_t Junction1 = 0;
  std::int32_t Junction2 = 0;
};

// The two half-segments of a pulse: signed wire numbers (a pulse inside wire w is {w, w}).
struct PulseConnection {
  std::int32_t C1 = 0;
  std::int32_t C2 = 0;
  bool AtGround() const { return C1 + C2 == 0; }
};

struct MininecSource {
  std::int32_t Pulse = 0;  // 0-based
  float VRe = 0.0f;
  float VIm = 0.0f;
  bool Enabled = false;
};

struct MininecLoad {
  bool HasImpedance = false;  // false: the load adds nothing to the matrix
  bool Enabled = false;
  std::int32_t Pulse = 0;     // 1-based
  std::int32_t Segments = 1;  // of a lumped load's range, on this pulse: each puts the load there once
  std::int32_t Order = 0;     // 0: fixed impedance (R, X); n >= 1: Laplace coefficients
  float R = 0.0f;
  float X = 0.0f;
  std::array<float, kMininecLoadOrderCapacity> Numerator = {};  // of s^r, s = j omega
  std::array<float, kMininecLoadOrderCapacity> Denominator = {};
};

// One zone of a real ground.
struct GroundZone {
  double Permittivity = 0.0;
  double Conductivity = 0.0;  // S/m
  double Edge = 0.0;          // m: x of a reflection point, or its distance with radials
  double Height = 0.0;        // m
  ComplexF SurfaceImpedance;  // 1 / sqrt(er - j sigma / (omega e0)), set before a pattern
};

struct MininecState {
  // Constants of the run frequency.
  float Frequency = 0.0f;  // MHz
  float Wavelength = 0.0f;
  float S0 = 0.0f;   // 0.001 wavelength: near-field step
  float M = 0.0f;    // 4.77783352 wavelength: scaling of the equations
  float SRM = 0.0f;  // 0.0001 wavelength: thin-wire threshold
  float k = 0.0f;    // wave number
  float kSquaredHalf = 0.0f;

  // Ground.
  int GroundSign = 1;  // +1 free space, -1 with an image
  int GroundKind = 1;  // 1 perfect or plain media, 2 with a radial screen
  std::vector<GroundZone> Zones;
  int RadialCount = 0;
  float RadialRadius = 0.0f;
  float AddedHeight = 0.0f;

  // Geometry.
  std::vector<MininecWire> Wires;
  std::vector<PulseConnection> Pulses;
  std::vector<std::int32_t> PulseWire;  // 1-based wire per pulse
  std::vector<Vec3D> Points;            // Points[n - 1] is point number n
  int PulseLimit = 0;

  std::vector<MininecSource> Sources;
  std::vector<MininecLoad> Loads;

  // Solution.
  // Pulses x pulses, column-major as the factorisation takes it (element (row, column) at
  // column * pulses + row); exists only during a run. Double precision: the matrix of a
  // resonant wire of a few hundred pulses has a condition number of millions, so rounding
  // its elements to float moved the reactance by an ohm and more.
  std::vector<ComplexD, LargeBlockAllocator<ComplexD>> Matrix;
  std::vector<std::int32_t> Pivots;  // from 0: the row exchanged with row j at step j
  std::vector<ComplexF> Currents;
  int SolutionState = kSolutionNone;
  float InputPower = 0.0f;

  int PulseCount() const { return static_cast<int>(Pulses.size()); }
  int WireCount() const { return static_cast<int>(Wires.size()); }
  bool HasGround() const { return GroundSign < 0; }
  const MininecWire& Wire(int w) const { return Wires[static_cast<std::size_t>(w - 1)]; }
  MininecWire& Wire(int w) { return Wires[static_cast<std::size_t>(w - 1)]; }
  // Point number n (1-based).
  const Vec3D& Point(int n) const { return Points[static_cast<std::size_t>(n - 1)]; }
  // Centre point number of pulse i (0-based).
  int CentrePoint(int i) const { return i + 2 * PulseWire[static_cast<std::size_t>(i)]; }
  ComplexD& At(int row, int column) {
    return Matrix[static_cast<std::size_t>(column) * Pulses.size() + static_cast<std::size_t>(row)];
  }

  // Sets the frequency constants (f in MHz; 0 counts as 299.8 MHz).
  void SetFrequency(float f);
};

}  // namespace vorlix
