// Runs a two-element trap Yagi for 21 MHz (elements 8.2 m and 9.4 m, 2.5 m apart, a 0.2 m trap
// wire 3.3 and 3.5 m out on each side of each element) through both engines, with every segment
// as long as the trap wire or cut shorter, and the trap's parallel circuit or a reactance in its
// place, and prints a table of the impedances: the reactance, the segment length, the reactance
// times the segment's length in wavelengths over the free-space impedance, both engines'
// impedances and how far NEC-2 lies from MININEC, which divides the wires by its own rule
// whatever the deck's segment counts. It is the study behind NEC-2's note on a load of high
// impedance on one segment (model/wires/high_impedance_loads.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "deck_impedance.h"

namespace {

using vorlix::EngineKind;

constexpr double kMegahertz = 21.0;
constexpr double kWavelength = 299.792458 / kMegahertz;
constexpr double kFreeSpaceImpedance = 376.730313;

// A GW card from (x, y1) to (x, y2) at 10 m height in `count` segments.
std::string Wire(int tag, double x, double y1, double y2, int count) {
  char line[160];
  std::snprintf(line, sizeof line, "GW %d %d %g %g 10 %g %g 10 0.001", tag, count, x, y1, x, y2);
  return line;
}

// The Yagi with every wire in segments of 0.2 m / cut, an odd number, and its four traps each
// on the middle segment of its trap wire, 0.1 m from either end of that wire whatever the cut:
// "LD 4" with reactance x, or the parallel 4 uH / 14.09 pF circuit for x of 0.
std::vector<std::string> Deck(int cut, double x) {
  std::vector<std::string> lines = {"CM trap study", "CE"};
  // The driven element (tags 1-5) at x = 0, the reflector (tags 6-10) at x = -2.5 m: the inner
  // wire, the two trap wires, the two outer wires, each a whole number of 0.2 m.
  int tag = 1;
  for (const auto [at, half, tip] : {std::array{0.0, 3.3, 4.1}, std::array{-2.5, 3.5, 4.7}}) {
    const auto count = [cut](double length) { return static_cast<int>(std::lround(length / 0.2)) * cut; };
    lines.push_back(Wire(tag++, at, -half, half, count(2 * half)));
    lines.push_back(Wire(tag++, at, half, half + 0.2, cut));
    lines.push_back(Wire(tag++, at, -half, -half - 0.2, cut));
    lines.push_back(Wire(tag++, at, half + 0.2, tip, count(tip - half - 0.2)));
    lines.push_back(Wire(tag++, at, -half - 0.2, -tip, count(tip - half - 0.2)));
  }
  lines.push_back("GE 0");
  lines.push_back("EX 0 1 " + std::to_string(33 * cut / 2 + 1) + " 0 1 0");
  const int middle = cut / 2 + 1;
  for (const int trap : {2, 3, 7, 8}) {
    char line[120];
    if (x == 0.0)
      std::snprintf(line, sizeof line, "LD 1 %d %d %d 0 4e-6 14.09e-12", trap, middle, middle);
    else
      std::snprintf(line, sizeof line, "LD 4 %d %d %d 0 %g", trap, middle, middle, x);
    lines.push_back(line);
  }
  char frequency[64];
  std::snprintf(frequency, sizeof frequency, "FR 0 1 0 0 %g 0", kMegahertz);
  lines.push_back(frequency);
  lines.push_back("EN");
  return lines;
}

// ohm, of the parallel 4 uH / 14.09 pF circuit at the study's frequency.
double TrapReactance() {
  const double omega = 2e6 * std::numbers::pi * kMegahertz;
  return omega * 4e-6 / (1.0 - omega * omega * 4e-6 * 14.09e-12);
}

}  // namespace

int main() {
  std::printf("%9s %8s %9s  %18s  %18s  %7s\n", "X (ohm)", "seg (m)", "X dl/n0l", "NEC-2 (ohm)", "MININEC (ohm)",
              "off (%)");
  for (const double x : {0.0, 300.0, 650.0, 1000.0, 2000.0, 5000.0, 10000.0, 28000.0, 100000.0, -5000.0}) {
    for (const int cut : {1, 3, 5, 7, 11}) {
      const double segment = 0.2 / cut;
      const std::vector<std::string> deck = Deck(cut, x);
      const std::complex<double> nec = DeckImpedance(deck, EngineKind::Nec2);
      const std::complex<double> mininec = DeckImpedance(deck, EngineKind::Mininec);
      const double scale = std::fabs(x == 0.0 ? TrapReactance() : x) * segment / (kFreeSpaceImpedance * kWavelength);
      std::printf("%9s %8.3f %9.3f  %8.2f %+8.2fj  %8.2f %+8.2fj  %7.1f\n",
                  x == 0.0 ? "trap" : std::to_string(static_cast<int>(x)).c_str(), segment, scale, nec.real(),
                  nec.imag(), mininec.real(), mininec.imag(), 100.0 * std::abs(nec - mininec) / std::abs(mininec));
    }
  }
  return 0;
}
