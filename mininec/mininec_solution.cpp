#include "mininec/mininec_solution.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <thread>
#include <vector>

#include "mininec/mininec_fill_far.h"
#include "mininec/mininec_kernel.h"
#include "mininec/mininec_loads.h"
#include "mininec/mininec_vector.h"
#include "numeric/dense_lu.h"
#include "platform/core/work_poll.h"
#include "platform/core/worker_pool.h"

namespace vorlix {

namespace {

float Sign(int c) { return c < 0 ? -1.0f : 1.0f; }

bool StopRequested(const EngineHost& host) { return host.StopRequested(); }

// Scalar potentials of a source pulse seen from the middle point after an observation
// pulse's centre: the next pulse on the same wire sees them from the middle point before
// its own centre, so they carry over to the next row. Index 0 direct, 1 image.
struct ScalarCarry {
  std::array<ComplexD, 2> OnG;  // over [c, c + 1] on wire G
  std::array<ComplexD, 2> OnF;  // over [c - 1, c] on wire F
  std::array<bool, 2> HasG = {false, false};
  std::array<bool, 2> HasF = {false, false};
};

// The terms of an element each pass of the fill computes: first the direct terms of pulse
// pairs inside one wire (relation 1 or 2), which the fill computes once for both of their
// mirrored elements; then all other terms: the direct terms of other pairs and every image
// term. A pass writes no element another row's task of that pass writes.
enum class FillPart { SameWireDirect, Rest };

// Terms of a row already computed in a row-wide pass (FillFarRow): used instead of the
// element's own computation.
struct ReadyTerms {
  const FarRow* Row = nullptr;
  bool Has(std::size_t image, int k) const {
    return Row != nullptr && !Row->Far[image].empty() && Row->Far[image][static_cast<std::size_t>(k)] != 0;
  }
};

// The terms of part of the element of observation pulse i and source pulse k, added into
// the matrix. The potentials and their differences are taken in double precision (see the
// kernel). previous holds what the row before left for this column when it is the pulse
// before on the same wire (else nothing); next receives what this row leaves for the next
// one. A carried potential is the very value the call would give, so the elements do not
// depend on which rows share a task.
void FillElement(MininecState& state, int i, int k, const Vec3D& T, const ScalarCarry* previous, ScalarCarry& next,
                 FillPart part, const ReadyTerms& ready) {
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
    const int relation = m == 1 ? PulsePairRelation(state, i, k) : 0;
    const bool sameWireDirect = relation != 0;
    if (sameWireDirect != (part == FillPart::SameWireDirect)) continue;
    const auto fm = static_cast<double>(m);
    const std::size_t image = m == 1 ? 0 : 1;
    ComplexD& element = state.At(i, k);
    if (ready.Has(image, k)) {
      element += ComplexD(ready.Row->Re[image][static_cast<std::size_t>(k)],
                          ready.Row->Im[image][static_cast<std::size_t>(k)]);
      continue;
    }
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
    element += term;
    // Two pulses inside one wire: the mirrored element has the same direct term.
    if (sameWireDirect) state.At(k, i) = element;
  }
}

// The pulse vector of observation pulse i: the weights of the vector potential's terms.
Vec3D PulseVector(const MininecState& state, int i) {
  const PulseConnection& pulse = state.Pulses[static_cast<std::size_t>(i)];
  const MininecWire& wireO = state.Wire(std::abs(pulse.C1));
  const MininecWire& wireL = state.Wire(std::abs(pulse.C2));
  Vec3F T = Add(Scaled(wireO.Direction, Sign(pulse.C1) * wireO.S), Scaled(wireL.Direction, Sign(pulse.C2) * wireL.S));
  if (pulse.AtGround()) T[2] = (wireO.Direction[2] + wireL.Direction[2]) * wireO.S;
  return Widened(T);
}

// Rows handed to one task: enough for the carried potentials to pay, small enough for the
// threads to share the rows evenly.
int RowsPerTask(int n, int threads) { return std::max(1, (n + 4 * threads - 1) / (4 * threads)); }

}  // namespace

