// Loads of the half-wave dipole's decks (a 10.28 m wire of 21 segments at 14.15 MHz), each
// calculated by both engines through the engine interface as Start calculates them: a load
// on the feed segment lies in series with the source, so the impedance moves by the load's
// own circuit; a load along the wire adds its loss where the current flows.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/calculation_engine.h"
#include "tests/engine/deck_calls.h"

namespace vorlix::test {
namespace {

constexpr double kDipoleMHz = 14.15;
constexpr double kDipoleOmega = 2.0 * std::numbers::pi * kDipoleMHz * 1e6;
constexpr double kDipoleLength = 10.28;

// The input impedance of the dipole deck with the LD card given (none when empty), by one
// engine; `change` alters the model as the window would before Start.
std::complex<double> LoadedDipoleImpedance(const std::string& ld, EngineKind kind,
                                           const std::function<void(ANTDEF&)>& change = {}) {
  std::vector<std::string> cards = {"CM dipole", "CE", "GW 1 21 0 -5.14 10 0 5.14 10 0.001", "GE 0"};
  if (!ld.empty()) cards.push_back(ld);
  for (const char* card : {"EX 0 1 11 0 1 0", "FR 0 1 0 0 14.15 0", "EN"}) cards.emplace_back(card);
  const DeckModel deck(cards, change);
  EXPECT_TRUE(deck.ok);
  RecordedLines log;
  const EngineRun run = RunReadiedModel(*deck.model, *deck.real_wires, kind, &log);
  EXPECT_TRUE(run.refusal.empty()) << run.refusal;
  return run.z.empty() ? std::complex<double>{} : run.z.front();
}

TEST(DeckLoads, ALoadOnTheFeedSegmentAddsItsOwnCircuitInBothEngines) {
  const double r = 1000.0, l = 10e-6, c = 12.65e-12;
  const std::complex<double> coil(0.0, kDipoleOmega * l), capacitor(0.0, -1.0 / (kDipoleOmega * c));
  // The Load page keeps a parallel load's Q as R / X of the same resistor: the parallel
  // circuit has no further loss in its coil.
  const auto page_q = [](ANTDEF& model) { model.LoadQ(0); };
  struct Case {
    std::string name, ld;
    std::function<void(ANTDEF&)> change;
    std::complex<double> load;
  };
  const std::vector<Case> cases = {
      {"R alone", "LD 1 1 11 11 1000 0 0", {}, r},
      {"L alone", "LD 1 1 11 11 0 10e-6 0", {}, coil},
      {"C alone", "LD 1 1 11 11 0 0 12.65e-12", {}, capacitor},
      {"R, L and C in parallel",
       "LD 1 1 11 11 1000 10e-6 12.65e-12",
       {},
       1.0 / (1.0 / r + 1.0 / coil + 1.0 / capacitor)},
      {"R, L and C in parallel with the Load page's Q", "LD 1 1 11 11 1000 10e-6 12.65e-12", page_q,
       1.0 / (1.0 / r + 1.0 / coil + 1.0 / capacitor)},
      {"R, L and C in series with the Load page's Q", "LD 0 1 11 11 10 10e-6 12.65e-12", page_q,
       10.0 + coil + capacitor},
  };
  for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
    const std::complex<double> bare = LoadedDipoleImpedance("", kind);
    for (const Case& each : cases) {
      SCOPED_TRACE(each.name + " (" + EngineName(kind) + ")");
      const std::complex<double> loaded = LoadedDipoleImpedance(each.ld, kind, each.change);
      // The load's circuit to a part in a thousand of the impedance (MININEC's single
      // precision and NEC-2's segment of 0.5 m around the gap).
      EXPECT_NEAR(std::abs(loaded - bare - each.load), 0.0, 1e-3 * std::abs(loaded));
    }
  }
}

TEST(DeckLoads, ALoadAlongTheWireAddsItsLossInBothEngines) {
  // The current of a half-wave dipole is nearly cos(k z): a loss of R' per metre adds about
  // R' L / 2 at the feed. The wire's conductivity does the same with the real part of its
  // internal impedance, a little above the DC resistance 1 / (sigma pi a^2) where, as here,
  // the skin depth (1.34 mm) exceeds the radius (1 mm).
  const double per_metre = 10.0, dc = 1.0 / (1e4 * std::numbers::pi * 1e-3 * 1e-3);
  struct Case {
    std::string name, ld;
    double added, tolerance;  // ohm, relative
  };
  const std::vector<Case> cases = {
      {"10 Ohm per metre", "LD 2 1 0 0 10 0 0", per_metre * kDipoleLength / 2.0, 0.05},
      {"10 Ohm per metre on every wire (tag 0)", "LD 2 0 0 0 10 0 0", per_metre * kDipoleLength / 2.0, 0.05},
      {"a wire of 1e4 S/m", "LD 5 1 0 0 1e4", dc * kDipoleLength / 2.0, 0.1},
  };
  for (const Case& each : cases) {
    std::complex<double> impedance[2];
    for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
      SCOPED_TRACE(each.name + " (" + EngineName(kind) + ")");
      const std::complex<double> bare = LoadedDipoleImpedance("", kind);
      const std::complex<double> loaded = LoadedDipoleImpedance(each.ld, kind);
      EXPECT_NEAR(loaded.real() - bare.real(), each.added, each.tolerance * each.added);
      impedance[kind == EngineKind::Nec2 ? 1 : 0] = loaded;
    }
    // The two methods within 2 per cent of each other.
    EXPECT_LT(std::abs(impedance[0] - impedance[1]), 0.02 * std::abs(impedance[1])) << each.name;
  }
  // Half the wire loaded (segments 1 to 10 and the feed's half of 11 of 21 in the deck's
  // numbering) adds half the loss of the whole wire in either engine: the current is
  // symmetric.
  for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
    SCOPED_TRACE(EngineName(kind));
    const std::complex<double> bare = LoadedDipoleImpedance("", kind);
    const double whole = LoadedDipoleImpedance("LD 2 1 0 0 10 0 0", kind).real() - bare.real();
    const double lower = LoadedDipoleImpedance("LD 2 1 1 10 10 0 0", kind).real() - bare.real();
    const double upper = LoadedDipoleImpedance("LD 2 1 12 21 10 0 0", kind).real() - bare.real();
    EXPECT_NEAR(lower, upper, 1e-3 * whole);
    EXPECT_GT(lower, 0.4 * whole);
    EXPECT_LT(lower, 0.5 * whole);
  }
}

