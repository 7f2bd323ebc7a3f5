#pragma once
// The far elements of a matrix row at once. Where all six potential integrals of an
// element (the two vector-potential halves seen from the observation pulse's centre, the
// two scalar-potential segments seen from the middle points after and before it) lie
// beyond kTwoPointBeyond, the element is the 2-point rule's sum of the kernel: computed
// here for every source pulse in loops over arrays that the compiler vectorises, the
// kernel's sine and cosine included. The same formula as the element-by-element fill for
// two pulses that are not one wire's pair (its relation 0); every other element is left
// to that fill.
#include <vector>

#include "mininec/mininec_state.h"

namespace vorlix {

// The source pulses of a fill, one array per quantity: the five points from the middle of
// the segment before the centre to the middle after it (point numbers c - 1 to c + 1 in
// halves), the segment lengths and kernel radii of the two halves' wires F and G, the signs and
// directions of the halves and the factors of the vertical parts at a ground junction.
struct FarSources {
  std::vector<double> X[5], Y[5], Z[5];
  std::vector<double> SF, SG;
  // The squared radius of a wire above the thin-wire threshold, 0 for a thin one.
  std::vector<double> KernelRadius2F, KernelRadius2G;
  std::vector<double> SignF, SignG, DirF[3], DirG[3], ZF, ZG;
  std::vector<unsigned char> AtGround;
};

FarSources MakeFarSources(const MininecState& state);

// One row's terms: index 0 the direct term, 1 the image term (with a ground); Far[m][k] is 1
// where Term holds the term of source k, else 0.
struct FarRow {
  std::vector<double> Re[2], Im[2];
  std::vector<unsigned char> Far[2];
};

// The terms of observation pulse i, whose pulse vector is T (the V term's weights).
void FillFarRow(const MininecState& state, const FarSources& sources, int i, const Vec3D& T, FarRow& row);

}  // namespace vorlix
