#pragma once
// The rules of the near-field window's number boxes, kept apart from the widgets.
#include <string_view>

namespace vorlix {

// The up-down step for a click at `caret` (characters before it): the place value of the
// digit right of the caret, within 0.00001 ... 10.
double CaretPlaceStep(std::string_view text, int caret);

// The steps box's value after one arrow step: +-10, within 0 ... 100.
int StepStepsBox(int steps, bool up);

// An axis can be calculated unless start = stop with more than one point.
bool AxisUsable(double start, double stop, int steps);

}  // namespace vorlix
