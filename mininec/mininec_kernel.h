#pragma once
// Potential integrals of the MININEC method: the integral of exp(-jkR)/R along a piece of
// a wire, seen from an observation point, with the reduced kernel for thick wires, the
// exact kernel near the source and closed forms for thin self terms.
//
// Integration intervals [t1, t2] and observation positions t0 are in point numbers
// (1-based; x.5 is the middle between points x and x + 1). m is the image sign: -1
// evaluates the image by mirroring the observation point in the ground plane.
//
// The integrals are carried in double precision from the point table on: the matrix takes
// differences of potentials seen from neighbouring points, which agree in their leading
// digits once segments are short. The constants and the matrix stay single precision.
#include "mininec/mininec_state.h"

namespace vorlix {

// Distance (in segment lengths, the D of PsiIntegral: the sum of the distances to the two
// ends over the segment length) beyond which the 2-point Gauss rule integrates. The matrix
// takes differences of potentials seen from points one segment apart; what is left of them
// after the static parts cancel shrinks like (k S)^2 as segments shorten, so the rule's
// error must stay well below that. Its relative error falls only like D^-4: from 10
// segments on it swamped the reactance of a half-wave dipole at 321 pulses and more, from
// 40 on it is below the discretisation's own change up to 641 pulses.
inline constexpr double kTwoPointBeyond = 40.0;
// Its node pair on [-1/2, 1/2] and their weight.
inline constexpr double kTwoPointNode = 0.28867513;
inline constexpr double kTwoPointWeight = 0.5;

enum class PotentialKind {
  Vector,  // half-segment integrals of the vector potential
  Scalar,  // whole-segment integrals of the scalar potential
  Near,    // near-field integrals: no closed forms, no exact kernel
};

// Adds the kernel at P1 + t (P2 - P1) (points relative to the observation point) to acc.
// E non-zero switches on the exact-kernel correction.
void MininecKernel(const MininecState& state, double a, double E, double t, ComplexD& acc, const Vec3D& P1,
                   const Vec3D& P2);

// The potential integral over [t1, t2] of wire v whose end points relative to the
// observation point are P1 and P2; i and k are the observation and source pulses.
ComplexD PsiIntegral(const MininecState& state, PotentialKind kind, int i, int k, int m, int v, Vec3D P1, Vec3D P2,
                     float t1, float t2);

// The same with the end points taken from the point table; the observation point's z is
// multiplied by m.
ComplexD PsiBetween(const MininecState& state, PotentialKind kind, int i, int k, int m, int v, Vec3D observation,
                    float t1, float t2);

// The position of point number t (whole or half).
Vec3D PointAtPosition(const MininecState& state, float t);

// Scalar-potential integral over [t1, t2] on wire v seen from the middle point t0 (x.5).
ComplexD ScalarPsi(const MininecState& state, int i, int k, int m, int v, float t0, float t1, float t2);

// Vector-potential integral over [t1, t2] on wire v seen from point t0.
ComplexD VectorPsi(const MininecState& state, int i, int k, int m, int v, float t0, float t1, float t2);

// 2 the same pulse, 1 two pulses lying wholly inside one wire, 0 otherwise.
int PulsePairRelation(const MininecState& state, int i, int k);

}  // namespace vorlix
