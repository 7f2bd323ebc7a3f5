#pragma once
// Error records of the solution steps. The load errors keep the groups and codes the
// message table already has texts for; the other steps use group solution_group with a
// code per step, whose texts the driver's table appends.
#include "nec2/geometry/engine_error.h"

namespace vorlix::solution_error {

// Loads: (0, kind, entry, 5) for a kind outside 0 .. 5, (1, tag, -999, 5) for an entry
// that selects no segment.
inline constexpr int load_kind_group = 0;
inline constexpr int load_tag_group = 1;
inline constexpr int load_stage = 5;

inline constexpr int solution_group = 40;
// Codes of solution_group; the parameter is the load entry, network or segment named.
inline constexpr int reentered = 1;         // "SOLUTION ALREADY RUNNING"
inline constexpr int load_range = 2;        // "LOAD SEGMENTS OUTSIDE THE STRUCTURE, LOAD No: "
inline constexpr int load_value = 3;        // "LOAD VALUE NOT POSSIBLE, LOAD No: "
inline constexpr int line_undefined = 4;    // "TRANSMISSION LINE WITHOUT ADMITTANCE, NETWORK No: "
inline constexpr int network_singular = 5;  // "NETWORK EQUATIONS CANNOT BE SOLVED"
inline constexpr int solve_failed = 8;      // "STRUCTURE EQUATIONS CANNOT BE SOLVED"
inline constexpr int no_structure = 9;      // "NO COMPLETE STRUCTURE TO SOLVE"

inline int fail(EngineErrorRecord& record, int group, int code, int parameter, int result) {
  set_engine_error(record, group, code, parameter, load_stage);
  return result;
}

}  // namespace vorlix::solution_error
