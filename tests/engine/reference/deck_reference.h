#pragma once
// A NEC-2 deck read for the thin-wire reference on its own, without the program's reader: GW
// wires, GN 1 (perfect ground), an EX 0 source and LD 0, 1 and 4 loads on one segment each,
// each placed at the centre of the deck's segment, and FR's first frequency.
#include <string>
#include <vector>

#include "thin_wire_reference.h"

namespace vorlix::test {

// The deck's problem, its longest segment the deck's shortest divided by `refinement`.
// `ok` false where a card the reference needs is missing or names what it cannot place.
struct DeckProblem {
  ReferenceProblem problem;
  bool ok = false;
};
DeckProblem ReferenceProblemOfDeck(const std::vector<std::string>& deck, double refinement);

}  // namespace vorlix::test
