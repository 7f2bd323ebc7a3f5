#pragma once
// The MININEC engine's calculation wires, built from the program's real wires: every
// enabled real wire is segmented (tapered wires piece by piece through their taper set)
// into the working model's CalcWires.
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "model/wires/taper_split.h"

namespace vorlix {

// What a calculation-wire build tells: Ok false means the caller must not calculate;
// Messages holds one text per problem, in order.
struct CalcWireOutcome {
  bool Ok = true;
  std::vector<std::string> Messages;
};

// Replaces the model's elements by the real wires and builds the calculation wires of the
// enabled ones; where the model stands is the placement's (ground_placement.h), which the build
// leaves as it is. Fails with its message for more real wires than the element array holds,
// more calculation wires than kCalcWireCapacity, a radius of half a wavelength or more,
// grading settings that cannot grade or that would grade more finely than the calculation
// wires allow, and a tapered wire whose set is missing (that wire is still segmented as a
// plain wire and the build goes on). Shows nothing.
CalcWireOutcome BuildCalcWiresCore(ANTDEF& model, const CRealWires& realWires);

// Shows each message of a build in an information box.
void ShowCalcWireMessages(const CalcWireOutcome& build);

// The same, showing each message in an information box; true when the build is Ok.
bool BuildCalcWires(ANTDEF& model, const CRealWires& realWires);

// SplitTaperWire for a real wire (the 2-D view and the taper-table dialog).
int SplitTaperWireView(TaperSplit& pieces, const ANTDEF& model, const TAPERSET& set, const REALWIRE& wire);

}  // namespace vorlix
