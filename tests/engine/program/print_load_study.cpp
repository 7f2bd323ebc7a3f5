// Runs lumped loads on one segment through NEC-2, MININEC and the thin-wire reference
// (tests/engine/reference/) and prints a table: the case, NEC-2's segment, the load, the
// reference with the load across NEC-2's segment (NEC-2's own model of it) and with the load
// at a point (a delta gap), both on the finest mesh whose segments stay twice the radius or
// longer, and how far each engine lies from the point load; the load's weight in the
// impedance, NEC-2's estimate of the difference between the two loads and whether it notes it. The study behind NEC-2's
// note on a load the wire's thickness puts out of its reach (model/wires/high_impedance_loads.h).
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "deck_impedance.h"
#include "model/wires/high_impedance_loads.h"
#include "tests/engine/reference/deck_reference.h"

namespace {

using vorlix::EngineKind;
using Complex = std::complex<double>;

// A GW card.
std::string Wire(int tag, int count, double x1, double y1, double z1, double x2, double y2, double z2, double radius) {
  char line[200];
  std::snprintf(line, sizeof line, "GW %d %d %g %g %g %g %g %g %g", tag, count, x1, y1, z1, x2, y2, z2, radius);
  return line;
}

struct Case {
  std::string name;
  std::vector<std::string> deck;
  double segment = 0.0;    // m, the loaded segment's length
  double radius = 0.0;     // m
  bool on_source = false;  // the load on the fed segment
};

// The coil-loaded whip: 2.4 m over perfect ground, `per_half` segments a half, radius
// `radius`, a series coil of `microhenry` on segment `on` of wire `wire`, a top hat of four
// 0.6 m spokes, 7.1 MHz.
Case Whip(int per_half, double radius, double microhenry, int wire, int on) {
  Case c{
      "whip a=" + std::to_string(radius * 1000).substr(0, 3) + "mm " + std::to_string(static_cast<int>(microhenry)) +
          "uH w" + std::to_string(wire) + "s" + std::to_string(on) + " n=" + std::to_string(per_half),
      {"CM whip", "CE", Wire(1, per_half, 0, 0, 0, 0, 0, 1.2, radius), Wire(2, per_half, 0, 0, 1.2, 0, 0, 2.4, radius)},
      1.2 / per_half,
      radius,
      wire == 1 && on == 1};
  c.deck.push_back(Wire(3, 5, 0, 0, 2.4, 0.6, 0, 2.4, 0.002));
  c.deck.push_back(Wire(4, 5, 0, 0, 2.4, 0, 0.6, 2.4, 0.002));
  c.deck.push_back(Wire(5, 5, 0, 0, 2.4, -0.6, 0, 2.4, 0.002));
  c.deck.push_back(Wire(6, 5, 0, 0, 2.4, 0, -0.6, 2.4, 0.002));
  for (const char* card : {"GE 1", "GN 1", "EX 0 1 1 0 1 0"}) c.deck.push_back(card);
  c.deck.push_back("LD 0 " + std::to_string(wire) + " " + std::to_string(on) + " " + std::to_string(on) + " 0 " +
                   std::to_string(microhenry * 1e-6) + " 0");
  c.deck.push_back("FR 0 1 0 0 7.1 0");
  c.deck.push_back("EN");
  return c;
}

// A 16 m dipole at 14.2 MHz of `count` segments (odd), fed at its centre, with an
// impedance `load` ohm (LD 4) on segment `on` and, mirrored, on count + 1 - on.
Case Dipole(int count, double radius, Complex load, int on, const std::string& what) {
  Case c{what + " a=" + std::to_string(radius * 1000).substr(0, 3) + "mm n=" + std::to_string(count),
         {"CM dipole", "CE", Wire(1, count, -8, 0, 10, 8, 0, 10, radius), "GE 0",
          "EX 0 1 " + std::to_string(count / 2 + 1) + " 0 1 0"},
         16.0 / count,
         radius};
  for (const int segment : {on, count + 1 - on}) {
    char line[120];
    std::snprintf(line, sizeof line, "LD 4 1 %d %d %g %g", segment, segment, load.real(), load.imag());
    c.deck.push_back(line);
  }
  c.deck.push_back("FR 0 1 0 0 14.2 0");
  c.deck.push_back("EN");
  return c;
}

Complex Reference(const Case& c, bool across_segment) {
  vorlix::test::DeckProblem problem = vorlix::test::ReferenceProblemOfDeck(c.deck, 1.0);
  // The finest mesh a thin-wire kernel takes on this radius: segments of twice it or more,
  // and at most eight times finer than the deck's.
  const double longest = std::max(problem.problem.longest_segment / 8.0, 2.0 * c.radius);
  problem.problem.longest_segment = longest;
  for (auto& load : problem.problem.loads) load.gap = across_segment ? c.segment : 0.0;
  return vorlix::test::ReferenceImpedance(problem.problem);
}

// The deck with its loads one per cent larger in impedance.
std::vector<std::string> Larger(const std::vector<std::string>& deck) {
  std::vector<std::string> larger = deck;
  for (std::string& line : larger) {
    if (line.rfind("LD ", 0) != 0) continue;
    std::vector<double> v;
    char* end = nullptr;
    for (const char* at = line.c_str() + 3; *at; at = end) {
      const double x = std::strtod(at, &end);
      if (end == at) break;
      v.push_back(x);
    }
    // R and L (or X) up and C down by one per cent: the impedance of LD 0, 1 and 4 alike.
    char text[160];
    std::snprintf(text, sizeof text, "LD %g %g %g %g %g %g %g", v[0], v[1], v[2], v[3], v[4] * 1.01, v[5] * 1.01,
                  v[6] / 1.01);
    line = text;
  }
  return larger;
}

double Off(Complex z, Complex reference) { return 100.0 * std::abs(z - reference) / std::abs(reference); }

}  // namespace

