#include "mininec/mininec_solution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "mininec/mininec_kernel.h"
#include "mininec/mininec_loads.h"
#include "mininec/mininec_stop.h"
#include "mininec/mininec_vector.h"

namespace vorlix {

namespace {

// Columns factored together before the rest of the matrix is updated.
constexpr std::size_t kPanelWidth = 32;

// row[m] -= u * source[m] for m in [from, to). Written out: the library's complex product
// checks for infinities at every call.
void SubtractMultiple(ComplexD* row, const ComplexD* source, ComplexD u, std::size_t from, std::size_t to) {
  const double ur = u.real();
  const double ui = u.imag();
  for (std::size_t m = from; m < to; ++m) {
    const double xr = source[m].real();
    const double xi = source[m].imag();
    row[m] = ComplexD(row[m].real() - (ur * xr - ui * xi), row[m].imag() - (ur * xi + ui * xr));
  }
}

float Sign(int c) { return c < 0 ? -1.0f : 1.0f; }

bool StopRequested(const EngineHost& host) {
  host.ProcessPendingMessages();
  return MininecCancelled;
}

// Scalar potentials of a source pulse seen from the middle point after an observation
// pulse's centre: the next pulse on the same wire sees them from the middle point before
// its own centre, so they carry over to the next row. Index 0 direct, 1 image.
struct ScalarCarry {
  std::array<ComplexD, 2> OnG;  // over [c, c + 1] on wire G
  std::array<ComplexD, 2> OnF;  // over [c - 1, c] on wire F
  std::array<bool, 2> HasG = {false, false};
  std::array<bool, 2> HasF = {false, false};
};

// The element of observation pulse i and source pulse k, added into the matrix. The
// potentials and their differences are taken in double precision (see the kernel).
// previous holds what the row before left for this column when it is the pulse before on
// the same wire (else nothing); next receives what this row leaves for the next one.
void FillElement(MininecState& state, int i, int k, const Vec3D& T, const ScalarCarry* previous, ScalarCarry& next) {
  next = ScalarCarry{};
  const PulseConnection& source = state.Pulses[static_cast<std::size_t>(k)];
  const int F = std::abs(source.C1);
  const int G = std::abs(source.C2);
  const double b = Sign(source.C1);
  const double a = Sign(source.C2);
  const MininecWire& wireF = state.Wire(F);
  const MininecWire& wireG = state.Wire(G);
  const double SF = wireF.S;
  const double SG = wireG.S;
  const auto t0 = static_cast<float>(state.CentrePoint(i));
  const auto c = static_cast<float>(state.CentrePoint(k));
  double z1 = 1.0;
  double z2 = 1.0;
  for (int m = 1; m >= -1; m -= 2) {
    if (m == -1 && !state.HasGround()) break;
    if (source.AtGround()) {
      // Its image half belongs to the pulse, so it has no image term of its own.
      if (m == -1) break;
      z1 = b;
      z2 = a;
    }
    // A direct term already copied from the symmetric element is not computed again.
    if (m == 1 && state.At(i, k) != 0.0) continue;
    const int relation = m == 1 ? PulsePairRelation(state, i, k) : 0;
    const auto fm = static_cast<double>(m);
    const std::size_t image = m == 1 ? 0 : 1;
    // The scalar potentials seen from the middle point before the centre: carried over
    // from the row before where it computed them, the same call otherwise.
    const auto behindOnG = [&] {
      if (previous != nullptr && previous->HasG[image]) return previous->OnG[image];
      return ScalarPsi(state, i, k, m, G, t0 - 0.5f, c, c + 1.0f);
    };
    const auto behindOnF = [&] {
      if (previous != nullptr && previous->HasF[image]) return previous->OnF[image];
      return ScalarPsi(state, i, k, m, F, t0 - 0.5f, c - 1.0f, c);
    };

    const ComplexD psiB = VectorPsi(state, i, k, m, G, t0, c, c + 0.5f);
    const ComplexD psiA = relation == 2 ? psiB : VectorPsi(state, i, k, m, F, t0, c - 0.5f, c);
    const Vec3D dG = Widened(wireG.Direction);
    const Vec3D dF = Widened(wireF.Direction);
    const ComplexD Ax = a * psiB * dG[0] + b * psiA * dF[0];
    const ComplexD Ay = a * psiB * dG[1] + b * psiA * dF[1];
    const ComplexD Az = fm * (a * psiB * z2 * dG[2] + b * psiA * z1 * dF[2]);
    const ComplexD V = static_cast<double>(state.kSquaredHalf) * (T[0] * Ax + T[1] * Ay + T[2] * Az);

    ComplexD term;
    if (relation == 2) {
      term = fm * (V + (2.0 * behindOnG() - 4.0 * psiB) / SF);
    } else {
      ComplexD s1;
      if (relation == 1) {
        s1 = psiA + psiB;
      } else {
        s1 = ScalarPsi(state, i, k, m, G, t0 + 0.5f, c, c + 1.0f);
        next.OnG[image] = s1;
        next.HasG[image] = true;
      }
      const ComplexD s2 = behindOnG();
      const ComplexD s3 = ScalarPsi(state, i, k, m, F, t0 + 0.5f, c - 1.0f, c);
      next.OnF[image] = s3;
      next.HasF[image] = true;
      const ComplexD s4 = relation == 1 ? s1 : behindOnF();
      term = fm * (V + (s2 - s1) / SG + (s3 - s4) / SF);
    }
    ComplexD& element = state.At(i, k);
    element += term;
    if (k >= i && relation != 0) state.At(k, i) = element;
  }
}

bool Finite(const ComplexD& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

}  // namespace

SolveStep FillMatrix(MininecState& state, const EngineHost& host) {
  const int n = state.PulseCount();
  std::fill(state.Matrix.begin(), state.Matrix.end(), ComplexD(0.0));
  std::vector<ScalarCarry> carried(static_cast<std::size_t>(n));
  std::vector<ScalarCarry> carrying(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const PulseConnection& pulse = state.Pulses[static_cast<std::size_t>(i)];
    const MininecWire& wireO = state.Wire(std::abs(pulse.C1));
    const MininecWire& wireL = state.Wire(std::abs(pulse.C2));
    Vec3F T = Add(Scaled(wireO.Direction, Sign(pulse.C1) * wireO.S), Scaled(wireL.Direction, Sign(pulse.C2) * wireL.S));
    if (pulse.AtGround()) T[2] = (wireO.Direction[2] + wireL.Direction[2]) * wireO.S;
    const Vec3D pulseVector = Widened(T);
    // The pulse before on the same wire has its centre one point before this one.
    const bool continuesRow =
        i > 0 && state.PulseWire[static_cast<std::size_t>(i)] == state.PulseWire[static_cast<std::size_t>(i - 1)];
    for (int k = 0; k < n; ++k) {
      const auto uk = static_cast<std::size_t>(k);
      FillElement(state, i, k, pulseVector, continuesRow ? &carried[uk] : nullptr, carrying[uk]);
    }
    carried.swap(carrying);
    if (StopRequested(host)) return SolveStep::Stopped;
  }
  return SolveStep::Done;
}

void AddLoadsToMatrix(MininecState& state) {
  const float omega = kMininecTwoPi * state.Frequency * 1e6f;
  for (const MininecLoad& load : state.Loads) {
    if (!load.HasImpedance || !load.Enabled) continue;
    const int p = load.Pulse - 1;
    const ComplexF Z = LoadImpedance(load, omega);
    const float g = (state.Pulses[static_cast<std::size_t>(p)].AtGround() ? 2.0f : 1.0f) / state.M;
    state.At(p, p) += ComplexD(g * Z.imag(), -g * Z.real());
  }
}

SolveStep FactorMatrix(MininecState& state, const EngineHost& host) {
  const int n = state.PulseCount();
  const auto un = static_cast<std::size_t>(n);
  state.Pivots.assign(un, 0);
  ComplexD* A = state.Matrix.data();
  // Blocked right-looking elimination: a panel of columns is factored with its row swaps
  // as in the plain method, then its rows of U and the trailing rows are updated a whole
  // panel at a time, so each trailing row is brought into cache once per panel instead of
  // once per column. The operations per element are those of the plain method.
  for (std::size_t j0 = 0; j0 + 1 < un; j0 += kPanelWidth) {
    const std::size_t j1 = std::min(j0 + kPanelWidth, un - 1);  // the panel's columns [j0, j1)
    for (std::size_t i = j0; i < j1; ++i) {
      std::size_t pivot = i;
      double largest = -1.0;
      for (std::size_t r = i; r < un; ++r) {
        const double size = std::norm(A[r * un + i]);
        if (size >= largest) {
          largest = size;
          pivot = r;
        }
      }
      if (pivot != i) std::swap_ranges(A + i * un, A + i * un + un, A + pivot * un);
      state.Pivots[i] = static_cast<std::int32_t>(pivot);
      const ComplexD diagonal = A[i * un + i];
      if (!Finite(diagonal) || diagonal == 0.0) return SolveStep::Singular;
      const ComplexD inverse = 1.0 / diagonal;
      for (std::size_t l = i + 1; l < un; ++l) {
        ComplexD* rowL = A + l * un;
        rowL[i] *= inverse;
        SubtractMultiple(rowL, A + i * un, rowL[i], i + 1, j1 + (j1 == un - 1 ? 1 : 0));
      }
      if (StopRequested(host)) return SolveStep::Stopped;
    }
    // The last column joins the final panel, so nothing is left to update after it.
    const std::size_t rest = j1 == un - 1 ? un : j1;
    if (rest == un) continue;
    // Rows of U right of the panel: forward substitution with the panel's unit lower part.
    for (std::size_t i = j0 + 1; i < j1; ++i)
      for (std::size_t k = j0; k < i; ++k) SubtractMultiple(A + i * un, A + k * un, A[i * un + k], rest, un);
    // Trailing rows: the whole panel's update while the row is in cache.
    for (std::size_t l = j1; l < un; ++l)
      for (std::size_t k = j0; k < j1; ++k) SubtractMultiple(A + l * un, A + k * un, A[l * un + k], rest, un);
  }
  if (n > 0) {
    state.Pivots[un - 1] = n - 1;
    const ComplexD last = A[(un - 1) * un + un - 1];
    if (!Finite(last) || last == 0.0) return SolveStep::Singular;
  }
  return SolveStep::Done;
}

void SolveCurrents(MininecState& state) {
  const auto un = static_cast<std::size_t>(state.PulseCount());
  std::vector<ComplexD> x(un, ComplexD(0.0));
  for (const MininecSource& source : state.Sources) {
    if (!source.Enabled) continue;
    const double g = (state.Pulses[static_cast<std::size_t>(source.Pulse)].AtGround() ? 2.0 : 1.0) / state.M;
    x[static_cast<std::size_t>(source.Pulse)] = ComplexD(g * source.VIm, -g * source.VRe);
  }
  const ComplexD* A = state.Matrix.data();
  for (std::size_t i = 0; i + 1 < un; ++i) {
    const auto pivot = static_cast<std::size_t>(state.Pivots[i]);
    if (pivot != i) std::swap(x[i], x[pivot]);
  }
  for (std::size_t i = 1; i < un; ++i) {
    ComplexD sum = x[i];
    for (std::size_t j = 0; j < i; ++j) sum -= A[i * un + j] * x[j];
    x[i] = sum;
  }
  for (std::size_t i = un; i-- > 0;) {
    ComplexD sum = x[i];
    for (std::size_t j = i + 1; j < un; ++j) sum -= A[i * un + j] * x[j];
    x[i] = sum / A[i * un + i];
  }
  state.Currents.assign(x.begin(), x.end());
  state.SolutionState = kSolutionSolved;
}

}  // namespace vorlix
