/*
 * Turns the segments that enabled sources lie on into warning lines, at most one per source, in
 * the order given. A source between junctions of kSourceJunctionWires or more wires at both ends
 * is named first; otherwise each end's step (longer neighbour over the source's length) is
 * multiplied and checked against kLongestSourceStep.
 */
#include "model/wires/source_joins.h"

#include <algorithm>

#include "model/text/number_format.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

constexpr const char* kUnreliable = "NEC-2 results are unreliable: source %d is on segment %d of wire %d";
constexpr const char* kStepAdvice = "give the segments beside the source about its length, or calculate with MININEC.";

// The step at one end: the longer segment the wire goes on into, over the source's; 1 where
// the wire does not go on into a single segment or goes on into a shorter one.
double StepAt(const SourceSegment& s, const SourceSegmentEnd& end) {
  // An end where the wire does not go on into exactly one other segment adds no step; a zero,
  // negative or NaN length adds none either.
  if (end.Members != 2 || !(s.Length > 0.0)) return 1.0;
  return std::max(1.0, end.LongestOther / s.Length);
}

}  // namespace

std::vector<std::string> SourceJoinLines(std::span<const SourceSegment> sources) {
  std::vector<std::string> lines;
  for (const SourceSegment& s : sources) {
    const std::string named = FormatText(kUnreliable, s.Source, s.Segment, s.Wire);
    const int wires1 = s.Ends[0].Members, wires2 = s.Ends[1].Members;
    // The junction case takes precedence, so such a source is never tested for steps as well.
    if (wires1 >= kSourceJunctionWires && wires2 >= kSourceJunctionWires) {
      const std::string junctions = wires1 == wires2
                                        ? FormatText("between two junctions of %d wires", wires1)
                                        : FormatText("between junctions of %d and %d wires", wires1, wires2);
      lines.push_back(named + ", " + junctions +
                      ", where NEC-2 models a source poorly; calculate with MININEC (NEC-2 comes nearer only with the "
                      "wires near the source cut into many more segments of one length).");
      continue;
    }
    const double step1 = StepAt(s, s.Ends[0]), step2 = StepAt(s, s.Ends[1]);
    // Example: steps 2 and 4 multiply to 8, above 6, so a line is written; 2 and 3 make 6, which
    // is not above, so none. The negated form also skips a NaN product.
    if (!(step1 * step2 > kLongestSourceStep)) continue;
    const std::string length = FormatText(", %.3g m long, which goes on ", s.Length);
    const auto step_text = [](double step) { return FigureBesideLimit(step, kLongestSourceStep); };
    // A step of 1 adds nothing, so when only one end steps up the product is that end's step
    // alone, and the line names one end.
    if (step1 > 1.0 && step2 > 1.0)
      lines.push_back(named + length +
                      FormatText("at both ends into segments %s and %s times as long (the limit is %g for the two "
                                 "multiplied); ",
                                 step_text(step1).c_str(), step_text(step2).c_str(), kLongestSourceStep) +
                      kStepAdvice);
    else
      lines.push_back(named + length +
                      FormatText("at one end into a segment %s times as long (the limit is %g); ",
                                 step_text(std::max(step1, step2)).c_str(), kLongestSourceStep) +
                      kStepAdvice);
  }
  return lines;
}

}  // namespace vorlix
