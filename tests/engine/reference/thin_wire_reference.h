#pragma once
// An independent thin-wire solver, the reference the studies and tests hold both engines
// against: Galerkin's method with piecewise-linear (triangle) currents on straight segments
// and the reduced kernel exp(-jkR) / (4 pi R), R = sqrt(d^2 + a^2) with the source
// segment's radius a. Each triangle spans the two segments at a node: along a wire, at a
// junction of wire ends (one triangle from the first end to each other one) and, over perfect
// ground, at an end on the ground with its image. The feed is a delta gap at a node, a lumped
// load an impedance in series at a node; the mesh puts a node at each given place and cuts
// the wire between them into equal segments no longer than asked. The integrals are brute
// force: Gauss-Legendre on subintervals graded toward the places where the kernel is close
// to singular, with the static part 1/R of the inner integral taken in closed form on near
// segments. Nothing here comes from either engine.
#include <array>
#include <complex>
#include <vector>

namespace vorlix::test {

using Point3 = std::array<double, 3>;

struct ReferenceWire {
  Point3 a;
  Point3 b;
  double radius = 0.0;  // m
};

// A place on a wire: metres from its end a; over perfect ground a wire's end on the ground is
// a place too, the base of a triangle with its image.
struct WirePlace {
  int wire = 0;  // from 0
  double along = 0.0;
};

// A lumped load across a stretch of wire (its gap) centred on its place: the field across the
// gap is uniform, the load's voltage over the gap's length, and the voltage the impedance times
// the gap's mean current. A gap of 0 is a node's delta gap.
struct ReferenceLoad {
  WirePlace place;
  std::complex<double> impedance;  // ohm, at the problem's frequency
  double gap = 0.0;                // m
};

struct ReferenceProblem {
  std::vector<ReferenceWire> wires;
  bool perfect_ground = false;  // the plane z = 0
  double frequency = 0.0;       // Hz
  WirePlace feed;
  std::vector<ReferenceLoad> loads;
  double longest_segment = 0.0;  // m
};

// ohm: the feed's impedance, V / I at its node. NaN where the problem has no node at the feed.
std::complex<double> ReferenceImpedance(const ReferenceProblem& problem);

}  // namespace vorlix::test
