#pragma once
// Failure helper of the structure build: fills the engine error record and hands
// back the negative result the failing operation returns.
#include "nec2/geometry/engine_error.h"

namespace vorlix {

// Codes of the engine message table used by the structure build (group 0 unless noted).
namespace geometry_code {
inline constexpr int card_error = 0;           // group: "GEOMETRY DATA CARD ERROR"
inline constexpr int bad_record = 1;           // record kind not handled, bad record value
inline constexpr int no_tagged_segment = 2;    // "NO SEGMENT HAS AN ITAG OF "
inline constexpr int no_taper_record = 3;      // "NO DESCRIPTION FOR A TAPPERED WIRE"
inline constexpr int taper_undefined = 4;      // "TAPPERING IS NOT DEFINED"
inline constexpr int patch_data = 5;           // "PATCH DATA ERROR"
inline constexpr int segment_data = 8;         // "SEGMENT DATA ERROR"
inline constexpr int segment_group = 9;        // group: "GEOMETRY DATA ERROR--SEGMENT "
inline constexpr int in_symmetry_plane = 10;   // "LIES IN PLANE OF SYMMETRY"
inline constexpr int patch_group = 11;         // group: "GEOMETRY DATA ERROR--PATCH "
inline constexpr int np_above_n = 13;          // "ERROR: NP > N IN CONECT()"
inline constexpr int below_ground = 14;        // "EXTENDS BELOW GROUND"
inline constexpr int in_ground_plane = 15;     // "LIES IN GROUND PLANE"
inline constexpr int empty_structure = 16;     // "connect_segments Geometry has zero wires ..."
inline constexpr int no_symmetry = 17;         // "ERROR: IPSYM=0 IN connect_segments()"
inline constexpr int connection = 18;          // "CONNECT - SEGMENT CONNECTION ERROR FOR SEGMENT: "
inline constexpr int segment_count_zero = 19;  // "SEGMENT COUNT = 0"
inline constexpr int arc_angle = 20;           // "ERROR -- ARC ANGLE EXCEEDS 360 DEGREES"
inline constexpr int warped_patch = 21;        // "... QUADRILATERAL PATCH DO NOT LIE IN A PLANE"
inline constexpr int tbf_chain = 22;           // "TBF - SEGMENT CONNECTION ERROR FOR SEGMENT "
inline constexpr int trio_chain = 23;          // "TRIO - SEGMENT CONNENTION ERROR FOR SEGMENT "
inline constexpr int sbf_chain = 24;           // "SBF - SEGMENT CONNECTION ERROR FOR SEGMENT "
// Beyond the engine's historic table: the structure's matrix would not fit the installed
// memory; the parameter is the largest equation count allowed. Where the connection search's
// cut of the patches that wires end on made it so, extra is the equation count after the cut
// (else engine_error_none).
inline constexpr int too_many_equations = 37;
inline constexpr const char* too_many_equations_text =
    "STRUCTURE TOO LARGE FOR THE INSTALLED MEMORY, SEGMENTS + 2 x PATCHES MUST NOT EXCEED ";
// A plane wave of more incidence directions than the engine computes; the parameter is
// the largest direction count allowed.
inline constexpr int too_many_directions = 38;
// The model makes more wires than the program holds or numbers (the structure would be cut
// short); the parameter is the capacity of the store that ran out.
inline constexpr int too_many_wires = 39;
inline constexpr const char* too_many_wires_text = "MORE WIRES THAN THE PROGRAM HOLDS, WIRES MUST NOT EXCEED ";
// The model has more GM records than the program holds; the parameter is the capacity.
inline constexpr int too_many_copy_cards = 40;
inline constexpr const char* too_many_copy_cards_text =
    "MORE GM CARDS THAN THE PROGRAM HOLDS, GM CARDS MUST NOT EXCEED ";
// The connection search would join segment ends that lie apart one beside the next, in a chain
// rather than at one point (c_geometry::chained_junction); the parameter is a segment of it.
inline constexpr int chained_ends = 41;
inline constexpr const char* chained_ends_text = "CONNECT - SEGMENT ENDS JOINED IN A CHAIN FOR SEGMENT ";
}  // namespace geometry_code

inline int geometry_fail(EngineErrorRecord& record, int group, int code, int parameter, int result,
                         int extra = engine_error_none) {
  set_engine_error(record, group, code, parameter, extra);
  return result;
}

}  // namespace vorlix