// A wire conductivity no run can use (one a file or a type change left in the load) is
// refused by both preparations naming the load, which greys Start with that reason: once
// NEC-2 ran and failed on the engine's own words, or MININEC on a matrix of infinities. The
// ends of the range run in both engines to finite impedances: 1e-4 S/m makes the 1 mm wire a
// resistor of 3.2 GOhm per metre, 1e12 S/m a conductor without loss.
TEST(DeckLoads, BothEnginesRefuseAWireConductivityOutsideTheRangeNamingTheLoad) {
  const struct {
    double conductivity;
    const char* text;
  } refused[] = {{0.0, "0"}, {-5.0, "-5"}, {1e308, "1e+308"}, {1e-300, "1e-300"}, {1.1e12, "1.1e+12"}, {9e-5, "9e-05"}};
  for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
    for (const auto& c : refused) {
      SCOPED_TRACE(std::string(EngineName(kind)) + " " + c.text);
      const DeckModel deck({"CM dipole", "CE", "GW 1 21 0 -5.14 10 0 5.14 10 0.001", "GE 0", "LD 5 1 0 0 1",
                            "EX 0 1 11 0 1 0", "FR 0 1 0 0 14.15 0", "EN"},
                           [&](ANTDEF& model) { model.Loads[0].F1 = c.conductivity; });  // no deck gives it
      const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(kind);
      const auto results = std::make_unique<CResult>();
      const PrepareOutcome prepared =
          engine->Prepare({deck.model.get(), deck.real_wires.get(), true, results.get(), {}}, {});
      EXPECT_FALSE(prepared.Ok);
      EXPECT_EQ(prepared.Refusal,
                "Load 1 (wire 1): a wire conductivity of " + std::string(c.text) + " S/m, outside 0.0001..1e+12 S/m");
    }
  }
  for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
    SCOPED_TRACE(EngineName(kind));
    const std::complex<double> bare = LoadedDipoleImpedance("", kind);
    const std::complex<double> resistive = LoadedDipoleImpedance("LD 5 1 0 0 1e-4", kind);
    const std::complex<double> perfect = LoadedDipoleImpedance("LD 5 1 0 0 1e12", kind);
    EXPECT_TRUE(std::isfinite(resistive.real()) && std::isfinite(resistive.imag()));
    EXPECT_GT(resistive.real(), 1e8);  // of the order of the feed's half metre of wire, 1.6 GOhm
    EXPECT_NEAR(std::abs(perfect - bare), 0.0, 1e-3 * std::abs(bare));
  }
}

}  // namespace
}  // namespace vorlix::test