int main() {
  std::vector<Case> cases;
  for (const double radius : {0.006, 0.002, 0.0006})
    for (const int per_half : {11, 23}) cases.push_back(Whip(per_half, radius, 30, 2, 1));
  cases.push_back(Whip(11, 0.006, 10, 2, 1));
  cases.push_back(Whip(11, 0.006, 30, 2, 6));
  cases.push_back(Whip(11, 0.006, 30, 1, 1));
  cases.push_back(Whip(11, 0.0006, 30, 1, 1));
  // Traps near their resonance: 4 uH with 31 pF (14.3 MHz), 2.5 m out on each side.
  const double omega = 2e6 * M_PI * 14.2;
  const Complex trap = 1.0 / (1.0 / Complex(0.0, omega * 4e-6) + Complex(0.0, omega * 31e-12));
  for (const double radius : {0.001, 0.01})
    for (const int count : {21, 63})
      cases.push_back(Dipole(count, radius, trap, count / 2 + 1 - count * 5 / 32, "traps"));
  for (const double radius : {0.001, 0.01})
    for (const int count : {21, 63})
      cases.push_back(Dipole(count, radius, Complex(0, 1000), count / 4, "1 kOhm coils"));
  for (const double radius : {0.001, 0.01})
    for (const int count : {21, 63}) cases.push_back(Dipole(count, radius, Complex(0, -1000), 1, "end -j1 kOhm"));
  std::printf("%-30s %6s %6s %6s  %18s  %18s  %18s  %18s  %6s %6s %6s  %s\n", "case", "seg", "weight", "est%", "NEC-2",
              "MININEC", "ref across seg", "ref at point", "NEC-2%", "MIN%", "seg%", "note");
  for (const Case& c : cases) {
    const Complex nec = DeckImpedance(c.deck, EngineKind::Nec2);
    const Complex mininec = DeckImpedance(c.deck, EngineKind::Mininec);
    const Complex across = Reference(c, true);
    const Complex point = Reference(c, false);
    const vorlix::test::DeckProblem problem = vorlix::test::ReferenceProblemOfDeck(c.deck, 1.0);
    const double wavelength = 299.792458e6 / problem.problem.frequency;
    // The load's weight in the impedance: how far the impedance moves, as a share of itself,
    // with the load one per cent larger (NEC-2 reads it from its currents).
    const double weight = std::abs(DeckImpedance(Larger(c.deck), EngineKind::Nec2) - nec) / (0.01 * std::abs(nec));
    vorlix::LoadSegment load;
    load.Length = c.segment;
    load.Radius = c.radius;
    load.Impedance = std::abs(problem.problem.loads.front().impedance);
    load.Weight = weight;
    load.OnSource = c.on_source;
    const double estimate = vorlix::LoadSpreadShare(load, wavelength);
    const bool noted =
        estimate > vorlix::kLoadSpreadShare ||
        load.Impedance > vorlix::kLoadShareOfSegmentScale * vorlix::SegmentLoadScale(c.segment, wavelength);
    std::printf(
        "%-30s %6.3f %6.2f %6.1f  %8.2f %+9.2fj  %8.2f %+9.2fj  %8.2f %+9.2fj  %8.2f %+9.2fj  %6.1f %6.1f %6.1f  %s\n",
        c.name.c_str(), c.segment, weight, 100.0 * estimate, nec.real(), nec.imag(), mininec.real(), mininec.imag(),
        across.real(), across.imag(), point.real(), point.imag(), Off(nec, point), Off(mininec, point),
        Off(across, point), noted ? "yes" : "-");
    std::fflush(stdout);
  }
  return 0;
}
