// Runs wires fed off their centre through MININEC, NEC-2 and the thin-wire reference
// (tests/engine/reference/) and prints a table: the case, the fed segment's centre and the
// place of MININEC's pulse for it (m along the wire), MININEC's own estimate of how far that
// shift moves the impedance (mininec/mininec_geometry.h, SourceShiftShare), both engines'
// impedances, the reference at the segment's centre and at MININEC's place on a mesh of
// segments of 5 cm, and how far MININEC lies from the reference at the segment's centre.
// The study behind MININEC's note on a source it feeds away from its segment's centre.
#include <cmath>
#include <complex>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "deck_impedance.h"
#include "mininec/mininec_engine.h"
#include "mininec/mininec_geometry.h"
#include "tests/engine/reference/deck_reference.h"

namespace {

using vorlix::EngineKind;
using Complex = std::complex<double>;

// A straight wire of `length` m at 10 m height in `count` segments, fed on segment `fed`, at
// 14.2 MHz.
std::vector<std::string> Deck(double length, int count, int fed) {
  char wire[160];
  std::snprintf(wire, sizeof wire, "GW 1 %d %g 0 10 %g 0 10 0.001", count, -length / 2, length / 2);
  return {"CM feed place", "CE", wire, "GE 0", "EX 0 1 " + std::to_string(fed) + " 0 1 0", "FR 0 1 0 0 14.2 0", "EN"};
}

// MININEC's place of the source, as its preparation puts it.
vorlix::RecordPulsePlace MininecPlace(const std::vector<std::string>& lines) {
  using namespace vorlix;
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  std::string comment;
  NecDeck deck;
  auto wires = std::make_unique<CRealWires>();
  const auto results = std::make_unique<CResult>();
  auto engine = std::make_unique<MininecEngine>();
  if (!ParseNecDeck(TextLines(lines), deck, "study.nec").ok ||
      !BuildFromNecCards(*model, deck, comment, "study.nec").ok ||
      !ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt).empty() ||
      !engine->Prepare(*model, *wires, kMaxPulseSetting, {}, *results))
    return {};
  const std::vector<RecordPulsePlace> places = RecordPulsePlaces(engine->State(), *engine->WorkingModel(), *wires);
  return places.empty() ? RecordPulsePlace{} : places.front();
}

Complex ReferenceAt(const std::vector<std::string>& deck, double along) {
  vorlix::test::DeckProblem problem = vorlix::test::ReferenceProblemOfDeck(deck, 1.0);
  problem.problem.longest_segment = 0.05;
  problem.problem.feed.along = along;
  return vorlix::test::ReferenceImpedance(problem.problem);
}

}  // namespace

int main() {
  std::printf("%-22s %6s %6s %6s  %18s  %18s  %18s  %18s  %6s %6s\n", "case", "centre", "pulse", "est%", "MININEC",
              "NEC-2", "ref at centre", "ref at pulse", "MIN%", "NEC%");
  struct Case {
    double length;
    int count;
    std::vector<int> fed;
  };
  const std::vector<Case> cases = {
      {10, 11, {1, 2, 3, 4, 6}},  {10, 33, {1, 2, 4, 5, 8, 17}}, {10, 99, {5, 14, 50}},   {10, 5, {1, 2, 3}},
      {21, 21, {1, 3, 6, 8, 11}}, {21, 63, {3, 9, 18, 24, 32}},  {30, 31, {2, 6, 11, 16}}};
  for (const Case& c : cases)
    for (const int fed : c.fed) {
      const std::vector<std::string> deck = Deck(c.length, c.count, fed);
      const vorlix::RecordPulsePlace place = MininecPlace(deck);
      const double wavelength = 299.792458 / 14.2;
      const Complex mininec = DeckImpedance(deck, EngineKind::Mininec);
      const Complex nec = DeckImpedance(deck, EngineKind::Nec2);
      const Complex at_centre = ReferenceAt(deck, place.Centre);
      const Complex at_pulse = ReferenceAt(deck, place.Along);
      char name[64];
      std::snprintf(name, sizeof name, "%g m /%d seg %d", c.length, c.count, fed);
      std::printf("%-22s %6.3f %6.3f %6.1f  %8.2f %+9.2fj  %8.2f %+9.2fj  %8.2f %+9.2fj  %8.2f %+9.2fj  %6.1f %6.1f\n",
                  name, place.Centre, place.Along, 100.0 * vorlix::SourceShiftShare(place, wavelength), mininec.real(),
                  mininec.imag(), nec.real(), nec.imag(), at_centre.real(), at_centre.imag(), at_pulse.real(),
                  at_pulse.imag(), 100.0 * std::abs(mininec - at_centre) / std::abs(at_centre),
                  100.0 * std::abs(nec - at_centre) / std::abs(at_centre));
      std::fflush(stdout);
    }
  return 0;
}