SolveStep FillMatrix(MininecState& state, const EngineHost& host, int threads) {
  const int n = state.PulseCount();
  std::fill(state.Matrix.begin(), state.Matrix.end(), ComplexD(0.0));
  const int rowsPerTask = RowsPerTask(n, std::max(1, threads));
  const int tasks = (n + rowsPerTask - 1) / rowsPerTask;
  // Rows [first, last) of one task of a pass; the carried potentials live in the task.
  const auto fillRows = [&state, n](int first, int last, FillPart part, const FarSources* far, auto&& afterRow) {
    std::vector<ScalarCarry> carried(static_cast<std::size_t>(n)), carrying(static_cast<std::size_t>(n));
    FarRow farRow;
    for (int i = first; i < last; ++i) {
      const Vec3D T = PulseVector(state, i);
      if (far != nullptr) FillFarRow(state, *far, i, T, farRow);
      const ReadyTerms ready{far != nullptr ? &farRow : nullptr};
      // The pulse before on the same wire has its centre one point before this one.
      const bool continuesRow =
          i > first && state.PulseWire[static_cast<std::size_t>(i)] == state.PulseWire[static_cast<std::size_t>(i - 1)];
      // The first pass needs the sources of the same wire from the observation pulse on.
      for (int k = part == FillPart::SameWireDirect ? i : 0; k < n; ++k) {
        if (part == FillPart::SameWireDirect &&
            state.PulseWire[static_cast<std::size_t>(k)] != state.PulseWire[static_cast<std::size_t>(i)])
          continue;
        const auto uk = static_cast<std::size_t>(k);
        FillElement(state, i, k, T, continuesRow ? &carried[uk] : nullptr, carrying[uk], part, ready);
      }
      carried.swap(carrying);
      if (!afterRow(i)) return;
    }
  };
  // The bar counts the rows of the second pass, the bulk of the work. The first is short
  // unless one wire holds most pulses, when it is half the matrix: the calling thread reads the
  // stop token once per so many elements of its rows (row i has at most n - i), which a model
  // of a few hundred pulses never reaches.
  host.BeginPhase(ProgressPhase::Fill, n);
  const std::thread::id caller = std::this_thread::get_id();
  bool stopped = false;
  WorkPoll firstPass([&host] { return !StopRequested(host); }, std::size_t{1} << 18);
  RunTasksPolled(
      threads, tasks,
      [&](int task) {
        fillRows(task * rowsPerTask, std::min(n, (task + 1) * rowsPerTask), FillPart::SameWireDirect, nullptr,
                 [&](int i) {
                   if (std::this_thread::get_id() != caller) return true;
                   stopped = stopped || !firstPass.Spend(static_cast<std::size_t>(n - i));
                   return !stopped;
                 });
      },
      [&] { return !stopped; });
  if (stopped) return SolveStep::Stopped;
  // The rest, row by row with the stop token read after every row the calling thread
  // finishes.
  const FarSources far = MakeFarSources(state);
  std::atomic<int> rowsDone{0};
  RunTasksPolled(
      threads, tasks,
      [&](int task) {
        fillRows(task * rowsPerTask, std::min(n, (task + 1) * rowsPerTask), FillPart::Rest, &far, [&](int) {
          rowsDone.fetch_add(1, std::memory_order_relaxed);
          if (std::this_thread::get_id() != caller) return true;
          host.SetProgress(rowsDone.load(std::memory_order_relaxed));
          stopped = stopped || StopRequested(host);
          return !stopped;
        });
      },
      [&] { return !stopped; });
  return stopped ? SolveStep::Stopped : SolveStep::Done;
}

void AddLoadsToMatrix(MininecState& state) {
  const float omega = kMininecTwoPi * state.Frequency * 1e6f;
  for (const MininecLoad& load : state.Loads) {
    if (!load.HasImpedance || !load.Enabled) continue;
    const int p = load.Pulse - 1;
    const ComplexF Z = LoadImpedance(load, omega);
    const float g = (state.Pulses[static_cast<std::size_t>(p)].AtGround() ? 2.0f : 1.0f) / state.M;
    state.At(p, p) += ComplexD(g * Z.imag(), -g * Z.real()) * static_cast<double>(load.Segments);
  }
}

SolveStep FactorMatrix(MininecState& state, const EngineHost& host, int threads) {
  const int n = state.PulseCount();
  state.Pivots.assign(static_cast<std::size_t>(n), 0);
  host.BeginPhase(ProgressPhase::Factorisation, 0);  // the blocks of work have no count to show
  const LuResult result = LuFactor<double>(n, state.Matrix.data(), n, state.Pivots.data(), threads,
                                           [&host] { return !StopRequested(host); });
  if (result.outcome == LuOutcome::Stopped) return SolveStep::Stopped;
  if (result.outcome == LuOutcome::Singular) return SolveStep::Singular;
  return SolveStep::Done;
}

void SolveCurrents(MininecState& state) {
  const int n = state.PulseCount();
  std::vector<ComplexD> x(static_cast<std::size_t>(n), ComplexD(0.0));
  for (const MininecSource& source : state.Sources) {
    if (!source.Enabled) continue;
    const double g = (state.Pulses[static_cast<std::size_t>(source.Pulse)].AtGround() ? 2.0 : 1.0) / state.M;
    // Sources on one pulse drive one gap: their voltages add, as the power of each counts.
    x[static_cast<std::size_t>(source.Pulse)] += ComplexD(g * source.VIm, -g * source.VRe);
  }
  LuSolve<double>(n, state.Matrix.data(), n, state.Pivots.data(), x.data());
  state.Currents.assign(x.begin(), x.end());
  state.SolutionState = kSolutionSolved;
}

}  // namespace vorlix
