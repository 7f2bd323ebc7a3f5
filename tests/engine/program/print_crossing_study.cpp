// Runs wires of which segments of different wires pass close to each other through NEC-2,
// MININEC and the thin-wire reference (tests/engine/reference/) and prints a table: the case,
// the closest distance of two such segments over the longer one's length, both engines'
// impedances, the reference's on a mesh finer than the deck's by the argument (4 if none),
// and how far each engine lies from it. The cases: the Sterba curtain with its crossed
// phasing wires 2 to 30 cm apart (its reference, for every cut, that of the deck's own
// segments refined), two parallel wires with their segments abreast or shifted by half a
// segment, and a wire crossing a fed dipole at its centre or off it at 90, 45 and 10 degrees.
// The study behind NEC-2's note on close segments of different wires
// (model/wires/close_segments.h).
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "deck_impedance.h"
#include "tests/engine/reference/deck_reference.h"

namespace {

using vorlix::EngineKind;
using Complex = std::complex<double>;

struct Case {
  std::string name;
  std::vector<std::string> deck;
  double ratio = 0.0;                   // the closest distance over the segment's length
  std::vector<std::string> geometry{};  // the same wires at the coarsest cut, for the reference
};

std::string Card(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char line[200];
  std::snprintf(line, sizeof line, format, a, b, c, d);
  return line;
}

// The Sterba curtain with its crossed phasing wires `gap` m apart at their middles, every
// wire's segment count times `cut`.
Case Sterba(double gap, int cut) {
  const double x[4] = {-15.9841, -5.42804, 5.12804, 15.6841};
  Case c{"Sterba " + std::to_string(static_cast<int>(std::lround(gap * 100))) + " cm x" + std::to_string(cut),
         {"CM Sterba", "CE"},
         gap / (0.5 / cut)};
  int tag = 1;
  const auto wire = [&](int count, double x1, double y1, double z1, double x2, double y2, double z2) {
    char line[200];
    std::snprintf(line, sizeof line, "GW %d %d %g %g %g %g %g %g 0.001", tag++, count * cut, x1, y1, z1, x2, y2, z2);
    c.deck.push_back(line);
  };
  for (const double z : {10.0, 20.5561}) {
    wire(11, -21.1121, 0, z, -15.9841, 0, z);
    wire(19, -15.6841, 0, z, -5.42804, 0, z);
    wire(19, -5.12804, 0, z, 5.12804, 0, z);
    wire(19, 5.42804, 0, z, 15.6841, 0, z);
    wire(11, 15.9841, 0, z, 21.1121, 0, z);
  }
  for (const double left : x) {
    const double right = left + 0.3;
    const double middle = left + 0.15;
    wire(21, left, 0, 20.5561, right, 0, 10);
    wire(11, right, 0, 20.5561, middle, gap, 15.278);
    wire(11, middle, gap, 15.278, left, 0, 10);
  }
  wire(21, -21.1121, 0, 10, -21.1121, 0, 20.5561);
  wire(21, 21.1121, 0, 10, 21.1121, 0, 20.5561);
  c.deck.push_back("GE 0");
  c.deck.push_back("EX 0 3 " + std::to_string(10 * cut - (cut - 1) / 2) + " 0 1 0");
  c.deck.push_back("FR 0 1 0 0 14.2 0");
  c.deck.push_back("EN");
  return c;
}

// A fed 10 m dipole of 21 segments at 10 m and beside it a parasitic wire of the same length
// and segments, `gap` m away: parallel, its segments shifted by `shift` of a segment; or
// crossing it at right angles under its middle.
Case Pair(double gap, double shift, bool crossing) {
  Case c{std::string(crossing ? "crossing" : "parallel") + " gap " + std::to_string(gap).substr(0, 5) +
             (crossing ? "" : " shift " + std::to_string(shift).substr(0, 4)),
         {"CM pair", "CE", "GW 1 21 -5 0 10 5 0 10 0.001"},
         gap / (10.0 / 21)};
  const double offset = shift * 10.0 / 21;
  if (crossing)
    c.deck.push_back(Card("GW 2 21 %g -5 %g %g 5 %g 0.001", offset, 10 - gap, offset, 10 - gap));
  else
    c.deck.push_back(Card("GW 2 21 %g %g 10 %g %g 10 0.001", -5 + offset, gap, 5 + offset, gap));
  for (const char* card : {"GE 0", "EX 0 1 11 0 1 0", "FR 0 1 0 0 14.2 0", "EN"}) c.deck.push_back(card);
  return c;
}

// The fed dipole and a parasitic wire of the same length and segments crossing it `gap` m
// below, `angle` degrees from it, centred 2.24 m out along it (between two of its segments'
// centres).
Case Oblique(double angle, double gap) {
  const double turn = angle * 3.14159265358979 / 180.0;
  const double dx = 5.0 * std::cos(turn);
  const double dy = 5.0 * std::sin(turn);
  const double x = 2.0 + 0.238;
  char wire[200];
  std::snprintf(wire, sizeof wire, "GW 2 21 %.5f %.5f %g %.5f %.5f %g 0.001", x - dx, -dy, 10 - gap, x + dx, dy,
                10 - gap);
  Case c{
      "oblique " + std::to_string(static_cast<int>(angle)) + " deg gap " + std::to_string(gap).substr(0, 4),
      {"CM oblique", "CE", "GW 1 21 -5 0 10 5 0 10 0.001", wire, "GE 0", "EX 0 1 11 0 1 0", "FR 0 1 0 0 14.2 0", "EN"},
      gap / (10.0 / 21)};
  return c;
}

double Off(Complex z, Complex reference) { return 100.0 * std::abs(z - reference) / std::abs(reference); }

}  // namespace

