/*
 * Plain helpers behind the near-field number boxes: the caret-based step, the steps-box arrow step
 * and the axis check.
 */
#include "views/near_field_boxes.h"

#include <algorithm>
#include <cmath>

namespace vorlix {

// Example: text "12.345" with caret 4 gives dot 2 and p = 3. Since p < c, the exponent is 3 - 4 -
// 1 = -2, so the step is 0.01, the place of the '4'.
double CaretPlaceStep(std::string_view text, int caret) {
  const std::size_t dot = text.find('.');
  const int p = dot == std::string_view::npos ? 0 : static_cast<int>(dot) + 1;
  const int c = caret;
  int exponent = 0;
  if (p == 0)
    exponent = static_cast<int>(text.size()) - c - 1;
  else if (p == c)
    exponent = -1;
  else if (p > c)
    exponent = p - c - 2;
  else
    exponent = p - c - 1;
  return std::clamp(std::pow(10.0, exponent), 0.00001, 10.0);
}

int StepStepsBox(int steps, bool up) { return std::clamp(steps + (up ? 10 : -10), 0, 100); }

bool AxisUsable(double start, double stop, int steps) { return steps == 0 || start != stop; }

}  // namespace vorlix
