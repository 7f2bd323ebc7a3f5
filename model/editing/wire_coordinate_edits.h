#pragma once
// Whole-model edits of the straight wires' coordinates: replacing one coordinate value by
// another, and rescaling the wires from one frequency to another. Arcs, helices and the
// other element kinds keep their own parameters (not plain end coordinates in metres).
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/text/length_units.h"

namespace vorlix {

// Which end coordinates an edit looks at.
struct WireAxes {
  bool x = true;
  bool y = true;
  bool z = true;
};

struct CoordinateReplacement {
  double old_value = 0.0;  // in the display unit; matched at 5 decimals
  double new_value = 0.0;  // in the display unit
  WireAxes axes;
  bool mirrored = true;  // also -old_value becomes -new_value
};

struct ReplacementCount {
  int matched = 0;  // coordinates equal to the searched value
  int changed = 0;  // of those, the ones whose stored value is now different
};

// Every straight-wire end coordinate of the chosen axes whose value in the display unit,
// at 5 decimals, equals old_value takes new_value (metres through the display unit).
ReplacementCount ReplaceWireCoordinates(ANTDEF& model, const CoordinateReplacement& replacement,
                                        const DisplayUnit& unit);

struct WireScaling {
  double new_frequency = 0.0;  // MHz
  double multiplier = 1.0;     // old frequency / new frequency
  WireAxes axes;
  bool radii = false;  // positive radii too; a negative one names a taper set and stays
};

// Multiplies the chosen coordinates of every straight wire. When any axis is scaled the
// antenna is now cut for the new frequency: the design and the calculation frequency
// become it (and the wavelength follows).
void ScaleStraightWires(ANTDEF& model, const WireScaling& scaling);

// The memo lines after a scale that changed the frequency: what kept its size in metres, for
// the scale takes the straight wires only. Each line with a length of its own (a network has
// none), the values of the RLC loads (their L, C and R), each arc and helix, the moves of GM
// cards, the surface patches, the taper sets the straight wires name, the spacings of a stack
// and, with Z scaled over a ground, the added height. Empty when the scale changed no
// frequency (the radii alone) or nothing kept its size.
std::vector<std::string> WireScaleKeptLines(const ANTDEF& model, const WireScaling& scaling);

}  // namespace vorlix
