/*
 * Turns the solved pulse currents into results. ComputeSourceResults gives each enabled source its
 * impedance and SWR, and sums the input power into the state. StoreCurrents walks the wires in
 * order: it records the end-1 junction current, stores the pulse currents by slot, then stores the
 * end-2 pulse unless a junction with another wire claims it. Finally each stored magnitude takes
 * the sign of its dominant part. JunctionCurrent adds the end-pulse currents of other wires whose
 * codes name this wire.
 */
#include "mininec/mininec_results.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "mininec/mininec_log.h"
#include "model/results/input_power.h"
#include "model/results/swr.h"
#include "model/text/number_format.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

bool Finite(const ComplexF& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

// pulse is 1-based, while Currents is 0-based.
ComplexF CurrentOf(const MininecState& state, int pulse) { return state.Currents[static_cast<std::size_t>(pulse - 1)]; }

// Stores pulse (1-based) into its slot of the results store.
void StorePulse(const MininecState& state, CResult& results, int pulse) {
  // Slots beyond the store are dropped. MaxRe and MaxIm track the largest parts over every stored
  // pulse; LastPulse bounds FixCurrentSigns.
  const int slot = pulse - 1;
  if (slot < 0 || slot >= kCurrentStoreCapacity) return;
  const ComplexF I = CurrentOf(state, pulse);
  const auto index = static_cast<std::size_t>(slot);
  results.Magnitudes[index] = std::abs(I);
  std::uint8_t bits = 0;
  if (I.real() < 0.0f) bits |= kRealPartNegative;
  if (I.imag() < 0.0f) bits |= kImaginaryPartNegative;
  results.SignBits[index] = bits;
  results.MaxRe = std::max(results.MaxRe, static_cast<double>(std::fabs(I.real())));
  results.MaxIm = std::max(results.MaxIm, static_cast<double>(std::fabs(I.imag())));
  results.LastPulse = slot;
}

// Half-open, [p1, p2): the end pulse p2 goes through StoreEndCurrent.
void StoreWireCurrents(const MininecState& state, CResult& results, int p1, int p2) {
  for (int pulse = p1; pulse < p2; ++pulse) StorePulse(state, results, pulse);
}

// p2 is skipped when the wire's pulses were used up (p2 < p1), or when its end code names another
// wire that meets it there. A grounded wire (flag -1) over ground always stores p2.
void StoreEndCurrent(const MininecState& state, CResult& results, int w, int p1, int p2) {
  const MininecWire& wire = state.Wire(w);
  if (p2 == 0) return;
  if (!state.HasGround() || wire.GroundFlag != -1) {
    const int c2 = state.Pulses[static_cast<std::size_t>(p2 - 1)].C2;
    const JunctionFlow flow = JunctionCurrent(state, p2, w, c2, true);
    if (p2 < p1 || (c2 != w && flow.Met)) return;
  }
  StorePulse(state, results, p2);
}

// If MaxRe is 3 and MaxIm is 1, a current of -2 + 0.5j is stored as -2.06, its magnitude with the
// real part's sign.
void FixCurrentSigns(CResult& results) {
  const bool realDominates = results.MaxRe > results.MaxIm;
  const std::uint8_t bit = realDominates ? kRealPartNegative : kImaginaryPartNegative;
  for (int slot = 0; slot <= results.LastPulse && slot < kCurrentStoreCapacity; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (results.SignBits[index] & bit) results.Magnitudes[index] = -results.Magnitudes[index];
  }
}

}  // namespace

