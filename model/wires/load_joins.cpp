/*
 * Turns each load segment's joins with its neighbours into a warning line. StepAt gives, for one
 * end of the load's stretch, the longer segment beyond it over the stretch, never below 1.
 * LoadJoinLines multiplies the two ends' steps and writes a line only where the product passes
 * kLongestLoadStep. The line names the stretch only when it is longer than the load's segment, and
 * it words the step for both ends or for one.
 */
#include "model/wires/load_joins.h"

#include <algorithm>

#include "model/text/number_format.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// The step at one end: the longer segment beyond the stretch, over the stretch; 1 where the
// wire goes on into no single segment or into a shorter one.
double StepAt(const LoadSegment& load, double beyond) {
  // A stretch of zero, negative or NaN length fails this test and counts as no step, so the
  // division below never meets it.
  if (!(load.Stretch > 0.0)) return 1.0;
  // Example: a stretch of 0.2 m with 0.5 m beyond gives 2.5; with 0 beyond (a free end or a
  // junction) or 0.1 m beyond, it gives 1.
  return std::max(1.0, beyond / load.Stretch);
}

}  // namespace

std::vector<std::string> LoadJoinLines(std::span<const LoadSegment> loads) {
  std::vector<std::string> lines;
  for (const LoadSegment& load : loads) {
    const double step1 = StepAt(load, load.Beyond[0]), step2 = StepAt(load, load.Beyond[1]);
    // The negated test lets a NaN product through as no warning. Example: steps of 2 and 1.5 give
    // 3, which is not above 3, so no line; 2 and 2 give 4 and a line.
    if (!(step1 * step2 > kLongestLoadStep)) continue;
    const auto step_text = [](double step) { return FigureBesideLimit(step, kLongestLoadStep); };
    std::string line = FormatText("NEC-2 results are unreliable: load %d is on segment %d of wire %d, %.3g m long, ",
                                  load.Load, load.Segment, load.Wire, load.Length);
    // The 0.1 % margin keeps a stretch equal to its segment, up to rounding, from being named as a
    // longer stretch.
    if (load.Stretch > load.Length * 1.001)
      line += FormatText("in a stretch of %.3g m of such segments, ", load.Stretch);
    line += "which goes on ";
    // When only one end is above 1, the other is exactly 1, so the larger of the two is that end's
    // step.
    if (step1 > 1.0 && step2 > 1.0)
      line += FormatText("at both ends into segments %s and %s times as long (the limit is %g for the two multiplied)",
                         step_text(step1).c_str(), step_text(step2).c_str(), kLongestLoadStep);
    else
      line += FormatText("at one end into a segment %s times as long (the limit is %g)",
                         step_text(std::max(step1, step2)).c_str(), kLongestLoadStep);
    lines.push_back(line +
                    "; give the segments beside the load about its segment's length, or calculate with MININEC.");
  }
  return lines;
}

}  // namespace vorlix