int main(int argc, char** argv) {
  const double refinement = argc > 1 ? std::atof(argv[1]) : 4.0;
  std::vector<Case> cases;
  for (const double gap : {0.02, 0.05, 0.1, 0.15, 0.2, 0.3})
    for (const int cut : {1, 3}) {
      cases.push_back(Sterba(gap, cut));
      cases.back().geometry = Sterba(gap, 1).deck;
    }
  for (const double gap : {0.02, 0.05, 0.1, 0.2, 0.3, 0.5})
    for (const double shift : {0.0, 0.5}) cases.push_back(Pair(gap, shift, false));
  for (const double gap : {0.02, 0.05, 0.1, 0.2}) cases.push_back(Pair(gap, 0.0, true));
  for (const double angle : {90.0, 45.0, 10.0})
    for (const double gap : {0.03, 0.1, 0.2, 0.3}) cases.push_back(Oblique(angle, gap));
  std::printf("%-28s %6s  %18s  %18s  %18s  %6s %6s\n", "case", "d/seg", "NEC-2", "MININEC", "reference", "NEC-2%",
              "MIN%");
  for (const Case& c : cases) {
    const Complex nec = DeckImpedance(c.deck, EngineKind::Nec2);
    const Complex mininec = DeckImpedance(c.deck, EngineKind::Mininec);
    const vorlix::test::DeckProblem problem =
        vorlix::test::ReferenceProblemOfDeck(c.geometry.empty() ? c.deck : c.geometry, refinement);
    const Complex reference = vorlix::test::ReferenceImpedance(problem.problem);
    std::printf("%-28s %6.3f  %8.2f %+9.2fj  %8.2f %+9.2fj  %8.2f %+9.2fj  %6.1f %6.1f\n", c.name.c_str(), c.ratio,
                nec.real(), nec.imag(), mininec.real(), mininec.imag(), reference.real(), reference.imag(),
                Off(nec, reference), Off(mininec, reference));
    std::fflush(stdout);
  }
  return 0;
}
