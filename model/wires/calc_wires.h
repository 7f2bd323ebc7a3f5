#pragma once
// The MININEC engine's calculation wires, built from the program's real wires: every
// enabled real wire is segmented (tapered wires piece by piece through their taper set)
// into the working model's CalcWires.
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "model/wires/taper_split.h"

namespace vorlix {

// Replaces the model's elements by the real wires and builds the calculation wires of the
// enabled ones; also sets LowestZ. Returns false after a problem it has shown in a
// message box: more real wires than the element array holds, more calculation wires than
// kCalcWireCapacity, a tapered wire whose set is missing (that wire is still segmented as
// a plain wire and the build goes on), a radius of half a wavelength or more, or grading
// settings that cannot grade. The caller must not calculate after false.
bool BuildCalcWires(ANTDEF& model, const CRealWires& realWires);
bool BuildCalcWires(ANTDEF& model);  // from TheRealWires

// SplitTaperWire for a real wire (the 2-D view and the taper-table dialog).
int SplitTaperWireView(TaperSplit& pieces, const ANTDEF& model, const TAPERSET& set, const REALWIRE& wire);

}  // namespace vorlix
