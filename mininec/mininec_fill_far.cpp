/*
 * Precomputes what the element formula reads from each source pulse, one array per quantity, so
 * the row loop runs over contiguous doubles. MakeFarSources builds these arrays once from a state
 * whose pulses and points are set, and FillFarRow then serves each observation row. A row gets a
 * direct pass and, with ground, an image pass that mirrors the observer in z. Each pass writes a
 * term and a far flag per source, and only flagged terms may be used.
 */
#include "mininec/mininec_fill_far.h"

#include <cmath>
#include <cstdlib>

#include "mininec/mininec_kernel.h"
#include "mininec/mininec_vector.h"
#include "numeric/sine_cosine.h"
#include "numeric/vector_width.h"

namespace vorlix {

namespace {

// Gives the sign of a connection code, applied to that half's terms.
double Sign(int c) { return c < 0 ? -1.0 : 1.0; }

struct Point3 {
  double x, y, z;
};

// An integral of the 2-point rule: its value and whether its segment is far enough for the
// rule (else the value is meaningless).
struct Integral {
  double re, im;
  bool far;
};

// The kernel at P1 + t (P2 - P1), added to (re, im) as MininecKernel adds it.
[[gnu::always_inline]] inline void AddKernel(double t, double p1x, double p1y, double p1z, double p2x, double p2y,
                                             double p2z, double a2, double k, double& re, double& im) {
  // Finds the node on the segment relative to the observer. Under the root, a2 is added to the
  // squared distance: a thick wire's squared radius, or 0 for a thin one.
  const double px = p1x + (p2x - p1x) * t, py = p1y + (p2y - p1y) * t, pz = p1z + (p2z - p1z) * t;
  const double r2 = px * px + py * py + pz * pz;
  const double r = std::sqrt(r2 + a2);
  double sine = 0.0, cosine = 0.0;
  SineCosine(k * r, sine, cosine);
  // Adds e^{-jkr}/r as its cosine over r and minus its sine over r.
  re += cosine / r;
  im += -sine / r;
}

// The kernel's integral over the segment from e1 to e2 (source points) seen from o, as
// PsiIntegral's 2-point branch computes it: the image swaps the ends.
template <bool kImage>
[[gnu::always_inline]] inline Integral TwoPoint(const Point3& o, const Point3& e1, const Point3& e2, double a2,
                                                double length, double s, double k) {
  // Swapping the ends maps node t to 1 - t. The image therefore adds the same two points in the
  // other order, as PsiIntegral does, which can change the last bit.
  const Point3& first = kImage ? e2 : e1;
  const Point3& second = kImage ? e1 : e2;
  const double p1x = first.x - o.x, p1y = first.y - o.y, p1z = first.z - o.z;
  const double p2x = second.x - o.x, p2y = second.y - o.y, p2z = second.z - o.z;
  // d sums the end distances in segment lengths: ends 3 m and 5 m away on a 1 m segment give d =
  // 8.
  const double d = (std::sqrt(p1x * p1x + p1y * p1y + p1z * p1z) + std::sqrt(p2x * p2x + p2y * p2y + p2z * p2z)) / s;
  double re = 0.0, im = 0.0;
  AddKernel(0.5 + kTwoPointNode, p1x, p1y, p1z, p2x, p2y, p2z, a2, k, re, im);
  AddKernel(0.5 - kTwoPointNode, p1x, p1y, p1z, p2x, p2y, p2z, a2, k, re, im);
  // Using & rather than && evaluates both tests without a branch, which keeps the loop below
  // vectorisable.
  const bool far = (d > kTwoPointBeyond) & (k * d * s <= 0.5 * kSineCosineLimit);
  return {(kTwoPointWeight * re + 0.0) * length, kTwoPointWeight * im * length, far};
}

// The observation points of a row for one image sign: the pulse's centre and the middle
// points after and before it, z times the sign.
struct Observer {
  Point3 centre, after, before;
};

template <bool kImage>
[[gnu::always_inline]] inline void FarTerms(const FarSources& s, const Observer& o, const Vec3D& t, double k,
                                            double k_squared_half, int n, double* re, double* im, unsigned char* far) {
  const double fm = kImage ? -1.0 : 1.0;
#pragma GCC ivdep
  for (int j = 0; j < n; ++j) {
    const Point3 p[5] = {{s.X[0][j], s.Y[0][j], s.Z[0][j]},
                         {s.X[1][j], s.Y[1][j], s.Z[1][j]},
                         {s.X[2][j], s.Y[2][j], s.Z[2][j]},
                         {s.X[3][j], s.Y[3][j], s.Z[3][j]},
                         {s.X[4][j], s.Y[4][j], s.Z[4][j]}};
    const double sf = s.SF[j], sg = s.SG[j];
    const double af2 = s.KernelRadius2F[j], ag2 = s.KernelRadius2G[j];
    // The vector potential's halves are integrated over half segments from the centre. The scalar
    // potential's integrals run over the whole segments on either side, seen from the after and
    // before points.
    const Integral psi_b = TwoPoint<kImage>(o.centre, p[2], p[3], ag2, 0.5 * sg, sg, k);
    const Integral psi_a = TwoPoint<kImage>(o.centre, p[1], p[2], af2, 0.5 * sf, sf, k);
    const Integral s1 = TwoPoint<kImage>(o.after, p[2], p[4], ag2, sg, sg, k);
    const Integral s2 = TwoPoint<kImage>(o.before, p[2], p[4], ag2, sg, sg, k);
    const Integral s3 = TwoPoint<kImage>(o.after, p[0], p[2], af2, sf, sf, k);
    const Integral s4 = TwoPoint<kImage>(o.before, p[0], p[2], af2, sf, sf, k);
    // The element's formula for a relation-0 pair (FillElement).
    const double a = s.SignG[j], b = s.SignF[j];
    const double bre = a * psi_b.re, bim = a * psi_b.im, are = b * psi_a.re, aim = b * psi_a.im;
    const double ax_re = bre * s.DirG[0][j] + are * s.DirF[0][j], ax_im = bim * s.DirG[0][j] + aim * s.DirF[0][j];
    const double ay_re = bre * s.DirG[1][j] + are * s.DirF[1][j], ay_im = bim * s.DirG[1][j] + aim * s.DirF[1][j];
    const double az_re = fm * (bre * s.ZG[j] * s.DirG[2][j] + are * s.ZF[j] * s.DirF[2][j]);
    const double az_im = fm * (bim * s.ZG[j] * s.DirG[2][j] + aim * s.ZF[j] * s.DirF[2][j]);
    // The vector potential is dotted with the observer's pulse vector T and scaled by k²/2.
    const double v_re = k_squared_half * (t[0] * ax_re + t[1] * ay_re + t[2] * az_re);
    const double v_im = k_squared_half * (t[0] * ax_im + t[1] * ay_im + t[2] * az_im);
    re[j] = fm * (v_re + (s2.re - s1.re) / sg + (s3.re - s4.re) / sf);
    im[j] = fm * (v_im + (s2.im - s1.im) / sg + (s3.im - s4.im) / sf);
    const bool all_far = psi_b.far & psi_a.far & s1.far & s2.far & s3.far & s4.far;
    // A ground-junction source has no image of its own, so its image term is never flagged and
    // stays with the element fill.
    far[j] = all_far & !(kImage & (s.AtGround[j] != 0)) ? 1 : 0;
  }
}

// Builds DirectTerms and ImageTerms, which FillFarRow calls, from FarTerms<false> and
// FarTerms<true>.
VORLIX_FOR_EACH_VECTOR_WIDTH(DirectTerms, FarTerms<false>,
                             (const FarSources& s, const Observer& o, const Vec3D& t, double k, double k_squared_half,
                              int n, double* re, double* im, unsigned char* far),
                             (s, o, t, k, k_squared_half, n, re, im, far))
VORLIX_FOR_EACH_VECTOR_WIDTH(ImageTerms, FarTerms<true>,
                             (const FarSources& s, const Observer& o, const Vec3D& t, double k, double k_squared_half,
                              int n, double* re, double* im, unsigned char* far),
                             (s, o, t, k, k_squared_half, n, re, im, far))

Point3 At(const Vec3D& v, double zSign) { return {v[0], v[1], v[2] * zSign}; }

}  // namespace

FarSources MakeFarSources(const MininecState& state) {
  const auto n = static_cast<std::size_t>(state.PulseCount());
  FarSources s;
  for (int p = 0; p < 5; ++p) {
    s.X[p].resize(n);
    s.Y[p].resize(n);
    s.Z[p].resize(n);
  }
  for (std::vector<double>* v : {&s.SF, &s.SG, &s.KernelRadius2F, &s.KernelRadius2G, &s.SignF, &s.SignG, &s.DirF[0],
                                 &s.DirF[1], &s.DirF[2], &s.DirG[0], &s.DirG[1], &s.DirG[2], &s.ZF, &s.ZG})
    v->resize(n);
  s.AtGround.resize(n);
  const double srm = state.SRM;
  for (std::size_t k = 0; k < n; ++k) {
    const PulseConnection& pulse = state.Pulses[k];
    const int c = state.CentrePoint(static_cast<int>(k));
    // Point c is the pulse's centre and c - 1 and c + 1 are its neighbours, with the middles
    // between them.
    const Vec3D points[5] = {state.Point(c - 1), Middle(state.Point(c - 1), state.Point(c)), state.Point(c),
                             Middle(state.Point(c), state.Point(c + 1)), state.Point(c + 1)};
    for (int p = 0; p < 5; ++p) {
      s.X[p][k] = points[p][0];
      s.Y[p][k] = points[p][1];
      s.Z[p][k] = points[p][2];
    }
    const MininecWire& wireF = state.Wire(std::abs(pulse.C1));
    const MininecWire& wireG = state.Wire(std::abs(pulse.C2));
    s.SF[k] = wireF.S;
    s.SG[k] = wireG.S;
    // The kernel takes the radius into the distance only for thick wires; r^2 + 0 is r^2.
    const double aF = wireF.a, aG = wireG.a;
    // Example: with SRM 0.001, a radius of 0.002 gives 4e-6, and a radius of 0.0005 gives 0.
    s.KernelRadius2F[k] = aF > srm ? aF * aF : 0.0;
    s.KernelRadius2G[k] = aG > srm ? aG * aG : 0.0;
    s.SignF[k] = Sign(pulse.C1);
    s.SignG[k] = Sign(pulse.C2);
    for (int d = 0; d < 3; ++d) {
      s.DirF[d][k] = wireF.Direction[static_cast<std::size_t>(d)];
      s.DirG[d][k] = wireG.Direction[static_cast<std::size_t>(d)];
    }
    // At a ground junction the vertical parts of the halves carry their signs; the pulse has
    // no image of its own.
    s.AtGround[k] = pulse.AtGround() ? 1 : 0;
    // These factors scale the z parts in FarTerms: 1 off ground, and the half's sign at a ground
    // junction.
    s.ZF[k] = pulse.AtGround() ? s.SignF[k] : 1.0;
    s.ZG[k] = pulse.AtGround() ? s.SignG[k] : 1.0;
  }
  return s;
}

// sources must come from MakeFarSources on this state. Each row vector is resized to the pulse
// count before the terms are written through data().
void FillFarRow(const MininecState& state, const FarSources& sources, int i, const Vec3D& T, FarRow& row) {
  const int n = state.PulseCount();
  const int t0 = state.CentrePoint(i);
  const double k = state.k, kSquaredHalf = state.kSquaredHalf;
  for (int image = 0; image < (state.HasGround() ? 2 : 1); ++image) {
    // Only the observer is mirrored; the sources stay as stored.
    const double zSign = image == 0 ? 1.0 : -1.0;
    const Observer o{At(state.Point(t0), zSign), At(Middle(state.Point(t0), state.Point(t0 + 1)), zSign),
                     At(Middle(state.Point(t0 - 1), state.Point(t0)), zSign)};
    row.Re[image].resize(static_cast<std::size_t>(n));
    row.Im[image].resize(static_cast<std::size_t>(n));
    row.Far[image].resize(static_cast<std::size_t>(n));
    (image == 0 ? DirectTerms : ImageTerms)(sources, o, T, k, kSquaredHalf, n, row.Re[image].data(),
                                            row.Im[image].data(), row.Far[image].data());
  }
}

}  // namespace vorlix