SourceResultsOutcome ComputeSourceResults(MininecState& state, const ANTDEF& model, CalcSummary& summary,
                                          CResult& results, const EngineHost& host) {
  // Power is 0.5 Re(V conj I); for example, V = 1 V and I = 0.02 A give 0.01 W.
  summary.Sources = {};
  float power = 0.0f;
  bool rowWritten = false;
  for (std::size_t s = 0; s < state.Sources.size(); ++s) {
    const MininecSource& source = state.Sources[s];
    if (!source.Enabled) continue;
    const ComplexF V(source.VRe, source.VIm);
    const ComplexF I = state.Currents[static_cast<std::size_t>(source.Pulse)];
    // An early return leaves the records already written and state.InputPower unchanged.
    if (I == ComplexF(0.0f) || !Finite(I)) return SourceResultsOutcome::NoImpedance;
    const ComplexF Z = V / I;
    if (!Finite(Z)) return SourceResultsOutcome::NoImpedance;
    power += 0.5f * (I.real() * V.real() + I.imag() * V.imag());
    SourceResult& record = summary.Sources[s];
    record.VRe = V.real();
    record.VIm = V.imag();
    record.IRe = I.real();
    record.IIm = I.imag();
    record.ZRe = Z.real();
    record.ZIm = Z.imag();
    record.Swr = ComputeSwr(Z.real(), Z.imag(), model.Env.Z0R, model.Env.Z0jX);
    record.Valid = 1;
    AddCalcLog(host, FormatText("Z%d = %s Ohm", static_cast<int>(s) + 1, FormatComplex(Z.real(), Z.imag()).c_str()));
    // Only the first enabled source writes the results row.
    if (!rowWritten) {
      results.WriteCurrentRow({state.Frequency, Z.real(), Z.imag(), static_cast<float>(record.Swr)});
      rowWritten = true;
    }
  }
  state.InputPower = power;
  return GainsCanBeComputed(power) ? SourceResultsOutcome::Done : SourceResultsOutcome::NoInputPower;
}

// The wire's own end pulse counts when its code names another wire. Other wires starting at this
// end subtract their current; those ending here add it.
JunctionFlow JunctionCurrent(const MininecState& state, int pulse, int w, int code, bool atEnd2) {
  JunctionFlow flow;
  if (code != w && code != 0) {
    flow.Met = true;
    if (pulse != 0) flow.Current = CurrentOf(state, pulse);
  }
  // Wires whose end meets this end: the same-named end has code -w, the other end +w.
  for (int v = 1; v <= state.WireCount(); ++v) {
    const MininecWire& other = state.Wire(v);
    // A wire with no pulses has no end pulse to read.
    if (v == w || other.FirstPulse == 0 || other.LastPulse == 0) continue;
    const int firstCode = state.Pulses[static_cast<std::size_t>(other.FirstPulse - 1)].C1;
    const int lastCode = state.Pulses[static_cast<std::size_t>(other.LastPulse - 1)].C2;
    if (!atEnd2) {
      if (firstCode == -w) {
        flow.Current -= CurrentOf(state, other.FirstPulse);
        flow.Met = true;
      } else if (lastCode == w) {
        flow.Current += CurrentOf(state, other.LastPulse);
        flow.Met = true;
      }
    } else {
      if (lastCode == -w) {
        flow.Current -= CurrentOf(state, other.LastPulse);
        flow.Met = true;
      } else if (firstCode == w) {
        flow.Current += CurrentOf(state, other.FirstPulse);
        flow.Met = true;
      }
    }
  }
  return flow;
}

void StoreCurrents(const MininecState& state, const ANTDEF& model, CResult& results) {
  ResetCurrentStore(results);
  for (int w = 1; w <= state.WireCount(); ++w) {
    const MininecWire& wire = state.Wire(w);
    int p1 = wire.FirstPulse;
    int p2 = wire.LastPulse;
    // A grounded wire over ground gets no end-1 junction record; p2 is raised to p1 so at least p1
    // is stored.
    if (state.HasGround() && wire.GroundFlag == -1) {
      if (p2 < p1) p2 = p1;
      StoreWireCurrents(state, results, p1, p2);
      StoreEndCurrent(state, results, w, p1, p2);
      continue;
    }
    // With no pulses, c1 is w, so only the neighbours' currents are summed.
    const int c1 = p1 != 0 ? state.Pulses[static_cast<std::size_t>(p1 - 1)].C1 : w;
    const JunctionFlow end1 = JunctionCurrent(state, p1, w, c1, false);
    RecordCurrentMagnitude(results, model, w - 1, end1.Current.real(), end1.Current.imag(), std::abs(end1.Current));
    if (p1 != 0) {
      // A first pulse shared at a junction is already in end1.Current, so it is not stored again.
      if (c1 != w && end1.Met) ++p1;
      StoreWireCurrents(state, results, p1, p2);
    }
    StoreEndCurrent(state, results, w, p1, p2);
  }
  // Runs last, because the dominant part is judged over every stored pulse.
  FixCurrentSigns(results);
  results.CurrentsPresent = 1;
}

}  // namespace vorlix
