// Q, R and L/C values of series and parallel RLC loads at the calculation frequency.
// Every result is checked: a zero frequency, inductance or value never puts a NaN or an
// infinity into the load record.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/records/antdef.h"
#include "model/records/load_q.h"

namespace vorlix {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool ValidLoad(const ANTDEF& model, int i) { return i >= 0 && i < std::clamp<int>(model.LoadCount, 0, kLoadCapacity); }

}  // namespace

double ANTDEF::LoadQ(int i) {
  if (!ValidLoad(*this, i)) return 0.0;
  ANTCARD& load = Loads[static_cast<std::size_t>(i)];
  const LoadQRule rule = QRuleOfLoadType(load.I1);
  if (rule == LoadQRule::None) return load.F4;
  const double resistance = load.F1;
  double q = 500.0;
  if (resistance > 0.0) {
    const double x = InductiveReactance(CalcFrequency, load.F2);
    q = rule == LoadQRule::Series ? x / resistance : resistance / x;
  }
  if (!std::isfinite(q)) return load.F4;  // a parallel load without reactance has no Q
  load.F4 = q;
  return q;
}

double ANTDEF::LoadRFromQ(int i) {
  if (!ValidLoad(*this, i)) return 0.0;
  ANTCARD& load = Loads[static_cast<std::size_t>(i)];
  const double q = load.F4;
  const LoadQRule rule = QRuleOfLoadType(load.I1);
  if (!(q > 0.0) || rule == LoadQRule::None) return 0.0;
  const double x = InductiveReactance(CalcFrequency, load.F2);
  const double resistance = ResistanceFromQ(rule, x, q);
  if (!std::isfinite(resistance)) return 0.0;
  load.F1 = resistance;
  return resistance;
}

bool ANTDEF::SetLoadValue(int i, int which, double value, double& resonanceMHz, bool keepResonance, bool keepQ) {
  if (!ValidLoad(*this, i) || which < 1 || which > 4 || !std::isfinite(value)) return false;
  ANTCARD& load = Loads[static_cast<std::size_t>(i)];
  const ANTCARD before = load;
  double resonance = resonanceMHz;
  bool resonanceChanged = false;

  if (which == 1 || which == 2) {
    if (keepResonance) {
      // The partner element that resonates at f: 1e6 / (4 pi^2 f^2 value) in pF or uH.
      if (!(resonance > 0.0) || !(value > 0.0) || !std::isfinite(resonance)) return false;
      const double partner = 1e6 / (kTwoPi * kTwoPi * resonance * resonance * value);
      if (!std::isfinite(partner)) return false;
      if (which == 1) {
        load.F2 = value * 1e-6;
        load.F3 = partner * 1e-12;
      } else {
        load.F3 = value * 1e-12;
        load.F2 = partner * 1e-6;
      }
    } else if (which == 1) {
      load.F2 = value * 1e-6;
      if (value > 0.0 && load.F3 > 0.0) {
        resonance = 1e-6 / (kTwoPi * std::sqrt(value * load.F3) * 1e-3);
        resonanceChanged = true;
      }
    } else {
      load.F3 = value * 1e-12;
      if (value > 0.0 && load.F2 > 0.0) {
        resonance = 1.0 / (kTwoPi * std::sqrt(value * load.F2));
        resonanceChanged = true;
      }
    }
    if (keepQ) {
      LoadRFromQ(i);
    } else {
      LoadQ(i);
    }
  } else if (which == 3) {
    load.F1 = value;
    LoadQ(i);
  } else {
    load.F4 = value;
    LoadRFromQ(i);
  }

  if (!std::isfinite(load.F1) || !std::isfinite(load.F2) || !std::isfinite(load.F3) || !std::isfinite(load.F4) ||
      (resonanceChanged && !std::isfinite(resonance))) {
    load = before;
    return false;
  }
  resonanceMHz = resonance;
  return true;
}

}  // namespace vorlix
