/*
 * Turns an engine error record into the log lines the driver writes. engine_error_lines chooses
 * texts by the driver step that received the failure and by the record's group, code, parameter
 * and extra fields. It checks each step's own record shapes first, then falls back to the
 * structure texts, and last to one line with the three raw numbers. Texts come from the table,
 * from solution_text or from the named constants, and format_engine_text fills their %d
 * placeholders in order.
 */
#include "nec2/solver/nec_messages.h"

#include <initializer_list>

#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/sommerfeld_evaluator.h"
#include "nec2/solver/solution_error.h"

namespace vorlix {

// engine_error_lines reads this table by record codes and at fixed positions (25 with 26, 27, 28,
// 30, 34, 35, 36), so entries must keep their order; the two LIES IN PLANE OF SYMMETRY entries are
// separate positions.
const std::array<std::string_view, kEngineErrorTextCount> engine_error_texts = {
    "GEOMETRY DATA CARD ERROR",
    "CHECK DATA, PARAMETER SPECIFYING SEGMENT POSITION IN A GROUP OF EQUAL TAGS MUST NOT BE ZERO",
    "NO SEGMENT HAS AN ITAG OF ",
    "NO DESCRIPTION FOR A TAPPERED WIRE",
    "TAPPERING IS NOT DEFINED",
    "PATCH DATA ERROR",
    "NGF solution option not supported",
    "Geometry has no wires or patches.",
    "SEGMENT DATA ERROR",
    "GEOMETRY DATA ERROR--SEGMENT ",
    "LIES IN PLANE OF SYMMETRY",
    "GEOMETRY DATA ERROR--PATCH ",
    "LIES IN PLANE OF SYMMETRY",
    "ERROR: NP > N IN CONECT()",
    "EXTENDS BELOW GROUND",
    "LIES IN GROUND PLANE",
    "connect_segments Geometry has zero wires and zero patches.",
    "ERROR: IPSYM=0 IN connect_segments()",
    "CONNECT - SEGMENT CONNECTION ERROR FOR SEGMENT: ",
    "SEGMENT COUNT = 0",
    "ERROR -- ARC ANGLE EXCEEDS 360 DEGREES",
    "ERROR -- CORNERS OF QUADRILATERAL PATCH DO NOT LIE IN A PLANE",
    "TBF - SEGMENT CONNECTION ERROR FOR SEGMENT ",
    "TRIO - SEGMENT CONNENTION ERROR FOR SEGMENT ",
    "SBF - SEGMENT CONNECTION ERROR FOR SEGMENT ",
    "CHECK DATA, PARAMETER SPECIFYING EXCITATION SOURCE SEGMENT [%d",
    "] IS TOO LARGE",
    "DATA FAULT ON LOADING CARD No: %d: ITAG ",
    "STEP1: %d IS GREATER THAN ITAG STEP2: %dLOADING DATA CARD ERROR, NO SEGMENT HAS AN ITAG = %d",
    "ERROR - B LESS THAN A IN ROM2",
    "SYMMETRY ERROR - NROW: %d NCOL: %d",
    "RADIAL WIRE G.S. APPROXIMATION MAY NOT BE USED WITH SOMMERFELD GROUND OPTION",
    "No convergence in gshank() - aborting",
    "hankel not valid for z = 0.0",
    "IMPROPER LOAD TYPE CHOSEN, REQUESTED TYPE IS %d",
    "LOADING DATA CARD ERROR, NO SEGMENT HAS AN ITAG = %d",
    "CALCULATION IS INTERRUPTED",
};

namespace {

using namespace geometry_code;

// Texts of the solution steps that the historic table has no entry for, by code of
// solution_error::solution_group.
std::string_view solution_text(int code) {
  // Any code without a case, solve_failed included, reads as the structure-equation line; the
  // caller fills the one %d of the load and line texts with the record's parameter.
  switch (code) {
    case solution_error::reentered:
      return "SOLUTION ALREADY RUNNING";
    case solution_error::load_range:
      return "LOAD SEGMENTS OUTSIDE THE STRUCTURE, LOAD No: %d";
    case solution_error::load_value:
      return "LOAD VALUE NOT POSSIBLE, LOAD No: %d";
    case solution_error::line_undefined:
      return "TRANSMISSION LINE WITHOUT ADMITTANCE, NETWORK No: %d";
    case solution_error::network_singular:
      return "NETWORK EQUATIONS CANNOT BE SOLVED";
    default:
      return "STRUCTURE EQUATIONS CANNOT BE SOLVED";
  }
}

// engine_error_lines fills every placeholder here: the pivot row, the 1-based network number, and
// the record's group, code and parameter.
constexpr std::string_view kSingularMatrix = "STRUCTURE EQUATIONS CANNOT BE SOLVED, ZERO PIVOT IN ROW %d";
constexpr std::string_view kTwoPortEnd = "TRANSMISSION LINE OR NETWORK No: %d: ";
constexpr std::string_view kUnknownError = "CALCULATION FAILED, ERROR RECORD %d %d %d";

// Matrix factorisation: (2, none, row, 3).
constexpr int kMatrixStage = 3;
// Load application during a run: (0, kind, entry, 5), (1, tag, none, 5), (40, code, number, 5).
constexpr int kLoadStage = solution_error::load_stage;
// The solution's symmetry check: (6, rows, columns).
constexpr int kSymmetryGroup = 6;

// Guards the Sommerfeld branch, whose code indexes the table directly.
bool is_table_text(int index) { return index >= 0 && index < kEngineErrorTextCount; }

// A structure record: group 0, 9 or 11 with the code of the specific text.
bool is_geometry_record(const EngineErrorRecord& r) {
  // Codes 1 to 24 index the table as their specific text; the four limit and chain codes have
  // their own texts in geometry_lines.
  const bool group = r.group == card_error || r.group == segment_group || r.group == patch_group;
  return group && ((r.code >= 1 && r.code <= 24) || r.code == too_many_equations || r.code == too_many_wires ||
                   r.code == too_many_copy_cards || r.code == chained_ends);
}

// When the value is engine_error_none, the text is returned bare and no number is appended.
std::string with_number(std::string_view text, int value) {
  std::string line(text);
  if (value != engine_error_none) line += std::to_string(value);
  return line;
}

// The two structure lines: the group's text and the specific text; the historic structure
// texts carry no number (the limits beyond them name their limit, a chain its segment).
std::vector<std::string> geometry_lines(const EngineErrorRecord& r) {
  // The four limit and chain codes append the parameter, their limit or segment; every other
  // accepted code is itself the table index of its text.
  std::string second = r.code == too_many_equations    ? with_number(too_many_equations_text, r.parameter)
                       : r.code == too_many_wires      ? with_number(too_many_wires_text, r.parameter)
                       : r.code == too_many_copy_cards ? with_number(too_many_copy_cards_text, r.parameter)
                       : r.code == chained_ends        ? with_number(chained_ends_text, r.parameter)
                                                : std::string(engine_error_texts[static_cast<std::size_t>(r.code)]);
  // The heading is the table entry at the group's own index; callers get here only after
  // is_geometry_record accepted the group.
  return {std::string(engine_error_texts[static_cast<std::size_t>(r.group)]), second};
}

// "NO SEGMENT HAS AN ITAG OF " with the tag the record names.
bool names_missing_tag(const EngineErrorRecord& r) { return r.group == card_error && r.code == no_tagged_segment; }
std::string missing_tag_line(const EngineErrorRecord& r) {
  return with_number(engine_error_texts[no_tagged_segment], r.parameter);
}

}  // namespace

// Copies text and replaces each %d with the next value; a placeholder past the last value is
// dropped, extra values are ignored, and a % not followed by d is copied. E.g. text 30 with {4, 6}
// gives SYMMETRY ERROR - NROW: 4 NCOL: 6.
std::string format_engine_text(std::string_view text, std::initializer_list<int> values) {
  std::string out;
  auto next = values.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
      if (next != values.end()) out += std::to_string(*next++);
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

std::vector<std::string> engine_error_lines(const EngineErrorRecord& r, nec_failure_step step, bool cancelled,
                                            int load_index, int load_tag) {
  // Cancellation replaces the record's lines only for a run; at the other steps the record's own
  // lines are still written.
  if (cancelled && step == nec_failure_step::run) return {std::string(engine_error_texts[nec_text::interrupted])};
  switch (step) {
    case nec_failure_step::geometry:
      break;
    case nec_failure_step::source:
      // The segment counted past the structure: "... SEGMENT [12] IS TOO LARGE".
      if (r.group == card_error && r.code == bad_record && r.parameter > 0)
        return {format_engine_text(engine_error_texts[25], {r.parameter}) + std::string(engine_error_texts[26])};
      // A source record naming an absent tag gets the tag line; any other source record falls
      // through to the structure texts.
      if (names_missing_tag(r)) return {missing_tag_line(r)};
      break;
    case nec_failure_step::load:
      // The load input's own record (2, first, last): the load's number, then the segments.
      if (r.group == 2 && r.extra == 2)
        return {format_engine_text(engine_error_texts[27], {load_index + 1}) + std::to_string(load_tag),
                format_engine_text(engine_error_texts[28], {r.code, r.parameter, load_tag})};
      break;
    case nec_failure_step::two_port:
      if (is_geometry_record(r)) {
        // Only the specific cause is kept, after the 1-based line or network number; the structure
        // heading is dropped.
        const std::string cause = names_missing_tag(r) ? missing_tag_line(r) : geometry_lines(r).back();
        return {format_engine_text(kTwoPortEnd, {load_index + 1}) + cause};
      }
      break;
    case nec_failure_step::run:
      // The run's load records supply their code as the value: the load type for text 34, the tag
      // for text 35.
      if (r.extra == kLoadStage && r.group == solution_error::load_kind_group)
        return {format_engine_text(engine_error_texts[34], {r.code})};
      if (r.extra == kLoadStage && r.group == solution_error::load_tag_group)
        return {format_engine_text(engine_error_texts[35], {r.code})};
      if (r.group == solution_error::solution_group) return {format_engine_text(solution_text(r.code), {r.parameter})};
      if (r.group == sommerfeld_error_group && r.extra == sommerfeld_error_stage && is_table_text(r.code))
        return {std::string(engine_error_texts[static_cast<std::size_t>(r.code)])};
      // Group 2 at stage 3 comes from the factorisation, with the zero pivot's row in parameter.
      if (r.group == 2 && r.extra == kMatrixStage) return {format_engine_text(kSingularMatrix, {r.parameter})};
      if (r.group == kSymmetryGroup) return {format_engine_text(engine_error_texts[30], {r.code, r.parameter})};
      break;
  }
  // A record matched by no step shape ends as the structure lines when it has their shape, and
  // otherwise as its raw group, code and parameter, so no failure goes without a line.
  if (is_geometry_record(r)) return geometry_lines(r);
  return {format_engine_text(kUnknownError, {r.group, r.code, r.parameter})};
}

}  // namespace vorlix
