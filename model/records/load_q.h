#pragma once
// How the quality factor Q of a load ties its loss resistance to its inductive reactance
// X: series kinds (RLC, RLC per metre) R = X / Q, parallel kinds R = X Q. The other kinds
// have no Q: R + jX keeps X in F2 and a conductivity load has no inductance.
#include <cstdint>
#include <numbers>

#include "model/records/antcard.h"

namespace vorlix {

enum class LoadQRule { None, Series, Parallel };

constexpr LoadQRule QRuleOfLoadType(std::int32_t type) {
  switch (type) {
    case LoadType::RlcSeries:
    case LoadType::RlcPerMetreSeries:
      return LoadQRule::Series;
    case LoadType::RlcParallel:
    case LoadType::RlcPerMetreParallel:
      return LoadQRule::Parallel;
    default:
      return LoadQRule::None;
  }
}

// The inductive reactance X (ohm) of an inductance (H) at a frequency (MHz).
constexpr double InductiveReactance(double mhz, double henries) { return 2.0 * std::numbers::pi * mhz * 1e6 * henries; }

// The loss resistance R a quality factor q ties to reactance x under a Series or Parallel rule.
constexpr double ResistanceFromQ(LoadQRule rule, double x, double q) {
  return rule == LoadQRule::Series ? x / q : q * x;
}

// The resistance (ohm, or ohm per metre) a load of the RLC kinds puts in its circuit at f
// MHz: its R, or with R = 0 the loss a positive Q ties to its coil. A parallel kind's R
// and Q describe one resistor across the elements, never a second loss in the coil.
constexpr double LoadResistance(const ANTCARD& load, double mhz) {
  const LoadQRule rule = QRuleOfLoadType(load.I1);
  if (load.F1 != 0.0 || !(load.F4 > 0.0) || rule == LoadQRule::None) return load.F1;
  return ResistanceFromQ(rule, InductiveReactance(mhz, load.F2), load.F4);
}

}  // namespace vorlix
