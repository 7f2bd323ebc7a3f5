#include "mininec/mininec_loads.h"

#include <algorithm>
#include <string>
#include <vector>

#include "mininec/mininec_distributed_loads.h"
#include "mininec/mininec_geometry.h"
#include "mininec/mininec_log.h"
#include "mininec/mininec_messages.h"
#include "model/records/load_q.h"
#include "model/wires/record_place.h"

namespace vorlix {

namespace {

// Series R-L-C: R is the given resistance; without one, a positive Q gives the coil's
// loss resistance omega L / Q.
void SeriesRlc(MininecLoad& load, const ANTCARD& card, float omega) {
  const auto R = static_cast<float>(card.F1);
  const auto L = static_cast<float>(card.F2);
  const auto C = static_cast<float>(card.F3);
  const auto Q = static_cast<float>(card.F4);
  float X = 0.0f;
  if (L != 0.0f) X = omega * L;
  load.R = R;
  if (R == 0.0f && Q > 0.0f) load.R = X / Q;
  if (C != 0.0f) X -= 1.0f / (omega * C);
  load.X = X;
  load.HasImpedance = true;
}

// Parallel R, L and C; an element that is not given is open. R is the resistor across the
// elements that the model's R or Q stands for (a parallel load's Q is R / X, not a second
// loss in the coil). The admittances are summed in double: near resonance the susceptances
// of L and C cancel to a few digits. A load with no element at all adds nothing.
void ParallelRlc(MininecLoad& load, const ANTCARD& card, float f, float omega) {
  const double R = static_cast<float>(LoadResistance(card, f));
  const double L = static_cast<float>(card.F2);
  const double C = static_cast<float>(card.F3);
  if (R == 0.0 && L == 0.0 && C == 0.0) return;
  const double w = omega;
  std::complex<double> Y = 0.0;
  if (R != 0.0) Y += 1.0 / R;
  if (L != 0.0) Y += 1.0 / std::complex<double>(0.0, w * L);
  if (C != 0.0) Y += std::complex<double>(0.0, w * C);
  if (Y == 0.0) {
    // A lossless tank at its resonance: an open.
    load.R = 3.4028235e38f;
    load.X = -3.4028235e38f;
  } else {
    const std::complex<double> Z = 1.0 / Y;
    load.R = static_cast<float>(Z.real());
    load.X = static_cast<float>(Z.imag());
  }
  load.HasImpedance = true;
}

void ValueTable(MininecLoad& load, const ANTCARD& card, const LoadValueTable& table) {
  if (card.I4 < 1) return;  // no coefficients: nothing to add
  load.Order = std::min(card.I4, kMininecLoadOrderCapacity);
  for (int r = 0; r < load.Order; ++r) {
    load.Numerator[static_cast<std::size_t>(r)] = static_cast<float>(table.FirstColumn[static_cast<std::size_t>(r)]);
    load.Denominator[static_cast<std::size_t>(r)] = static_cast<float>(table.SecondColumn[static_cast<std::size_t>(r)]);
  }
  load.HasImpedance = true;
}

}  // namespace

bool SetupLoads(MininecState& state, const ANTDEF& model, const CRealWires& realWires, const EngineHost& host,
                MininecRefusal* refusal) {
  state.Loads.clear();
  if (model.LoadsFlag == 0) return true;
  const float omega = kMininecTwoPi * state.Frequency * 1e6f;
  const auto refuse = [&](std::string line, int l) {
    AddCalcLog(host, line);
    if (refusal != nullptr) {
      *refusal = {MininecRefusalKind::LoadOffPulses, std::move(line)};
      refusal->Record = l;
    }
    return false;
  };
  for (int l = 0; l < model.LoadCount; ++l) {
    const ANTCARD& card = model.Loads[static_cast<std::size_t>(l)];
    if (IsDistributedLoadType(card.I1)) {
      if (card.Flag == 0) continue;
      const RecordPlace place = PlaceOf(realWires, LoadReference(card));
      if (!place.Found()) return refuse(std::string(MininecMessages[kMsgLoadPulse]), l);
      const DistributedLoad pulses = DistributedLoadPulses(state, model, card, place);
      if (!pulses.Fault.empty()) {
        AddCalcLog(host, pulses.Fault);
        if (refusal != nullptr) {
          *refusal = {MininecRefusalKind::LoadValue, pulses.Fault};
          refusal->Record = l;
        }
        return false;
      }
      state.Loads.insert(state.Loads.end(), pulses.Pulses.begin(), pulses.Pulses.end());
      continue;
    }
    MininecLoad load;
    load.Enabled = card.Flag != 0;
    switch (card.I1) {
      case LoadType::RlcSeries:
        SeriesRlc(load, card, omega);
        break;
      case LoadType::RlcParallel:
        ParallelRlc(load, card, state.Frequency, omega);
        break;
      case LoadType::ResistanceReactance:
        load.R = static_cast<float>(card.F1);
        load.X = static_cast<float>(card.F2);
        load.HasImpedance = true;
        break;
      case LoadType::ValueTable:
        ValueTable(load, card, model.LoadTables[static_cast<std::size_t>(l)]);
        break;
      default:
        break;  // a coax transformer is no load of the method
    }
    if (!load.HasImpedance || !load.Enabled) continue;
    // An active load must sit on pulses: each segment it covers on the pulse there (none
    // when its wire is not calculated or the segment lies off the wire). The segments one
    // pulse carries make one record, which counts them.
    const RecordPlace place = PlaceOf(realWires, LoadReference(card));
    if (!place.Found()) return refuse(std::string(MininecMessages[kMsgLoadPulse]), l);
    for (const SegmentSpan& span : place.Spans)
      for (const PulseRun& run : SegmentsToPulses(state, model, span.RealWire, span.First, span.Last)) {
        if (run.Pulse < 1 || run.Pulse > state.PulseCount())
          return refuse(std::string(MininecMessages[kMsgLoadPulse]), l);
        load.Pulse = run.Pulse;
        load.Segments = run.Segments;
        state.Loads.push_back(load);
      }
  }
  return true;
}

std::complex<float> LoadImpedance(const MininecLoad& load, float omega) {
  if (load.Order == 0) return {load.R, load.X};
  // Pairs are taken two at a time, so an odd order counts one more (zero) pair. Powers
  // of s overflow single precision from the fifth order on, so the sums run in double.
  const std::complex<double> s(0.0, static_cast<double>(omega));
  std::complex<double> power = 1.0;
  std::complex<double> N = 0.0;
  std::complex<double> D = 0.0;
  const int terms = 2 * ((load.Order + 1) / 2);
  for (int r = 0; r < terms; ++r) {
    if (r < load.Order) {
      N += static_cast<double>(load.Numerator[static_cast<std::size_t>(r)]) * power;
      D += static_cast<double>(load.Denominator[static_cast<std::size_t>(r)]) * power;
    }
    power *= s;
  }
  const std::complex<double> Z = N / D;
  return {static_cast<float>(Z.real()), static_cast<float>(Z.imag())};
}

}  // namespace vorlix
