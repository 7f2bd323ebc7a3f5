/*
 * Computes the near field at grid points from the solved pulse currents. For the electric field,
 * each pulse adds a vector-potential term and a difference of scalar potentials taken a quarter
 * step either side of the point; its ground image adds the same terms with the opposite sign. The
 * magnetic field is the curl of the summed vector potential, taken by central differences.
 * NearFieldGrid walks z, then y, computes each row of x points as parallel tasks, then appends
 * three lines per point in x order. It needs the state's solved currents and input power.
 */
#include "mininec/mininec_near_field.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "mininec/mininec_kernel.h"
#include "mininec/mininec_vector.h"
#include "platform/core/number_text.h"
#include "platform/core/worker_pool.h"

namespace vorlix {

namespace {

// Converts peak amplitudes to RMS (1/sqrt 2); every value in the table is multiplied by it.
constexpr double kRms = 0.7071067811865476;
// 1/pi; together with the 0.25 in NearFieldGrid it forms the 1/(4 pi) of the magnetic scale.
constexpr double kInversePi = 0.3183098861837907;

// Evenly spaced grid values; a one-point axis keeps Step 0, so At(0) is Start.
struct Axis {
  double Start = 0.0;
  double Step = 0.0;
  int Count = 1;
  double At(int i) const { return Start + i * Step; }
};

// A stop of exactly 0 or a count below 1 gives one point at start. For example, start 0, stop 1
// and count 5 give Step 0.25 and the points 0, 0.25, 0.5, 0.75 and 1.
Axis MakeAxis(double start, double stop, int count) {
  Axis axis;
  axis.Start = start;
  axis.Count = (stop == 0.0 || count < 1) ? 1 : count;
  if (axis.Count > 1) axis.Step = (stop - start) / (axis.Count - 1);
  return axis;
}

// The potential integral over [t1, t2] of wire v seen from observation, with the source
// points mirrored in the ground for image < 0.
ComplexD NearPsi(const MininecState& state, int v, const Vec3F& observation, float t1, float t2, int image) {
  // The ends of the integration range at positions t1 and t2; for image -1 their z is negated so
  // that the mirrored source is integrated.
  Vec3D end1 = PointAtPosition(state, t1);
  Vec3D end2 = PointAtPosition(state, t2);
  end1[2] *= image;
  end2[2] *= image;
  // The kernel takes both ends relative to the observation point, in double.
  const Vec3D from = Widened(observation);
  return PsiIntegral(state, PotentialKind::Near, 0, 0, 1, v, Subtract(end1, from), Subtract(end2, from), t1, t2);
}

// Connection codes carry a direction in their sign; a code of 0 counts as positive.
float Sign(int c) { return c < 0 ? -1.0f : 1.0f; }

// The vector potential of pulse p (per unit current) at observation for one image sign.
std::array<ComplexF, 3> PulseVectorPotential(const MininecState& state, int p, const Vec3F& observation, int image) {
  // The pulse is half a segment on wire C1 before its centre and half a segment on wire C2 after
  // it. Each half's potential is weighted by the sign of its code and projected on its own wire's
  // direction.
  const PulseConnection& pulse = state.Pulses[static_cast<std::size_t>(p)];
  const int o = std::abs(pulse.C1);
  const int t = std::abs(pulse.C2);
  const float h = Sign(pulse.C1);
  const float m = Sign(pulse.C2);
  const auto c0 = static_cast<float>(state.CentrePoint(p));
  const ComplexF psiB = m * ComplexF(NearPsi(state, t, observation, c0, c0 + 0.5f, image));
  const ComplexF psiA = h * ComplexF(NearPsi(state, o, observation, c0 - 0.5f, c0, image));
  const Vec3F& dt = state.Wire(t).Direction;
  const Vec3F& dO = state.Wire(o).Direction;
  // At a ground junction the image half carries the vertical current of the real half.
  const float zB = pulse.AtGround() ? m : 1.0f;
  const float zA = pulse.AtGround() ? h : 1.0f;
  // Only z is multiplied by image here, and callers multiply the whole vector by image again. The
  // image therefore has x and y reversed and z unchanged.
  return {psiB * dt[0] + psiA * dO[0], psiB * dt[1] + psiA * dO[1],
          static_cast<float>(image) * (psiB * zB * dt[2] + psiA * zA * dO[2])};
}

// The direct term always runs. The image term runs only over ground and for a pulse not at a
// ground junction, whose image half is already inside its direct term.
template <typename PerImage>
void ForEachImage(const MininecState& state, int p, PerImage&& perImage) {
  perImage(1);
  if (state.HasGround() && !state.Pulses[static_cast<std::size_t>(p)].AtGround()) perImage(-1);
}

// The electric-field contribution along delta of pulse p per unit current.
ComplexF NearEPulse(const MininecState& state, int p, const Vec3F& delta, const Vec3F& observation) {
  // V projects the vector potential on delta. N differences the potentials of each half over a
  // full segment (c0 to c0 + 1 on C2, c0 - 1 to c0 on C1), seen from points ahead of and behind
  // the observation point, each divided by its wire's S.
  const PulseConnection& pulse = state.Pulses[static_cast<std::size_t>(p)];
  const int o = std::abs(pulse.C1);
  const int t = std::abs(pulse.C2);
  const auto c0 = static_cast<float>(state.CentrePoint(p));
  // With the delta of 2 S0 from ElectricField, these points lie 0.5 S0 either side, S0 apart in
  // all.
  const Vec3F forward = Add(observation, Scaled(delta, 0.25f));
  const Vec3F backward = Add(observation, Scaled(delta, -0.25f));
  ComplexF result = 0.0f;
  ForEachImage(state, p, [&](int image) {
    const std::array<ComplexF, 3> A = PulseVectorPotential(state, p, observation, image);
    const ComplexF V = state.kSquaredHalf * (delta[0] * A[0] + delta[1] * A[1] + delta[2] * A[2]);
    // Differences of potentials a small step apart: taken in double, like the matrix fill.
    const ComplexD s1 = NearPsi(state, t, forward, c0, c0 + 1.0f, image);
    const ComplexD s2 = NearPsi(state, t, backward, c0, c0 + 1.0f, image);
    const ComplexD s3 = NearPsi(state, o, forward, c0 - 1.0f, c0, image);
    const ComplexD s4 = NearPsi(state, o, backward, c0 - 1.0f, c0, image);
    const ComplexF N((s2 - s1) / static_cast<double>(state.Wire(t).S) +
                     (s3 - s4) / static_cast<double>(state.Wire(o).S));
    // Image terms enter with sign -1, as in VectorPotential.
    result += static_cast<float>(image) * (N + V);
  });
  return result;
}

// Sums each pulse's vector potential times its solved current.
std::array<ComplexF, 3> VectorPotential(const MininecState& state, const Vec3F& observation) {
  std::array<ComplexF, 3> sum = {};
  for (int p = 0; p < state.PulseCount(); ++p) {
    const ComplexF I = state.Currents[static_cast<std::size_t>(p)];
    ForEachImage(state, p, [&](int image) {
      const std::array<ComplexF, 3> A = PulseVectorPotential(state, p, observation, image);
      for (std::size_t c = 0; c < 3; ++c) sum[c] += static_cast<float>(image) * A[c] * I;
    });
  }
  return sum;
}

// One component per axis: delta of length 2 S0 along that axis, the pulse sums weighted by the
// currents, then scaled by -j M / S0.
std::array<ComplexF, 3> ElectricField(const MininecState& state, const Vec3F& observation) {
  std::array<ComplexF, 3> field = {};
  for (std::size_t c = 0; c < 3; ++c) {
    Vec3F delta = {};
    delta[c] = 2.0f * state.S0;
    ComplexF sum = 0.0f;
    for (int p = 0; p < state.PulseCount(); ++p) {
      sum += NearEPulse(state, p, delta, observation) * state.Currents[static_cast<std::size_t>(p)];
    }
    field[c] = ComplexF(0.0f, -state.M / state.S0) * sum;
  }
  return field;
}

// Six potential sums, at plus and minus S0/2 along each axis, so each difference spans S0.
// minus[a][c] is component c shifted along axis a.
std::array<ComplexF, 3> MagneticField(const MininecState& state, const Vec3F& observation) {
  std::array<std::array<ComplexF, 3>, 3> minus;
  std::array<std::array<ComplexF, 3>, 3> plus;
  for (std::size_t a = 0; a < 3; ++a) {
    Vec3F shift = {};
    shift[a] = 0.5f * state.S0;
    minus[a] = VectorPotential(state, Subtract(observation, shift));
    plus[a] = VectorPotential(state, Add(observation, shift));
  }
  // Curl by central differences; the step S0 is divided out by the scale.
  std::array<ComplexF, 3> H;
  H[0] = (plus[1][2] - minus[1][2]) - (plus[2][1] - minus[2][1]);
  H[1] = (minus[0][2] - plus[0][2]) + (plus[2][0] - minus[2][0]);
  H[2] = (plus[0][1] - minus[0][1]) - (plus[1][0] - minus[1][0]);
  return H;
}

// Adding 0.0 turns a negative zero into positive zero, so "-0.00e+00" is not printed. The phase is
// in degrees, and 0 when the magnitude is zero.
std::string TableLine(double x, double y, double z, char component, ComplexF value, double scale) {
  const double re = scale * static_cast<double>(value.real()) * kRms + 0.0;
  const double im = scale * static_cast<double>(value.imag()) * kRms + 0.0;
  const double magnitude = scale * static_cast<double>(std::abs(value)) * kRms;
  const double phase = magnitude == 0.0 ? 0.0 : std::atan2(im, re) * 57.29577951308232;
  return FormatText("%.3lf,%.3lf,%.3lf,%c,%.2le,%.2le,%.2le,%.1lf", x, y, z, component, re, im, magnitude, phase);
}

}  // namespace

// The currents were solved for the sources' own voltages; fields grow with current and power with
// its square. So scale = sqrt(requested / input power): 100 W requested over 25 W input gives 2.
// The magnetic scale further divides by S0 and 4 pi.
bool NearFieldGrid(const MininecState& state, const NearFieldRequest& request, TextLines& lines, const EngineHost& host,
                   int threads) {
  const Axis xs = MakeAxis(request.XStart, request.XStop, request.XCount);
  const Axis ys = MakeAxis(request.YStart, request.YStop, request.YCount);
  const Axis zs = MakeAxis(request.ZStart, request.ZStop, request.ZCount);
  const bool magnetic = request.Kind == kNearFieldMagnetic;
  double scale = std::sqrt(request.Power / static_cast<double>(state.InputPower));
  if (magnetic) scale = scale / static_cast<double>(state.S0) * 0.25 * kInversePi;
  // The fields of one row, each point a task: a pure function of the solved state.
  std::vector<std::array<ComplexF, 3>> row(static_cast<std::size_t>(xs.Count));
  for (int iz = 0; iz < zs.Count; ++iz) {
    for (int iy = 0; iy < ys.Count; ++iy) {
      const double y = ys.At(iy);
      const double z = zs.At(iz);
      RunTasks(threads, xs.Count, [&](int ix) {
        const Vec3F point = {static_cast<float>(xs.At(ix)), static_cast<float>(y), static_cast<float>(z)};
        row[static_cast<std::size_t>(ix)] = magnetic ? MagneticField(state, point) : ElectricField(state, point);
      });
      for (int ix = 0; ix < xs.Count; ++ix) {
        const double x = xs.At(ix);
        const std::array<ComplexF, 3>& field = row[static_cast<std::size_t>(ix)];
        lines.Add(TableLine(x, y, z, 'X', field[0], scale));
        lines.Add(TableLine(x, y, z, 'Y', field[1], scale));
        lines.Add(TableLine(x, y, z, 'Z', field[2], scale));
      }
      // Polled after a row's lines are added, so the table left behind on a stop holds only whole
      // rows.
      if (host.StopRequested()) return false;
    }
  }
  return true;
}

}  // namespace vorlix
