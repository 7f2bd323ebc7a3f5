#pragma once
// A source on the segment at an open end of a wire, one that touches no other wire and not
// the ground. There the two methods differ: MININEC drives the pulse at a junction of two
// segments, and at a free end the nearest one lies a segment in; NEC-2 drives the end
// segment itself, whose current must fall to nothing at the end. The end-fed dipole of
// 10.17 m at 14.15 MHz gives 1690 - j3938 ohm in one and 2673 - j4172 ohm in the other, so
// both say that such a source's impedance is not to be trusted, beside their other warnings.
//
// NEC-2 joins a wire end to a surface patch whose centre it meets (a monopole standing on a
// plate): such an end is no open end for NEC-2, and its preparation names those ends. MININEC
// has wires only, and for it the end stays open.
#include <span>
#include <string>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"

namespace vorlix {

// Whether source (0-based record of the model) lies on a segment at an end of its calculated
// wire that no other calculated wire touches, that does not lie on the ground (z = 0 with
// the added height, the model not in free space) and that is none of `joinedEnds` (the wire
// ends the engine joins to something else, in the real wires' coordinates: NEC-2's ends at a
// patch). model and realWires as readied for a run (calculation_model.h); false for a source
// on no segment.
bool SourceAtOpenEnd(const ANTDEF& model, const CRealWires& realWires, int source,
                     std::span<const WirePoint> joinedEnds = {});

// One line for each enabled source at an open end, in the order of the sources: the same
// text whichever engine writes it after its impedances.
std::vector<std::string> OpenEndSourceLines(const ANTDEF& model, const CRealWires& realWires,
                                            std::span<const WirePoint> joinedEnds = {});

}  // namespace vorlix
