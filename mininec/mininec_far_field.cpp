/*
 * Sums the solved pulse currents into a far-field vector for one direction. It adds an image term:
 * mirrored over perfect ground, or weighted by the reflection coefficients of the ground zone the
 * ray meets. The vector is then projected on the theta and phi directions and the powers are
 * turned into decibel gains. When there are zones, ComputeZoneImpedances must run before any
 * direction is computed, because the image term reads their SurfaceImpedance. ComputePatternSweep
 * shares the directions among threads and keeps the peak, the progress bar and the stop check on
 * the calling thread.
 */
#include "mininec/mininec_far_field.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "mininec/mininec_vector.h"
#include "platform/core/worker_pool.h"

namespace vorlix {

namespace {

constexpr float kDegree = 0.017453292519943295f;

// Field scale and gain normaliser of the method's far-field units.
constexpr float kFieldScale = 29.979221f;
constexpr float kGainScale = 0.016678f;

// A value that is not a number stays one, so the caller can refuse the pattern.
double GainDb(float x) {
  if (std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();
  // Example: x = 100 gives 20 dB; zero, or anything up to 1e-10, gives the floor of -101 dB
  // instead of minus infinity.
  return x > 1e-10f ? 10.0 * std::log10(static_cast<double>(x)) : -101.0;
}

// Returns the first zone, in stored order, whose Edge is at least r, or else the last zone.
// FarFieldDirection calls it only when Zones is not empty.
const GroundZone& ZoneAt(const MininecState& state, double r) {
  for (const GroundZone& zone : state.Zones) {
    if (r <= zone.Edge) return zone;
  }
  return state.Zones.back();
}

}  // namespace

ComplexF ComplexSqrtF(ComplexF z) {
  const float magnitude = std::abs(z);
  // Both branches below divide by 2r, so zero must return here.
  if (magnitude == 0.0f) return 0.0f;
  // Example: 3 + 4i gives r = 2 and the root 2 + i. For -4 the other branch is taken, which avoids
  // cancelling |z| against Re z, and the root is 2i.
  if (z.real() >= 0.0f) {
    const float r = std::sqrt((magnitude + z.real()) * 0.5f);
    return {r, z.imag() / (2.0f * r)};
  }
  const float r = std::sqrt((magnitude - z.real()) * 0.5f);
  return {std::fabs(z.imag()) / (2.0f * r), z.imag() < 0.0f ? -r : r};
}

void ComputeZoneImpedances(MininecState& state) {
  for (GroundZone& zone : state.Zones) {
    // Conductivity enters as a negative imaginary part. A zone with neither permittivity nor
    // conductivity makes the root 0 and the impedance infinite, so its gains are not finite and
    // AllFinite reports it.
    const ComplexF relative(static_cast<float>(zone.Permittivity),
                            -static_cast<float>(zone.Conductivity) / (kMininecTwoPi * state.Frequency * 8.85e-6f));
    zone.SurfaceImpedance = 1.0f / ComplexSqrtF(relative);
  }
}

FarFieldVector FarFieldDirection(const MininecState& state, float theta, float phi) {
  const float sinT = std::sin(theta);
  const float cosT = std::cos(theta);
  const float sinP = std::sin(phi);
  const float cosP = std::cos(phi);
  const Vec3F u = {sinT * cosP, sinT * sinP, cosT};
  const float k = state.k;
  FarFieldVector field;
  std::array<ComplexF, 3>& E = field.E;
  // Pass m = 1 sums the currents and m = -1 their images; the image pass exists only with ground.
  for (int m = 1; m >= -1; m -= 2) {
    if (m == -1 && !state.HasGround()) break;
    for (int i = 0; i < state.PulseCount(); ++i) {
      const PulseConnection& pulse = state.Pulses[static_cast<std::size_t>(i)];
      const bool atGround = pulse.AtGround();
      // A pulse at a ground junction has no image pass; the direct pass doubles its vertical part
      // instead.
      if (m == -1 && atGround) continue;
      const Vec3F centre = Narrowed(state.Point(state.CentrePoint(i)));
      const ComplexF current = state.Currents[static_cast<std::size_t>(i)];
      for (const int c : {pulse.C1, pulse.C2}) {
        const MininecWire& wire = state.Wire(std::abs(c));
        // q is k times half the segment length, negative for a negatively coded half; a
        // ground-junction pulse leaves that half out.
        const float q = (c < 0 ? -1.0f : 1.0f) * k * wire.S * 0.5f;
        if (q < 0.0f && atGround) continue;
        const Vec3F& d = wire.Direction;
        // Over perfect ground, the image's height flips sign in the phase and m flips its
        // horizontal parts, while its vertical part keeps its sign.
        if (m == 1 || state.Zones.empty()) {
          const float alpha = k * (centre[0] * u[0] + centre[1] * u[1] + static_cast<float>(m) * centre[2] * cosT);
          const ComplexF A = q * current * ComplexF(std::cos(alpha), std::sin(alpha));
          if (atGround) {
            E[2] += 2.0f * A * d[2];
          } else {
            E[0] += static_cast<float>(m) * A * d[0];
            E[1] += static_cast<float>(m) * A * d[1];
            E[2] += A * d[2];
          }
          continue;
        }
        // Image over ground zones: reflection coefficients of the zone the ray meets.
        const float rho = cosT != 0.0f ? centre[2] * sinT / cosT : 1e6f;
        const float rx = centre[0] + rho * cosP;
        const float ry = centre[1] + rho * sinP;
        const double r = state.GroundKind == 2 ? std::sqrt(static_cast<double>(rx) * rx + static_cast<double>(ry) * ry)
                                               : static_cast<double>(rx);
        const GroundZone& zone = ZoneAt(state, r);
        ComplexF Z = zone.SurfaceImpedance;
        // Inside the first zone, a radial screen's reactance is put in parallel with the soil's
        // impedance.
        if (state.RadialCount > 0 && r <= state.Zones.front().Edge) {
          const auto N = static_cast<float>(state.RadialCount);
          const float B = static_cast<float>(r) + N * state.RadialRadius;
          const ComplexF jX(0.0f, std::log(B / (N * state.RadialRadius)) * k * B / N);
          Z = Z * jX / (Z + jX);
        }
        const ComplexF W = ComplexSqrtF(1.0f - Z * Z * sinT * sinT);
        // These are the reflection coefficients for vertical and horizontal polarisation. With Z =
        // 0 both are 1, and the term becomes the perfect-ground image.
        const ComplexF Rv = (cosT - W * Z) / (cosT + W * Z);
        const ComplexF Rh = (W - Z * cosT) / (W + Z * cosT);
        // The image lies mirrored about the zone's surface at Height, which puts it at height
        // 2·Height - z.
        const float alpha =
            k * (centre[0] * u[0] + centre[1] * u[1] - cosT * (centre[2] - 2.0f * static_cast<float>(zone.Height)));
        const ComplexF A = q * current * ComplexF(std::cos(alpha), std::sin(alpha));
        const ComplexF Bv = Rv * A;
        const ComplexF C = (Rh - Rv) * A * (d[1] * cosP - d[0] * sinP);
        E[0] -= d[0] * Bv - sinP * C;
        E[1] -= d[1] * Bv + cosP * C;
        E[2] += d[2] * Bv;
      }
    }
  }
  return field;
}

bool AllFinite(const std::vector<PatternPoint>& points) {
  for (const PatternPoint& point : points) {
    if (!std::isfinite(point.GainH) || !std::isfinite(point.GainV) || !std::isfinite(point.GainTotal)) return false;
  }
  return true;
}

namespace {

// Directions per thread in one chunk of outer steps.
constexpr int kDirectionsPerThread = 16;

void FillPoint(const MininecState& state, float g, double phiDegrees, double thetaDegrees, PatternPoint& point) {
  const float phi = static_cast<float>(phiDegrees) * kDegree;
  const float sinP = std::sin(phi);
  const float cosP = std::cos(phi);
  const float theta = static_cast<float>(thetaDegrees) * kDegree;
  const float sinT = std::sin(theta);
  const float cosT = std::cos(theta);
  const FarFieldVector field = FarFieldDirection(state, theta, phi);
  const std::array<ComplexF, 3>& E = field.E;
  const ComplexF Etheta = kFieldScale * (E[0] * (cosT * cosP) + E[1] * (cosT * sinP) - E[2] * sinT);
  const ComplexF Ephi = kFieldScale * (-E[0] * sinP + E[1] * cosP);
  const float GV = g * std::norm(Etheta);
  const float GH = g * std::norm(Ephi);
  point.FirstAngle = thetaDegrees;
  point.Azimuth = phiDegrees;
  point.GainH = GainDb(GH);
  point.GainV = GainDb(GV);
  point.GainTotal = GainDb(GV + GH);
}

}  // namespace

bool ComputePatternSweep(const MininecState& state, const EngineHost& host, std::vector<PatternPoint>& points,
                         int& index, const PatternSweep& sweep, PeakGain& peak, bool withProgress, int threads) {
  const int outerCount = std::max(sweep.OuterCount, 1);
  const int innerCount = std::max(sweep.InnerCount, 1);
  const float g = kGainScale / state.InputPower;
  // Outer steps are computed in chunks of enough directions to keep the threads busy (one
  // step at a time on one thread); each direction is a task and a pure function of the
  // solved state, so the points are the same whatever the thread count. Only the calling
  // thread touches the host and the stop flag, after each chunk.
  const int chunk =
      threads <= 1 ? 1 : std::clamp((kDirectionsPerThread * threads + innerCount - 1) / innerCount, 1, outerCount);
  // Example: 4 threads and 10 inner steps give chunks of (64 + 9) / 10 = 7 outer steps; 91 inner
  // steps give chunks of 1, as does a single thread.
  for (int first = 0; first < outerCount; first += chunk) {
    const int last = std::min(first + chunk, outerCount);
    RunTasks(threads, (last - first) * innerCount, [&](int task) {
      // Tasks are numbered in point order, so each slot index + outer·innerCount + inner is
      // written by exactly one task.
      const int outer = first + task / innerCount, inner = task % innerCount;
      FillPoint(state, g, sweep.OuterStart + outer * sweep.OuterStep, sweep.InnerStart + inner * sweep.InnerStep,
                points[static_cast<std::size_t>(index + outer * innerCount + inner)]);
    });
    // The peak in point order, as a single thread would find it.
    for (int k = first * innerCount; k < last * innerCount; ++k) {
      const PatternPoint& point = points[static_cast<std::size_t>(index + k)];
      // Strictly greater keeps the first of equal peaks, and a NaN gain never replaces the peak.
      if (point.GainTotal > peak.Gain) {
        peak.Gain = point.GainTotal;
        peak.Angle = point.FirstAngle;
      }
    }
    // The bar and the stop token still once per outer step (the bar counts cuts).
    for (int outer = first; outer < last; ++outer) {
      if (withProgress) host.SetProgress(outer);
      // A stop returns before index moves; the chunk's points stay written.
      if (host.StopRequested()) return false;
    }
  }
  index += outerCount * innerCount;
  return true;
}

}  // namespace vorlix
